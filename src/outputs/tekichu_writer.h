#pragma once
// The result file TEKICHU/<DayKey>lup.txt (lupRCM.txt once the results are
// in) and, in results mode, the hit table TEKICHU/<DayKey>tekichu.txt: one
// block and four table rows per race of the day. The history viewers read
// both back token by token, so every line keeps its exact cells.
//
// A race's block, in order: RC, RR, the HS lines in predicted order, the
// rank-group lines, the combination lines, the order lines and, when the
// payout record in hand is the race's own, the hit lines and the payouts.
#include "outputs/lup_point_lines.h"
#include "outputs/tekichu_evaluation.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/race_writer_table.h"

namespace kov {

// Writes the block of `race` (and, in results mode, its hit-table rows), then
// leaves TekichuSummary at its reset values for the next race.
void WriteTekichuFiles(const RaceInHand& race, PredictionState& state);
// The same as work ahead and its rest (RaceWriterAhead): the race's lines
// before its results are formed ahead.
RaceWriterRest TekichuFilesAhead(const RaceInHand& race, const PredictionState& state);

}  // namespace kov
