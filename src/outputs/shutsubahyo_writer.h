#pragma once
// The race-card file SHUTSUBAHYO/<DayKey>mmk.txt (mmkRCM.txt once the results
// are in): one block per race of the day, in the order the run predicts them.
#include "outputs/day_file.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/race_writer_table.h"

namespace kov {

// Writes the block of `race`.
void WriteShutsubahyo(const RaceInHand& race, PredictionState& state);
// The same as work ahead and its rest (RaceWriterAhead): the race's lines before and after its payouts are formed ahead.
RaceWriterRest ShutsubahyoAhead(const RaceInHand& race, const PredictionState& state);

// The race's CM lines: every 3連単 payout that an order of a listed trio point
// matches, or the first payout alone when none does. `hr` is the race's own
// payout record.
void WriteSantanJunTekichu(const PredictionState& state, const HrFields& hr, DayFile& file);

}  // namespace kov
