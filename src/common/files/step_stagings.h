#pragma once
// The steps that stage their outputs (StagedOutputs), by the name their
// staging goes under in the application folder and the mark the operator
// knows the step by. The structure pass and the scratch pass after it write
// the same files and share one name.
#include <array>
#include <string_view>

namespace kov {

struct StepStaging {
  std::string_view name;  // of root/.staging-<name>/
  std::string_view mark;  // UTF-8: "①" ...
};

inline constexpr StepStaging kRaceFetchStaging{"fetch", "①"};
inline constexpr StepStaging kStructureStaging{"structure", "②"};
inline constexpr StepStaging kDayBeforeFixStaging{"fix", "④"};
inline constexpr StepStaging kStepFiveStaging{"extended", "⑤"};
inline constexpr StepStaging kPredictionStaging{"prediction", "⑥"};

// In the order of the weekly road.
inline constexpr std::array<StepStaging, 5> kStepStagings = {kRaceFetchStaging, kStructureStaging,
                                                            kDayBeforeFixStaging, kStepFiveStaging,
                                                            kPredictionStaging};

}  // namespace kov
