#include "extended/factor_coding.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "extended/factor_coder_rules.h"

namespace kov {

namespace {

using Coder = std::string (*)(FactorCoderContext&);

constexpr std::array<Coder, 31> kCoders = {
    nullptr,      FactorCode01, FactorCode02, FactorCode03, FactorCode04, FactorCode05, FactorCode06, FactorCode07,
    FactorCode08, FactorCode09, FactorCode10, FactorCode11, FactorCode12, FactorCode13, FactorCode14, FactorCode15,
    FactorCode16, FactorCode17, FactorCode18, FactorCode19, FactorCode20, FactorCode21, FactorCode22, FactorCode23,
    FactorCode24, FactorCode25, FactorCode26, FactorCode27, FactorCode28, FactorCode29, FactorCode30,
};

// The surface whose model a previous run is looked up in, by its track code as
// a whole number; the coders pick the sum they read by the same ranges.
TrackSurface PrevRunSurface(const KakudaiKouzoutai& run) {
  const int t = coder::TrackNum(run);
  if (t >= 0 && t <= 22) return TrackSurface::Siba;
  if (t >= 23 && t <= 49) return TrackSurface::Dirt;
  return TrackSurface::Shog;
}

// The 30 code slots of a record, one after the other.
constexpr ByteField kCodeBlock{kakudai::kFactorCodesOffset, kakudai::kCategoryIndexesOffset - kakudai::kFactorCodesOffset};

std::size_t SurfaceSlot(TrackSurface surface) {
  return surface == TrackSurface::Siba ? 0 : surface == TrackSurface::Dirt ? 1 : 2;
}

// Sums the weights of the previous run's categories into the sum of its surface,
// in factor order, with nothing left out and no fallback for factor 1.
template <class Weight>
void SumPrevRunWeights(const WindowModelSets& sets, const KakudaiKouzoutai& run, const PrevRunLookups& lookups,
                       std::array<float, 3>& sums, Weight weight) {
  sums = {0.0f, 0.0f, 0.0f};
  const TrackSurface surface = PrevRunSurface(run);
  const FactorWeightSet& set = sets[surface];
  float& sum = sums[SurfaceSlot(surface)];
  for (int k = 1; k <= kFactorCount; ++k) sum += weight(set, k, lookups.PrevRunCategoryIndex[k]);
}

}  // namespace

std::string FactorCode(std::size_t item, FactorCoderContext& ctx) {
  if (item < 1 || item > 30) throw std::out_of_range("factor item " + std::to_string(item));
  return kCoders[item](ctx);
}

std::size_t PrevRunNumber(const std::vector<KakudaiKouzoutai>& records, std::size_t j) {
  if (j <= 1) return 0;
  if (j > 2 && records.at(j - 2).Get(kakudai::IjoKubun) != "0") return j - 2;
  return j - 1;
}

long long WeekGap(const KakudaiKouzoutai& a, const KakudaiKouzoutai& b) {
  const long long d = coder::DayGapCode(coder::RaceDay(a), coder::RaceDay(b));
  return static_cast<long long>(std::floor(static_cast<double>(d) / 7.0 + 0.5));
}

SurfaceCategoryIndex::SurfaceCategoryIndex(const WindowModelSets& sets) {
  for (TrackSurface surface : kTrackSurfaces) {
    const FactorWeightSet& set = sets[surface];
    for (int k = 1; k <= kFactorCount; ++k) {
      FirstOfCode& first = first_[SurfaceSlot(surface)][k];
      for (int i = 1; i <= set.TotalData[k]; ++i) first.Add(set.Code(k, i), i);
    }
  }
}

int SurfaceCategoryIndex::Find(TrackSurface surface, int factor, std::string_view code) const {
  if (factor < 1 || factor > kFactorCount) return 0;
  return first_[SurfaceSlot(surface)][factor].Find(code);
}

int FindSurfaceCategory(const WindowModelSets& sets, const KakudaiKouzoutai& run, int factor, std::string_view code) {
  const FactorWeightSet& set = sets[PrevRunSurface(run)];
  if (factor < 1 || factor > kFactorCount) return 0;
  for (int i = 1; i <= set.TotalData[factor]; ++i)
    if (set.Code(factor, i) == code) return i;
  return 0;
}

void PrevRunCategories(const WindowModelSets& sets, const KakudaiKouzoutai& run, PrevRunLookups& out) {
  if (!out.index || out.indexed_sets != &sets) {
    out.index = std::make_shared<const SurfaceCategoryIndex>(sets);
    out.indexed_sets = &sets;
    out.categorized_run.clear();
  }
  // The categories follow from the track code (the surface) and the codes alone.
  const std::string_view track = run.Get(kakudai::TrackCD);
  const std::string_view codes = FieldBytes(run.Image(), kCodeBlock);
  if (out.categorized_run.size() != track.size() + codes.size() ||
      std::string_view(out.categorized_run).substr(0, track.size()) != track ||
      std::string_view(out.categorized_run).substr(track.size()) != codes) {
    out.categorized_run.assign(track);
    out.categorized_run.append(codes);
    const TrackSurface surface = PrevRunSurface(run);
    for (int k = 1; k <= kFactorCount; ++k) out.categorized[k] = out.index->Find(surface, k, run.FactorCode(k));
  }
  for (int k = 1; k <= kFactorCount; ++k) {
    out.CategoryIndex[k] = out.categorized[k];
    out.PrevRunCategoryIndex[k] = out.categorized[k];
  }
}

void PrevRunAgariSum(const WindowModelSets& sets, const KakudaiKouzoutai& run, PrevRunLookups& out) {
  SumPrevRunWeights(sets, run, out, out.PrevRunAgariSums,
                    [](const FactorWeightSet& set, int k, int i) { return set.Agari(k, i); });
}

void PrevRunPaceSum(const WindowModelSets& sets, const KakudaiKouzoutai& run, PrevRunLookups& out) {
  SumPrevRunWeights(sets, run, out, out.PrevRunPaceSums,
                    [](const FactorWeightSet& set, int k, int i) { return set.Pace(k, i); });
}

}  // namespace kov
