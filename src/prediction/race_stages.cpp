#include "prediction/race_stages.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/files/system_reason.h"
#include "prediction/kaiteki_totals.h"
#include "prediction/race_points.h"

namespace kov {
namespace {

// Every file of the race is tried; the ones that could not be written are
// then reported together as the stage's failure.
void PutPointsStage(PreparedPoints& points, PredictionState& state) {
  std::string failed;
  PutPoints(points, state, [&](std::string_view part, const std::exception& e) {
    if (!failed.empty()) failed += "; ";
    failed += std::string(part) + ": " + MessageOf(e);
  });
  if (!failed.empty()) throw std::runtime_error(failed);
}

RaceStage PointsStage() {
  return {kPointsStageName,
          [](const RaceInHand& race, PredictionState& state) {
            PreparedPoints points = PreparePoints(race, state);
            PutPointsStage(points, state);
          },
          [](const RaceInHand& race, PredictionState& state) -> RaceStage::Rest {
            auto points = std::make_shared<PreparedPoints>(PreparePoints(race, state));
            // The writers' work ahead reads the race's point lists.
            SetPointLists(*points, state);
            return [points](PredictionState& s) { PutPointsStage(*points, s); };
          }};
}

// The second scheme's totals file is written only when its writer is in the
// table: without it the counts stay 0, and a file of zeros would tell the
// operator that every bet missed.
RaceStage TotalsStage(bool with_second_scheme) {
  return {kTotalsStageName, [with_second_scheme](const RaceInHand& race, PredictionState& state) {
            if (race.results) WriteKaitekiTotals(race, state, with_second_scheme);
          }};
}

}  // namespace

std::vector<RaceStage> LaterRaceStages(const RaceWriterTable& writers) {
  std::vector<RaceStage> stages;
  stages.push_back(PointsStage());
  for (std::size_t slot = 0; slot < kRaceWriterCount; ++slot) {
    if (!writers[slot]) continue;
    stages.push_back({std::string(RaceWriterName(slot)), writers[slot], writers[slot].Ahead()});
    stages.back().keep = writers[slot].Keep();
  }
  stages.push_back(TotalsStage(static_cast<bool>(writers[kWritePcTekichuFiles])));
  return stages;
}

void InstallRaceStages(PredictionRun& run, const RaceWriterTable& writers) {
  run.race_stages = LaterRaceStages(writers);
}

}  // namespace kov
