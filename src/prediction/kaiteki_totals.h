#pragma once
// Hit-rate and return-rate totals of a course-day in results mode, and their
// two files TEKICHU/<DayKey>kaiteki.txt (main bets, by tier) and
// TEKICHU/<DayKey>kaitekiPC.txt (the second bet scheme). The counts come from
// the result writers; this module turns them into rates (percent, one
// decimal: Int(x) x 0.1) and the files' quoted lines. A rate whose division
// cannot be made (no race yet, no point bought yet, a product beyond 32 bits)
// keeps its previous value; a rate never computed is an empty cell.
#include <array>
#include <string>
#include <string_view>

#include "common/text/record_code_line.h"
#include "extended/code_table.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "records/race_keys.h"

namespace kov {

// Stake of one tier in yen: 6 pairs or 7 trios of 100 yen, 3連単 7 trios in 6 orders.
int TierStake(TekichuTotalsGroup group);

// YosoRaceCount: the race number of the current race, the number of races of
// the course-day so far.
float RaceCountSoFar(std::string_view race_num);

// Recomputes every rate from the counts (the second scheme's HitRate and
// ReturnRate in its slots, the main bets' tier rates in `rates`).
void ComputeKaitekiRates(float yoso_race_count, const std::array<TekichuTotalsGroupCounts, kTotalsGroupCount>& totals,
                         std::array<PcBetSlot, kPcBetSlotCount>& slots, KaitekiRateTable& rates);

// Line 1 of both files (and of both hit tables): year, month,
// day, meeting, course name, meeting day. A course the code table lacks gives
// no cell at all, nothing between its two commas.
RecordCodeLine KaitekiDayLine(const keys::DayKey& day_key, const CodeTable& codes);

// Whole file texts (CP932, CR LF).
std::string KaitekiFileText(const keys::DayKey& day_key, const CodeTable& codes, const KaitekiRateTable& rates);
std::string KaitekiPcFileText(const keys::DayKey& day_key, const CodeTable& codes, float yoso_race_count,
                              const std::array<PcBetSlot, kPcBetSlotCount>& slots);

// Recomputes the rates from the state and rewrites both files of the race's
// course-day, each replaced whole. The rates are computed even when a file
// cannot be written; that failure then throws std::runtime_error naming the
// file (after the other file has been tried). kaitekiPC.txt only when
// `with_second_scheme` (its writer fills the counts it shows).
void WriteKaitekiTotals(const RaceInHand& race, PredictionState& state, bool with_second_scheme = true);

}  // namespace kov
