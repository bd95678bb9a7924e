#pragma once
// The result file TEKICHU/<DayKey>lup.txt (lupRCM.txt once the results are
// in) and, in results mode, the hit table TEKICHU/<DayKey>tekichu.txt: one
// block and four table rows per race of the day. The history viewers read
// both back token by token, so every line keeps its exact cells.
//
// A race's block, in order: RC, RR, the HS lines in predicted order, the
// rank-group lines, the combination lines, the order lines and, when the
// payout record in hand is the race's own, the hit lines and the payouts.
#include <string>

#include "outputs/day_file.h"
#include "prediction/prediction_state.h"

namespace kov {

// Writes the current race's block (and, in results mode, its hit-table rows),
// then leaves TekichuSummary at its reset values for the next race.
void WriteTekichuFiles(PredictionState& state);

// Q1..Q4: the horse numbers of the predicted ranks in groups of five; in
// results mode ATQ1..ATQ4 with the same horses' official positions.
void WriteRankGroupLines(PredictionState& state, DayFile& file);
// MU/MS lines: each listed pair and trio as one combination.
void WriteKaimeComboLines(PredictionState& state, DayFile& file);
// PU/PS lines: each listed pair with its two 馬単 orders, each listed trio
// with its six 3連単 orders.
void WriteKaimeOrderLines(PredictionState& state, DayFile& file);
// Every point checked against the race's own payouts `hr`: the AT lines, the
// race's TekichuSummary and the course-day TekichuTotals.
void EvaluateTekichu(PredictionState& state, const HrFields& hr, DayFile& file);

// Every record back to ten blanks and empty texts.
void ResetTekichuSummary(PredictionState& state);

// The registered-runner count that chooses how many ranks and points are
// listed: EntryCount when it is a number 1 to 18, else the runner count
// (Tousu); as two digits ("05").
std::string ListedRunnerCount(const PredictionState& state);

}  // namespace kov
