#include "outputs/lup_point_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/text/numbers.h"
#include "prediction/formatting.h"

namespace kov {

namespace {

std::string TwoDigits(long long n) { return RightChars("0" + IntText(n), 2); }


int HeldPoints(const std::vector<std::string>& a, const std::vector<std::string>& b, int32_t count) {
  const int held = static_cast<int>(std::min(a.size(), b.size())) - 1;
  return std::max(0, std::min(held, static_cast<int>(count)));
}

char TierLetter(KaimeTier tier) {
  switch (tier) {
    case KaimeTier::kHonsen: return 'H';
    case KaimeTier::kJunHonsen: return 'J';
    case KaimeTier::kFukuhei: return 'F';
    case KaimeTier::kNone: break;
  }
  return '?';
}

// "MUH1", "PSF7": the line kind, the tier letter and the number within the tier.
std::string PointCode(const char* kind, KaimeTierPlace place) {
  return std::string(kind) + TierLetter(place.tier) + IntText(place.number);
}

// Listed points by the runner count: pairs 6 up to "05", 12 for "06", else 18;
// trios 4 up to "04", 7 for "05", 14 for "06", else 21.
int ListedPairs(const std::string& runners) {
  if (TextInRange(runners, "00", "05")) return 6;
  if (runners == "06") return 12;
  return 18;
}
int ListedTrios(const std::string& runners) {
  if (TextInRange(runners, "00", "04")) return 4;
  if (runners == "05") return 7;
  if (runners == "06") return 14;
  return 21;
}

}  // namespace

int HeldPairPoints(const PredictionState& s) {
  return HeldPoints(s.UmarenPoints, s.UmatanPoints, s.UmarenPointCount);
}
int HeldTrioPoints(const PredictionState& s) {
  return HeldPoints(s.SanpukuPoints, s.SantanPoints, s.SanpukuPointCount);
}

std::string SwappedPair(const std::string& kumi) {
  return kumi.size() == 4 ? kumi.substr(2, 2) + kumi.substr(0, 2) : kumi;
}

bool IsTrioInOrder(std::string_view trio, int order, std::string_view kumi) {
  static constexpr std::size_t kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  // The pieces of a shorter code are as far as it reaches, as substr gives them.
  auto piece = [&](std::size_t i) { return trio.substr(std::min(2 * i, trio.size()), 2); };
  const auto& o = kOrders[order - 1];
  const std::string_view first = piece(o[0]), second = piece(o[1]), third = piece(o[2]);
  return kumi.size() == first.size() + second.size() + third.size() && kumi.starts_with(first) &&
         kumi.substr(first.size(), second.size()) == second && kumi.ends_with(third);
}

std::optional<std::uint64_t> UnorderedTrioKey(std::string_view code) {
  if (code.size() != 6) return std::nullopt;
  std::array<std::uint16_t, 3> horses;  // each two bytes read as one number
  std::memcpy(horses.data(), code.data(), 6);
  if (horses[0] > horses[1]) std::swap(horses[0], horses[1]);
  if (horses[1] > horses[2]) std::swap(horses[1], horses[2]);
  if (horses[0] > horses[1]) std::swap(horses[0], horses[1]);
  return static_cast<std::uint64_t>(horses[0]) << 32 | static_cast<std::uint64_t>(horses[1]) << 16 | horses[2];
}

std::string ListedRunnerCount(const RaceInHand& race, const PredictionState& s) {
  const std::string& entry = race.entry_count;
  if (IsNumeric(entry)) {
    const double n = Val(entry);
    if (n >= 1 && n <= 18 && n == IntFloor(n)) return TwoDigits(static_cast<long long>(n));
  }
  return TwoDigits(std::max<int32_t>(0, s.Tousu));
}

void WriteRankGroupLines(const RaceInHand& race, const PredictionState& s, DayFile& file) {
  const int runners = static_cast<int>(Val(ListedRunnerCount(race, s)));
  // Ranks the predicted order really holds.
  const int ranked = std::min<int>(s.Tousu, static_cast<int>(s.SortUmaban.size()) - 1);
  int last = 0;
  if (runners >= 1 && runners <= 4) last = 4;
  else if (runners >= 5 && runners <= 18) last = runners;
  last = std::min(last, ranked);
  if (last <= 0) return;
  auto horse = [&](int k) { return static_cast<std::size_t>(Val(s.SortUmaban[static_cast<std::size_t>(k)])); };
  const int groups = (last + 4) / 5;
  for (int g = 0; g < groups; ++g) {
    RecordCodeLine line("Q" + IntText(g + 1));
    for (int k = 5 * g + 1; k <= std::min(5 * g + 5, last); ++k) line.Text(RightAligned2(static_cast<long long>(horse(k))));
    file.Add(line);
  }
  if (!race.results) return;
  for (int g = 0; g < groups; ++g) {
    RecordCodeLine line("ATQ" + IntText(g + 1));
    for (int k = 5 * g + 1; k <= std::min(5 * g + 5, last); ++k) line.Text(s.KakuteiJuni.at(horse(k)));
    file.Add(line);
  }
}

void WriteKaimeComboLines(const RaceInHand& race, const PredictionState& s, DayFile& file) {
  const std::string runners = ListedRunnerCount(race, s);
  const std::string race_num = race.RaceNum();
  const int pairs = std::min(ListedPairs(runners), HeldPairPoints(s));
  for (int k = 1; k <= pairs; ++k) {
    file.Add(std::move(RecordCodeLine(PointCode("MU", PairTier(k)))
                           .Text(IntText(k))
                           .Text(FormatUmaren(s.UmatanPoints[static_cast<std::size_t>(k)]))));
  }
  const int trios = std::min(ListedTrios(runners), HeldTrioPoints(s));
  for (int k = 1; k <= trios; ++k) {
    const bool fastest_first = k <= 14 ? TextInRange(race_num, "01", "12") : TextInRange(race_num, "09", "12");
    file.Add(std::move(RecordCodeLine(PointCode("MS", TrioTier(k)))
                           .Text(IntText(k))
                           .Text(fastest_first ? FormatSanpukuPoint(s.SantanPoints.at(static_cast<std::size_t>(k)))
                                               : FormatSanpuku(s.SanpukuPoints[static_cast<std::size_t>(k)]))));
  }
}

void WriteKaimeOrderLines(const RaceInHand& race, const PredictionState& s, DayFile& file) {
  const std::string runners = ListedRunnerCount(race, s);
  const bool with_orders = TextInRange(race.RaceNum(), "01", "12");
  const int pairs = std::min(ListedPairs(runners), HeldPairPoints(s));
  for (int point = 1; point <= pairs; ++point) {
    const auto k = static_cast<std::size_t>(point);
    file.Add(std::move(RecordCodeLine(PointCode("PU", PairTier(point)))
                           .Text(IntText(point))
                           .Text(FormatUmaren(s.UmarenPoints[k]))
                           .Text(FormatUmatan(s.UmatanPoints[k]))
                           .Text(FormatUmatan(SwappedPair(s.UmatanPoints[k])))));
  }
  const int trios = std::min(ListedTrios(runners), HeldTrioPoints(s));
  for (int point = 1; point <= trios; ++point) {
    const auto k = static_cast<std::size_t>(point);
    RecordCodeLine line(PointCode("PS", TrioTier(point)));
    line.Text(IntText(point)).Text(FormatSanpuku(s.SanpukuPoints[k]));
    if (with_orders)
      for (int order = 1; order <= 6; ++order) line.Text(FormatSantanJun(s.SantanPoints.at(k), order));
    file.Add(line);
  }
}

}  // namespace kov
