#pragma once
// The lines that the result file and the short-text file give a race alike:
// the race line RC, the column words RR (each file with its own first words),
// the HS lines in predicted order and the payout lines KK and KS.
#include <array>
#include <string_view>

#include "records/jv_fields.h"
#include "outputs/day_file.h"
#include "prediction/prediction_state.h"

namespace kov {

// The column words that differ between the files: rank, bracket, horse
// number, predicted rank and, in results mode, popularity and arrival (UTF-8).
using LeadingColumnWords = std::array<std::string_view, 6>;

// RC: the race's row of RaceSyosai; a race without a name has its type and
// condition in the name's place.
RecordCodeLine RaceLine(const PredictionState& state);
// RR: the leading words, then the shared ones; the last-split words by the
// track code (hurdle races have a mean furlong, flat races the last 3F).
RecordCodeLine ColumnWordsLine(const PredictionState& state, const LeadingColumnWords& words);
// HS: one line per horse in predicted order; horses sharing a rank each get
// one, in horse-number order; a horse without a predicted rank is left out.
void AddHorseLines(const PredictionState& state, DayFile& file);
// KK 1..5 and KS 1, 2 (and KS 3 when the race paid a 3連単): the listed
// entries of the pay groups, a combination and a payout each. A field that is
// neither blank nor a number gives an empty cell.
void AddPayoutLines(const HrFields& hr, DayFile& file);

}  // namespace kov
