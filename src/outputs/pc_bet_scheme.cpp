#include "outputs/pc_bet_scheme.h"

#include <algorithm>
#include <stdexcept>

#include "common/text/numbers.h"

namespace kov {

namespace {

constexpr std::array<PcBetSizes, 9> kSizeCases{{
    {},
    {1, 4, 4, 4},
    {2, 5, 5, 5},
    {3, 6, 5, 6},
    {4, 6, 5, 7},
    {5, 7, 6, 8},
    {6, 6, 5, 8},
    {7, 7, 6, 9},
    {8, 6, 5, 8},
}};

// One line of the bet set: its code and the ranks first..last it lists.
struct RankSet {
  const char* code;
  int first;
  int last;
};

// The race's spread as the number it is, never its two-character cell.
long long RaceSpread(const PredictionState& s) { return static_cast<long long>(IntFloor(s.RaceSD)); }

}  // namespace

int PcRankedCount(const PredictionState& s) {
  return std::max(0, std::min<int>(s.Tousu, static_cast<int>(s.SortUmaban.size()) - 1));
}

int PcRunnerCount(std::string_view entry_count) { return static_cast<int>(IntFloor(Val(entry_count))); }

PcBetSizes PcBetSizeCase(int v, long long spread) {
  const bool wide = spread <= 30;
  if (v >= 1 && v <= 4) return kSizeCases[1];
  if (v == 5) return kSizeCases[2];
  if (v == 6) return kSizeCases[3];
  if (v == 7) return kSizeCases[4];
  if (v == 8) return kSizeCases[wide ? 5 : 6];
  return kSizeCases[wide ? 7 : 8];
}

PcBetSizes PcBetSizeCase(const RaceInHand& race, const PredictionState& s) {
  return PcBetSizeCase(PcRunnerCount(race.entry_count), RaceSpread(s));
}

PcBetReach PcBetReachOf(PcBetSlotIndex bet, int v, long long spread) {
  const PcBetSizes sizes = PcBetSizeCase(v, spread);
  switch (bet) {
    case kPcUmarenF: {
      const int l = sizes.formation_last;
      return {l, 3 * l - 6};  // P1-P3 with P1..PL, each pair once
    }
    case kPcUmarenB: {
      const int l = sizes.box_last;
      return {l, l * (l - 1) / 2};
    }
    case kPcUmatanF: {
      const int l = (v == 6 || v == 7) ? 5 : sizes.formation_last;
      return {l, 3 * (l - 1)};
    }
    case kPcSanpukuB: {
      const int l = sizes.box_last;
      return {l, l * (l - 1) * (l - 2) / 6};
    }
    case kPcSantan12: {
      const int l = sizes.partner_last;
      return {l, 6 * (l - 2)};
    }
    case kPcSantan23:
    case kPcSantan13: {
      const int l = sizes.partner_last;
      return {l, 6 * (l - 3)};
    }
    default:
      throw std::invalid_argument("単勝の買い目は一点だけで、広げられません");
  }
}

PcBetReach PcBetReachOf(PcBetSlotIndex bet, const RaceInHand& race, const PredictionState& s) {
  return PcBetReachOf(bet, PcRunnerCount(race.entry_count), RaceSpread(s));
}

std::vector<RecordCodeLine> PcBetLines(const RaceInHand& race, const PredictionState& s) {
  const PcBetSizes z = PcBetSizeCase(race, s);
  const std::array<RankSet, 15> sets{{
      {"TF1", 1, 1},
      {"TF2", 2, 2},
      {"UF1", 1, 3},
      {"UF2", 1, z.formation_last},
      {"UBX", 1, z.box_last},
      {"S11", 1, 1},
      {"S12", 2, 2},
      {"S1A", 3, z.partner_last},
      {"S21", 2, 2},
      {"S22", 3, 3},
      {"S2A", 4, z.partner_last},
      {"S31", 1, 1},
      {"S32", 3, 3},
      {"S3A", 4, z.partner_last},
      {"SBX", 1, z.box_last},
  }};
  const int ranked = PcRankedCount(s);
  std::vector<RecordCodeLine> lines;
  lines.reserve(sets.size());
  for (const RankSet& set : sets) {
    RecordCodeLine line(set.code);
    for (int k = set.first; k <= std::min(set.last, ranked); ++k) {
      const std::string& umaban = s.SortUmaban[static_cast<std::size_t>(k)];
      if (!AllDigits(umaban))
        throw std::invalid_argument("予想順 " + std::to_string(k) + " の馬番が数字ではありません: \"" + umaban + "\"");
      line.Text(RightAligned2(static_cast<long long>(Val(umaban))));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void WritePcBetLines(const RaceInHand& race, const PredictionState& s, DayFile& file) {
  for (const RecordCodeLine& line : PcBetLines(race, s)) file.Add(line);
}

std::string_view PcBetColumnWord(PcBetSlotIndex bet) {
  switch (bet) {
    case kPcTansho1: return "単勝1";
    case kPcTansho2: return "単勝2";
    case kPcFukusho1: return "複勝1";
    case kPcFukusho2: return "複勝2";
    case kPcUmarenF: return "馬連F";
    case kPcUmarenB: return "馬連B";
    case kPcUmatanF: return "馬単F";
    case kPcSanpukuB: return "  3連複B";
    case kPcSantan12: return "  3連単12";
    case kPcSantan23: return "  3連単23";
    case kPcSantan13: return "  3連単13";
    case kPcBetSlotCount: break;
  }
  return "";
}

}  // namespace kov
