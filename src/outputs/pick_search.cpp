#include "outputs/pick_search.h"

#include <stdexcept>

#include "common/text/numbers.h"

namespace kov {

int PredictedRank(const PredictionState& state, int horse) {
  const std::string& text = state.YosoJuni.at(static_cast<std::size_t>(horse));
  if (!IsNumeric(text)) throw std::invalid_argument("予想順位が数字ではありません: 馬番 " + IntText(horse));
  return ToInt32(Val(text));
}

std::vector<int> HorsesOfRank(const PredictionState& state, int rank) {
  std::vector<int> horses;
  for (int horse = 1; horse <= state.Tousu; ++horse)
    if (PredictedRank(state, horse) == rank) horses.push_back(horse);
  return horses;
}

std::string TwoDigitCode(int number) { return RightChars(IntText(number + 100), 2); }

}  // namespace kov
