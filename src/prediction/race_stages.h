#pragma once
// The per-race work that follows a race's ranking in the prediction run, in
// calling order:
//  1. pairs and trios: the sort files, point lists, point sort files and bet CSVs;
//  2. the per-race writers, one stage per filled slot, in the table's order;
//  3. in results mode, the course-day's hit-rate and return-rate totals.
// Each stage is isolated: its failure is noted for the race (a writer's under
// its own name) and the next stage runs, so a failing writer leaves the next
// writer and the totals running.
#include <vector>

#include "prediction/prediction_run.h"
#include "prediction/race_writer_table.h"

namespace kov {

inline constexpr const char* kPointsStageName = "組合せ･買い目";
inline constexpr const char* kTotalsStageName = "的中率･回収率";

// The stages of every race after its ranking, with the writers of `writers`
// (empty slots passed over).
std::vector<RaceStage> LaterRaceStages(const RaceWriterTable& writers);

// Puts the stages of `writers` in place in `run`.
void InstallRaceStages(PredictionRun& run, const RaceWriterTable& writers);

}  // namespace kov
