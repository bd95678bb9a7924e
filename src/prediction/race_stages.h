#pragma once
// The work of each race after its ranking, as stages of the prediction run:
//  1. pairs and trios: the sort files, point lists, point sort files and bet CSVs;
//  2. the per-race writers, one stage per filled slot, in the table's order;
//  3. in results mode, the course-day's hit-rate and return-rate totals.
// The run isolates each stage: a writer that throws is noted under its own
// name for the race and the next writer and the totals still run.
#include <vector>

#include "prediction/prediction_run.h"
#include "prediction/race_writers.h"

namespace kov {

inline constexpr const char* kPointsStageName = "組合せ･買い目";
inline constexpr const char* kTotalsStageName = "的中率･回収率";

std::vector<RaceStage> LaterRaceStages(const RaceWriterTable& writers);

// Puts the later stages of the program's own writers in place in `run`.
void InstallRaceStages(PredictionRun& run, const RaceWriterTable& writers = StandardRaceWriters());

}  // namespace kov
