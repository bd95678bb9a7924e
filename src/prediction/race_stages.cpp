#include "prediction/race_stages.h"

#include <stdexcept>
#include <string>

#include "prediction/kaiteki_totals.h"
#include "prediction/race_points.h"

namespace kov {
namespace {

// Every file of the race is tried; the ones that could not be written are
// then reported together as the stage's failure.
void ScorePointsStage(PredictionState& state) {
  std::string failed;
  ScoreRacePoints(state, [&](std::string_view part, const std::exception& e) {
    if (!failed.empty()) failed += "; ";
    failed += std::string(part) + ": " + e.what();
  });
  if (!failed.empty()) throw std::runtime_error(failed);
}

void TotalsStage(PredictionState& state) {
  if (state.ResultsConfirmed != 0) WriteKaitekiTotals(state);
}

}  // namespace

std::vector<RaceStage> PredictionRaceStages() { return LaterRaceStages(StandardRaceWriters()); }

std::vector<RaceStage> LaterRaceStages(const RaceWriterTable& writers) {
  std::vector<RaceStage> stages;
  stages.push_back({kPointsStageName, ScorePointsStage});
  for (std::size_t slot = 0; slot < kRaceWriterCount; ++slot) {
    if (writers[slot]) stages.push_back({std::string(RaceWriterName(slot)), writers[slot]});
  }
  stages.push_back({kTotalsStageName, TotalsStage});
  return stages;
}

void InstallRaceStages(PredictionRun& run, const RaceWriterTable& writers) {
  run.race_stages = LaterRaceStages(writers);
}

}  // namespace kov
