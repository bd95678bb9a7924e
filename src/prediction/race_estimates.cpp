#include "prediction/race_estimates.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/record_code_line.h"

namespace kov {
namespace {

// Mid$(text, start, length) with 1-based start: what lies there, possibly less.
std::string Mid(std::string_view text, std::size_t start, std::size_t length) {
  if (start - 1 >= text.size()) return "";
  return std::string(text.substr(start - 1, length));
}

bool IsPrintable(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  return true;
}

std::string SlotZero(const RaceHorseRecord& rec, runner::SlotField f) { return StateField(rec.Get(f, 0)); }

template <class T>
void Renew(std::vector<T>& v, std::size_t n) {
  v.assign(n, T{});
}

}  // namespace

void SetShinraido(PredictionState& state, int horse) {
  for (auto& grade : state.Shinraido) grade.at(static_cast<std::size_t>(horse)) = "A";
}

std::string SpeedToTime(float speed, std::string_view distance) {
  if (!IsNumeric(distance)) throw std::invalid_argument("距離が数字ではありません");
  if (speed == 0.0f) throw std::domain_error("speed 0");
  // Every assignment rounds to single, as the program's single variable does.
  volatile float m = static_cast<float>(Val(distance)) / speed;
  m = m * 60.0f;
  m = m / 1000.0f;
  if (!std::isfinite(m) || std::fabs(m) > 1e9f) throw std::range_error("time out of range");
  std::string text = IntText(static_cast<long long>(std::floor(m))) + ".";
  m = m - std::floor(m);
  m = m * 60.0f;
  text += RightChars(IntText(static_cast<long long>(std::floor(m)) + 100), 2) + ".";
  m = m - std::floor(m);
  m = m * 100.0f;
  text += RightChars(IntText(static_cast<long long>(std::floor(m)) + 100), 2);
  return text;
}

std::optional<double> StdDevP(const std::vector<float>& values, int n) {
  volatile float s = 0.0f;
  volatile float q = 0.0f;
  int c = 0;
  for (int k = 1; k <= n; ++k) {
    const float a = values.at(static_cast<std::size_t>(k));
    const volatile float square_a = a * a;
    s = s + a;
    q = q + square_a;
    ++c;
  }
  if (c == 0) return std::nullopt;
  const volatile float mean = s / static_cast<float>(c);
  const volatile float square = mean * mean;
  const volatile float variance = q / static_cast<float>(c) - square;
  if (!(variance > 0.0f)) return 0.0;  // equal values may leave it a hair below zero
  return std::sqrt(static_cast<double>(variance));
}

void QuickSortDesc(std::vector<float>& keys, std::vector<std::string>& companion, int lo, int hi) {
  const float pivot = keys.at(static_cast<std::size_t>((lo + hi) / 2));
  int i = lo;
  int j = hi;
  for (;;) {
    while (keys[i] > pivot) ++i;
    while (keys[j] < pivot) --j;
    if (i >= j) break;
    std::swap(keys[i], keys[j]);
    std::swap(companion.at(i), companion.at(j));
    ++i;
    --j;
  }
  if (lo < i - 1) QuickSortDesc(keys, companion, lo, i - 1);
  if (j + 1 < hi) QuickSortDesc(keys, companion, j + 1, hi);
}

std::string SuiteiAgariText(float agari_speed, std::string_view track_cd) {
  long long x = 0;
  if (agari_speed != 0.0f) {
    const bool flat = track_cd >= "00" && track_cd <= "49";
    // A whole-number constant of this size is 32-bit: the division is double.
    const double hundredths = std::floor((flat ? 216000.0 : 72000.0) / static_cast<double>(agari_speed));
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 1e15) throw std::range_error("last split out of range");
    x = static_cast<long long>(hundredths);
  }
  const std::string d = IntText(x);
  return Mid(d, 1, 2) + "." + Mid(d, 3, 2);
}

void ActualTimeTexts(std::string_view soha_time, std::string_view kohan3f, std::string& jitsu_time,
                     std::string& jitsu_agari) {
  if (soha_time == "    " || soha_time == "0000") {
    jitsu_time = "    ";
    return;
  }
  jitsu_time = Mid(soha_time, 1, 1) + "." + Mid(soha_time, 2, 2) + "." + Mid(soha_time, 4, 1) + " ";
  jitsu_agari = Mid(kohan3f, 1, 2) + "." + Mid(kohan3f, 3, 1) + " ";
}

std::string RankText(std::string_view field) {
  if (IsNumeric(field)) return RightChars(" " + IntText(ToInt32(Val(field))), 2);
  if (field.size() == 2 && IsPrintable(field)) return std::string(field);
  return "  ";
}

long long SpreadMetres(std::optional<double> sd) {
  const float single_sd = sd ? static_cast<float>(*sd) : 0.0f;
  const double metres = std::floor(static_cast<double>(single_sd) * kMetresPerMinuteFactor);
  if (!std::isfinite(metres) || std::fabs(metres) > 1e15) throw std::range_error("spread out of range");
  return static_cast<long long>(metres);
}

std::string SpreadCell(long long metres) { return RightAligned2(metres); }

void ResetRaceArrays(PredictionState& s) {
  const std::size_t n = static_cast<std::size_t>(s.Tousu) + 1;
  for (auto* v : {&s.Wakuban, &s.Bamei, &s.Futan, &s.KishuName, &s.ChokyoName, &s.SexName, &s.Barei,
                  &s.SuiteiTime, &s.SuiteiAgari, &s.JitsuTime, &s.JitsuAgari, &s.SortUmaban})
    Renew(*v, n);
  for (auto* v : {&s.GouseiJisoku, &s.ZansaHeikin, &s.SuiteiJisoku, &s.JitsuJisoku, &s.SortSpeed}) Renew(*v, n);
  for (auto& grade : s.Shinraido) Renew(grade, n);
  // The point lists are filled whole by the pair and trio scoring; until then
  // the race has no points (every reader stops at the counts).
  for (auto* v : {&s.UmarenPoints, &s.UmatanPoints, &s.SanpukuPoints, &s.SantanPoints}) Renew(*v, 1);
  for (auto* v : {&s.PairScore, &s.TrioScore}) Renew(*v, 1);
  s.UmarenPointCount = 0;
  s.SanpukuPointCount = 0;
}

std::vector<std::string> EstimateHorse(PredictionState& s, const RaceHorseRecord& rec, int horse) {
  std::vector<std::string> damaged;
  const auto j = static_cast<std::size_t>(horse);
  // a. speeds
  const float x6 = rec.SpeedSingle(0, 6);
  s.GouseiJisoku.at(j) = x6;
  s.ZansaHeikin.at(j) = rec.ZansaMean();
  s.SuiteiJisoku.at(j) = x6 + rec.ZansaMean();
  s.JitsuJisoku.at(j) = rec.SpeedSingle(0, 2);
  // b. actual time
  s.JitsuTime.at(j).clear();
  s.JitsuAgari.at(j).clear();
  ActualTimeTexts(SlotZero(rec, runner::SohaTime), SlotZero(rec, runner::Kohan3F), s.JitsuTime[j], s.JitsuAgari[j]);
  // c. names
  s.Wakuban.at(j) = SlotZero(rec, runner::Wakuban);
  s.Bamei.at(j) = StateField(rec.Get(runner::Bamei));
  s.ChokyoName.at(j) = SlotZero(rec, runner::ChokyoName);
  s.KishuName.at(j) = SlotZero(rec, runner::KishuName);
  const std::string futan = StateField(rec.Get(runner::Futanjuryou));
  s.Futan.at(j) = Mid(futan, 1, 2) + "." + Mid(futan, 3, 1);
  s.SexName.at(j) = Cp932LeftChars(LookupCode(s, "2202", StateField(rec.Get(runner::SexCD)), 2), 1);
  s.Barei.at(j) = StateField(rec.Get(runner::Barei));
  // d. grades
  SetShinraido(s, horse);
  // e. estimated last split
  const std::string track = SlotZero(rec, runner::TrackCD);
  try {
    s.SuiteiAgari.at(j) = SuiteiAgariText(rec.SpeedSingle(0, 3), track);
  } catch (const std::range_error&) {
    s.SuiteiAgari[j].clear();
    damaged.push_back("推定上がりの速度 " + SingleText(rec.SpeedSingle(0, 3)) + " から時計を作れません");
  }
  // f. estimated time; a speed of 0 (no extended record) or no distance has none
  try {
    s.SuiteiTime.at(j) = SpeedToTime(s.SuiteiJisoku[j], SlotZero(rec, runner::Kyori));
  } catch (const std::domain_error&) {
    s.SuiteiTime[j].clear();
  } catch (const std::invalid_argument&) {
    s.SuiteiTime[j].clear();
  } catch (const std::range_error&) {
    s.SuiteiTime[j].clear();
    damaged.push_back("推定速度 " + SingleText(s.SuiteiJisoku[j]) + " から時計を作れません");
  }
  // g. result fields of the fixed arrays
  s.NyusenJuni.at(j) = RankText(SlotZero(rec, runner::NyusenJuni));
  s.TanshoNinki.at(j) = RankText(SlotZero(rec, runner::TanshoNinki));
  const std::string kakutei = SlotZero(rec, runner::KakuteiJuni);
  s.KakuteiJuni.at(j) = kakutei >= "01" && kakutei <= "05" ? kakutei : "**";
  // h. the horse's line of the race's raw file
  s.KaimeRawLines += RecordCodeLine()
                         .Text(s.RaceKeys.at(static_cast<std::size_t>(s.RaceIndex)))
                         .Number(j)
                         .Single(s.SuiteiJisoku[j])
                         .Single(s.GouseiJisoku[j])
                         .Single(s.ZansaHeikin[j])
                         .Bytes();
  return damaged;
}

void SetRaceSpread(PredictionState& s) {
  const auto r = static_cast<std::size_t>(s.RaceIndex);
  const long long metres = SpreadMetres(StdDevP(s.SuiteiJisoku, s.Tousu));
  s.RaceSD = static_cast<float>(metres);
  s.RaceSyosai.at(r)[10] = SpreadCell(metres);
}

void RankHorses(PredictionState& s) {
  for (int j = 1; j <= s.Tousu; ++j) {
    s.SortUmaban.at(j) = RightChars(IntText(j + 100), 2);
    s.SortSpeed.at(j) = s.SuiteiJisoku.at(j);
  }
  if (s.Tousu >= 1) QuickSortDesc(s.SortSpeed, s.SortUmaban, 1, s.Tousu);
  for (int k = 1; k <= s.Tousu; ++k)
    s.YosoJuni.at(static_cast<std::size_t>(Val(s.SortUmaban[k]))) = RightAligned2(k);
}

void MoveRaceEstimates(PredictionState& from, PredictionState& to) {
  to.Tousu = from.Tousu;
  for (auto member : {&PredictionState::Wakuban, &PredictionState::Bamei, &PredictionState::Futan,
                      &PredictionState::KishuName, &PredictionState::ChokyoName, &PredictionState::SexName,
                      &PredictionState::Barei, &PredictionState::SuiteiTime, &PredictionState::SuiteiAgari,
                      &PredictionState::JitsuTime, &PredictionState::JitsuAgari, &PredictionState::SortUmaban,
                      &PredictionState::UmarenPoints, &PredictionState::UmatanPoints, &PredictionState::SanpukuPoints,
                      &PredictionState::SantanPoints})
    std::swap(to.*member, from.*member);
  for (auto member : {&PredictionState::GouseiJisoku, &PredictionState::ZansaHeikin, &PredictionState::SuiteiJisoku,
                      &PredictionState::JitsuJisoku, &PredictionState::SortSpeed, &PredictionState::PairScore,
                      &PredictionState::TrioScore})
    std::swap(to.*member, from.*member);
  std::swap(to.Shinraido, from.Shinraido);
  to.UmarenPointCount = from.UmarenPointCount;
  to.SanpukuPointCount = from.SanpukuPointCount;
  const std::size_t horses = std::min<std::size_t>(static_cast<std::size_t>(std::max(from.Tousu, 0)),
                                                   kFixedHorseSlots - 1);
  for (auto member : {&PredictionState::YosoJuni, &PredictionState::NyusenJuni, &PredictionState::TanshoNinki,
                      &PredictionState::KakuteiJuni})
    std::move((from.*member).begin() + 1, (from.*member).begin() + 1 + static_cast<std::ptrdiff_t>(horses),
              (to.*member).begin() + 1);
  to.RaceSD = from.RaceSD;
  const auto r = static_cast<std::size_t>(from.RaceIndex);
  to.RaceSyosai.at(r)[10] = std::move(from.RaceSyosai.at(r)[10]);
  std::swap(to.KaimeRawLines, from.KaimeRawLines);
}

void RankRace(PredictionState& s) {
  SetRaceSpread(s);
  RankHorses(s);
}

}  // namespace kov
