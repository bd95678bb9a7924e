#pragma once
// The second scheme settled against a race's results: each of its eleven bets
// tested against the official positions of the predicted ranks and the race's
// payout record, and the course-day hit table TEKICHU/<DayKey>tekichuPC.txt
// that shows it, two header lines and three rows per settled race:
//
//   "2026年","12月","06日","5回","中山","2日目"
//   " R番号","単勝1","複勝1","単勝2","複勝2","馬連F",...,"  3連単13"
//   "11R点数  ","1","1","1","1",15,15,18,20,42,36,36
//   "  的中目","05","05","","",...
//   "  配当","350","140","","",...
//
// The history viewer reads the table row by row, so its cells are fixed.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/record_code_line.h"
#include "extended/code_table.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "records/jv_fields.h"
#include "records/race_keys.h"

namespace kov {

using PcBetSlotArray = std::array<PcBetSlot, kPcBetSlotCount>;

// The state's tallies with the race in `hr` (the race's own payout record)
// added: every bet's hit and payout of this race ("" when it missed), the
// points of the seven multi-horse bets, and the hits, payouts and points
// summed into the course-day tallies. The state itself is not changed, so a
// race whose rows cannot be written leaves no half-counted tallies.
//
// A bet hits when its ranks hold exactly the placings it needs; a count above
// that (dead heats) is no hit, and a rank the race does not have is not
// placed. Only the first payout entry of a pair or trio bet is taken; the
// single-horse bets look through every win and place entry. Throws
// NumberOverflow when a tally would leave its width.
PcBetSlotArray EvaluatePcBets(const RaceInHand& race, const PredictionState& state, const HrFields& hr);

// The table's two header lines: the day's date, meeting, course and day, then
// the column words. A course the code table lacks gives no cell at all.
std::vector<RecordCodeLine> PcHitTableHeader(const keys::DayKey& day_key, const CodeTable& codes);
// The three rows of a settled race: points, hits and payouts, in column order.
std::vector<RecordCodeLine> PcHitTableRows(std::string_view race_num, const PcBetSlotArray& slots);

}  // namespace kov
