#pragma once
// The day's speed export for the outside index program: SOKUDO/HR<YYYYMMDD>.csv,
// one file per race date for the races of every course, one line per race:
//   <RaceId16>,<speed 1>,<rank 1>,...,<speed N>,<rank N> CR LF
// with the estimated speed in metres per hour and the predicted rank as two
// digits ("01"), for horse numbers 1..N.
#include <string>
#include <string_view>
#include <vector>

#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

// Adds the line of `race` to its date's file; the first race of a date in a
// run creates the file anew. A race without runners adds no line.
void WriteSokudoDay(const RaceInHand& race, PredictionState& state);

// For a race the run does not predict: the line the date's file held for it
// before this run is put in the race's place, so that a full run's order of
// lines is kept and the export of the date's other courses loses nothing. A
// race without such a line (or without a file) adds none. Read from the file
// in place, which a staged run replaces only at its end. A previous file that
// cannot be read throws std::runtime_error naming it.
void KeepSokudoDayLine(const RaceInHand& race, PredictionState& state);

// The line of `race_id` in `file_bytes` (a date's file), with its CR LF; empty
// when the file has no whole line of the race.
std::string SokudoLineOf(std::string_view file_bytes, std::string_view race_id);

// Metres per hour of a speed in km/h: the product with 1000 formed in single
// precision, then cut down to a whole number (61.2345 gives 61234, 60.001
// gives 60001). A speed that gives no whole number throws std::invalid_argument.
long long SpeedPerHour(float suitei_jisoku);

// One line of the export with its CR LF: `speeds` and `ranks` by horse number
// 1..N (element 0 unused). Empty for a race without horses.
std::string SokudoLine(std::string_view race_id, const std::vector<float>& speeds, const std::vector<int>& ranks);

}  // namespace kov
