#pragma once
// The second bet scheme: eleven bets drawn from the predicted order alone
// (単勝1, 複勝1, 単勝2, 複勝2, 馬連F, 馬連B, 馬単F, 3連複B, 3連単12, 3連単23,
// 3連単13). How far down the order each bet reaches follows the race's
// registered runner count V and its speed spread (metres per minute):
//
//   case  V            spread    formation  box  partners
//    1    1..4         -         4          4    4
//    2    5            -         5          5    5
//    3    6            -         6          5    6
//    4    7            -         6          5    7
//    5    8            <= 30     7          6    8
//    6    8            > 30      6          5    8
//    7    other (0, 9+) <= 30    7          6    9
//    8    other        > 30      6          5    8
//
// The spread is the race's number, not its two-character cell: a spread of
// 101 is over 30, though the race-detail cell shows "01".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/record_code_line.h"
#include "outputs/day_file.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

struct PcBetSizes {
  int size_case = 0;       // 1..8
  int formation_last = 0;  // 馬連F's second leg P1..P(formation_last)
  int box_last = 0;        // 馬連B and 3連複B: P1..P(box_last)
  int partner_last = 0;    // the three 3連単 bets' partners up to P(partner_last)
};

// V: the entry count read as a number, blanks skipped; 0 when it holds none.
int PcRunnerCount(std::string_view entry_count);
PcBetSizes PcBetSizeCase(int runner_count, long long spread);
// The size case of `race` (its entry count and the state's RaceSD).
PcBetSizes PcBetSizeCase(const RaceInHand& race, const PredictionState& state);

// The last rank L a multi-horse bet reaches and the tickets it buys. 馬単F's
// first leg is P1-P3 and its second P1..PL; it stops at rank 5 for V = 6 and 7.
struct PcBetReach {
  int last_rank = 0;
  int points = 0;
};
// `bet` is one of kPcUmarenF .. kPcSantan13.
PcBetReach PcBetReachOf(PcBetSlotIndex bet, int runner_count, long long spread);
// The same for `race`.
PcBetReach PcBetReachOf(PcBetSlotIndex bet, const RaceInHand& race, const PredictionState& state);

// Ranks the race's predicted order really holds (SortUmaban 1..Tousu): the
// sets may name more ranks than a small race has.
int PcRankedCount(const PredictionState& state);

// The fifteen rank-set lines of the race, TF1 .. SBX: the code, then one cell
// per listed rank (the horse number right-aligned in two, " 5", "12"). A rank
// the race does not have is left out, so a set may be the code alone.
std::vector<RecordCodeLine> PcBetLines(const RaceInHand& race, const PredictionState& state);
void WritePcBetLines(const RaceInHand& race, const PredictionState& state, DayFile& file);

// The eleven bets in the order the hit table and the rate file show them.
inline constexpr std::array<PcBetSlotIndex, kPcBetSlotCount> kPcBetColumns{
    kPcTansho1, kPcFukusho1, kPcTansho2,  kPcFukusho2, kPcUmarenF,  kPcUmarenB,
    kPcUmatanF, kPcSanpukuB, kPcSantan12, kPcSantan23, kPcSantan13};
// "単勝1" ... "  3連単13" (UTF-8): the bets' column words.
std::string_view PcBetColumnWord(PcBetSlotIndex bet);

}  // namespace kov
