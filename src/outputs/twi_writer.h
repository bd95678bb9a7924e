#pragma once
// The short-text file TEKICHU/<DayKey>twi.txt (twiRCM.txt once the results are
// in): a compact copy of the race's result-file block, meant for short posts.
// Per race: RC, RR with whole column words, the HS lines in predicted order
// and, when the payout record in hand is the race's own, the hit lines (AT,
// naming the bet type in words) and the payouts (KK, KS). Nothing reads it
// back.
#include "records/jv_fields.h"
#include "outputs/day_file.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/race_writer_table.h"

namespace kov {

// Writes the block of `race` into its course-day's file.
void WriteTwiFile(const RaceInHand& race, PredictionState& state);
// The same as work ahead and its rest (RaceWriterAhead): the race's head lines are formed ahead.
RaceWriterRest TwiFileAhead(const RaceInHand& race, const PredictionState& state);

// The race's AT lines, numbered and labelled as the result file's hit lines,
// with the bet name in the third cell. `hr` is the race's own payout record.
// Leaves TekichuSummary at its reset values; adds to no totals.
void WriteTwiHitLines(PredictionState& state, const HrFields& hr, DayFile& file);

}  // namespace kov
