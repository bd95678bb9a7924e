#include "prediction/race_stages.h"

namespace kov {

std::vector<RaceStage> PredictionRaceStages() {
  // Pairs and trios, their files and the per-race writers join here in their order.
  return {};
}

}  // namespace kov
