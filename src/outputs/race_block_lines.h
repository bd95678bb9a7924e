#pragma once
// The lines that the result file and the short-text file give a race alike:
// the race line RC, the column words RR (each file with its own first words),
// the HS lines in predicted order and the payout lines KK and KS; and what the
// second scheme's line-up file and the race card share with them.
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "records/jv_fields.h"
#include "outputs/day_file.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

// The column words that differ between the files: rank, bracket, horse
// number, predicted rank and, in results mode, popularity and arrival (UTF-8).
using LeadingColumnWords = std::array<std::string_view, 6>;

// RC: the race's row of RaceSyosai; a race without a name has its type and
// condition in the name's place.
RecordCodeLine RaceLine(const PredictionState& state);
// RC of the second scheme's line-up file and of the race card: the race's row
// of RaceSyosai cell by cell, in results mode with an empty cell after it.
RecordCodeLine RaceRowLine(const PredictionState& state, bool results_mode);
// RR: the leading words, then the shared ones; the last-split words by the
// track code (hurdle races have a mean furlong, flat races the last 3F).
RecordCodeLine ColumnWordsLine(const RaceInHand& race, const LeadingColumnWords& words);
// The horses in predicted order as (rank, horse number): horses sharing a rank
// each come, in horse-number order; a horse without a predicted rank, or
// numbered beyond the fixed arrays, cannot be placed and is left out.
std::vector<std::pair<int, std::size_t>> HorsesInPredictedOrder(const PredictionState& state);
// HS: one line per horse of HorsesInPredictedOrder.
void AddHorseLines(const RaceInHand& race, const PredictionState& state, DayFile& file);
// The race's head: RC, RR with `words`, the HS lines.
void AddRaceHeadLines(const RaceInHand& race, const PredictionState& state, const LeadingColumnWords& words,
                      DayFile& file);
// KK 1..5 and KS 1, 2 (and KS 3 when the race paid a 3連単): the listed
// entries of the pay groups, a combination and a payout each. A field that is
// neither blank nor a number gives an empty cell.
void AddPayoutLines(const HrFields& hr, DayFile& file);

}  // namespace kov
