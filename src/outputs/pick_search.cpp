#include "outputs/pick_search.h"

#include <stdexcept>

#include "common/text/numbers.h"

namespace kov {

int StoredWholeNumber(std::string_view text, std::string_view what) {
  if (!IsNumeric(text))
    throw std::invalid_argument(std::string(what) + "が数字ではありません: \"" + std::string(text) + "\"");
  return ToInt32(Val(text));
}

int PredictedRank(const PredictionState& state, int horse) {
  const std::string& rank = state.YosoJuni.at(static_cast<std::size_t>(horse));
  // The words of a failure are put together only for one.
  if (!IsNumeric(rank)) StoredWholeNumber(rank, "馬番" + IntText(horse) + "の予想順位");
  return ToInt32(Val(rank));
}

std::vector<int> HorsesOfRank(const PredictionState& state, int rank) {
  std::vector<int> horses;
  for (int horse = 1; horse <= state.Tousu; ++horse)
    if (PredictedRank(state, horse) == rank) horses.push_back(horse);
  return horses;
}

std::string TwoDigitCode(int number) { return RightChars(IntText(number + 100), 2); }

}  // namespace kov
