#pragma once
// The per-race work that follows a race's ranking in the prediction run, in
// calling order: pair and trio scores, sort files and bet lists, then the
// per-race writers and, in results mode, the day's totals. Each stage is
// isolated: its failure is noted for the race and the next stage runs.
#include <vector>

#include "prediction/prediction_run.h"

namespace kov {

// The stages of every race, in order. The prediction window runs these.
std::vector<RaceStage> PredictionRaceStages();

}  // namespace kov
