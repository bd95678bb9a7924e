#pragma once
// The picks of a race: the horses the prediction ranks first and second, found
// through the predicted ranks of the race's horse numbers.
#include <string>
#include <string_view>
#include <vector>

#include "prediction/prediction_state.h"

namespace kov {

// A stored number (" 3", "02") read as a whole number; a text that is no
// number throws std::invalid_argument naming `what` (UTF-8).
int StoredWholeNumber(std::string_view text, std::string_view what);

// The predicted rank of `horse` read as a whole number (" 3" is 3). A rank
// that is no number throws std::invalid_argument; a horse number beyond the
// fixed per-horse arrays throws std::out_of_range.
int PredictedRank(const PredictionState& state, int horse);

// The horse numbers 1..Tousu whose predicted rank is `rank`, ascending: one
// horse in a race ranked as the run ranks, none when the race has fewer horses.
std::vector<int> HorsesOfRank(const PredictionState& state, int rank);

// A horse number or a rank as two digits with its leading zero ("03", "12").
std::string TwoDigitCode(int number);

}  // namespace kov
