#include "extended/factor_scoring.h"

#include <cmath>
#include <cstdlib>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "extended/speed_texts.h"

namespace kov {
namespace {

constexpr float kExcludedWeightAbove = 20.0f;
// Factors whose category count goes into speed figures 6 to 10, in that order.
constexpr std::array<int, 5> kCountedFactors = {6, 18, 19, 20, 21};

std::string Factor2Head(std::string_view code) { return Cp932LeftChars(code, 5); }


int StoredCategory(const KakudaiKouzoutai& record, int factor) {
  return WholePart32(Val(record.CategoryIndex(static_cast<std::size_t>(factor))));
}

float StoredSpeed(const KakudaiKouzoutai& record, std::size_t figure) {
  // The text read as a number, divided in double, kept as a single.
  return static_cast<float>(Val(record.SpeedFigure(figure)) / 100000.0);
}

}  // namespace

RecordModelSet::RecordModelSet(const FactorWeightSet& loaded) : set_(loaded) {
  for (int k = 2; k <= kFactorCount; ++k) {
    if (set_.AgariWeight[k].empty()) continue;
    set_.AgariWeight[k][0] = set_.PaceWeight[k][0] = set_.SohaWeight[k][0] = 0.0f;
  }
  const float agari1 = set_.Agari(1, 1), pace1 = set_.Pace(1, 1), soha1 = set_.Soha(1, 1);
  for (std::size_t i = 0; i < set_.AgariWeight[1].size(); ++i) {
    if (i == 0 || (static_cast<int>(i) <= set_.TotalData[1] && set_.Count(1, static_cast<int>(i)) == 0)) {
      set_.AgariWeight[1][i] = agari1;
      set_.PaceWeight[1][i] = pace1;
      set_.SohaWeight[1][i] = soha1;
    }
  }
  for (int k = 1; k <= kFactorCount; ++k)
    for (int i = 1; i <= set_.TotalData[k]; ++i) {
      first_of_code_[k].Add(set_.Code(k, i), i);
      if (k == 2) first_of_factor2_head_.Add(Factor2Head(set_.Code(k, i)), i);
    }
}

int RecordModelSet::FindItemCategory(int factor, std::string_view code) const {
  if (factor < 1 || factor > kFactorCount) return 0;
  if (const int category = first_of_code_[factor].Find(code)) return category;
  if (factor != 2) return 0;
  const std::string first_char = Cp932LeftChars(code, 1);
  const std::string head = Factor2Head("6" + Cp932LeftChars(code, 5).substr(first_char.size()));
  return first_of_factor2_head_.Find(head);
}

std::optional<TrackSurface> ModelSurfaceOf(const KakudaiKouzoutai& record) {
  if (!TextInRange(record.Get(kakudai::JyoCD), "01", "10")) return std::nullopt;
  std::string_view track = record.Get(kakudai::TrackCD);
  if (TextInRange(track, "10", "22")) return TrackSurface::Siba;
  if (TextInRange(track, "23", "29")) return TrackSurface::Dirt;
  if (TextInRange(track, "50", "59")) return TrackSurface::Shog;
  return std::nullopt;
}

std::array<int, kFactorCount + 1> CategorizeFactors(const RecordModelSet& model, const KakudaiKouzoutai& record) {
  std::array<int, kFactorCount + 1> categories{};
  for (int k = 1; k <= kFactorCount; ++k)
    categories[k] = model.FindItemCategory(k, record.FactorCode(static_cast<std::size_t>(k)));
  return categories;
}

void StoreCategoryIndexes(KakudaiKouzoutai& record,
                          const std::optional<std::array<int, kFactorCount + 1>>& categories) {
  for (int k = 1; k <= kFactorCount; ++k)
    record.SetCategoryIndex(static_cast<std::size_t>(k), categories ? IntText((*categories)[k]) : std::string());
}

void ScoreFactorWeights(const RecordModelSet& model, KakudaiKouzoutai& record) {
  std::array<int, kFactorCount + 1> categories{};
  for (int k = 1; k <= kFactorCount; ++k) categories[k] = StoredCategory(record, k);
  ScoreFactorWeights(model, record, categories);
}

void ScoreFactorWeights(const RecordModelSet& model, KakudaiKouzoutai& record,
                        const std::array<int, kFactorCount + 1>& categories) {
  const FactorWeightSet& w = model.Weights();
  for (std::size_t f = 0; f < kCountedFactors.size(); ++f) {
    const int factor = kCountedFactors[f];
    record.SetSpeedFigure(6 + f, CountText(w.Count(factor, categories[factor])));
  }

  float agari_sum = 0.0f, pace_sum = 0.0f, soha_sum = 0.0f;
  for (int k = 1; k <= kFactorCount; ++k) {
    const int c = categories[k];
    const float a = w.Agari(k, c), p = w.Pace(k, c), s = w.Soha(k, c);
    auto counts = [k](float weight) { return k == 1 || !(std::fabs(weight) > kExcludedWeightAbove); };
    if (counts(a)) agari_sum += a;
    if (counts(p)) pace_sum += p;
    if (counts(s)) soha_sum += s;
    record.SetAgariFW(static_cast<std::size_t>(k), a);
    record.SetPaceFW(static_cast<std::size_t>(k), p);
    record.SetSohaFW(static_cast<std::size_t>(k), s);
  }
  record.SetSpeedFigure(3, SumText(agari_sum));
  record.SetSpeedFigure(4, SumText(pace_sum));
  record.SetSpeedFigure(5, SumText(soha_sum));

  // Each X is stored as a single before the next one reads it.
  std::array<float, 13> x{};
  x[0] = StoredSpeed(record, 0);
  x[1] = StoredSpeed(record, 1);
  x[2] = StoredSpeed(record, 2);
  x[3] = agari_sum;
  x[4] = pace_sum;
  x[5] = soha_sum;
  x[6] = soha_sum;  // the ranking speed of the prediction
  x[7] = x[2] - x[6];
  x[8] = x[5] - x[6];
  x[9] = x[0] - x[3];
  x[10] = x[1] - x[4];
  x[11] = x[2] - x[5];
  if (x[4] != x[3]) {
    const float scaled = (x[2] - x[3]) * 100.0f;
    x[12] = scaled / (x[4] - x[3]);
  }
  for (std::size_t i = 0; i < x.size(); ++i) record.SetSpeedSingle(i, x[i]);
}

void ClearScoreOutsideModel(KakudaiKouzoutai& record) {
  for (std::size_t figure = 6; figure <= 9; ++figure) record.SetSpeedFigure(figure, "");
  for (std::size_t k = 1; k <= static_cast<std::size_t>(kFactorCount); ++k) {
    record.SetAgariFW(k, 0.0f);
    record.SetPaceFW(k, 0.0f);
    record.SetSohaFW(k, 0.0f);
  }
}

}  // namespace kov
