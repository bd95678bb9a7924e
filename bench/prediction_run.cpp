// Time of the prediction run (the prediction window's load step without the
// per-race writers) over a synthetic full week in a temporary folder: 108
// races (3 days x 3 courses x 12 races) of 16 runners, each runner with an
// extended file of N past runs and this week's entry.
//
//   bench_prediction_run [N]   N past runs per runner (default 12, at most 200)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "synthetic_week.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "prediction/prediction_run.h"

int main(int argc, char** argv) {
  const int past_runs = argc > 1 ? std::max(0, std::min(200, std::atoi(argv[1]))) : 12;
  const std::filesystem::path folder =
      kov::bench::NewFolderUnder(std::filesystem::temp_directory_path(), "kovalta-bench-prediction");
  if (folder.empty()) return 1;
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();
  kov::bench::WriteSyntheticWeek(folder, kov::bench::kWeekRaces, 16, past_runs);

  kov::RecordingStatusBoard board;
  kov::PredictionState state;
  kov::PredictionRun run(state, board);
  const auto start = std::chrono::steady_clock::now();
  run.Run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("prediction run: %d races, %d runners with %d past runs each: %.3f s (%.1f ms per race), %zu failures, "
              "%zu notices\n",
              state.RaceCount, state.RaceCount * 16, past_runs, seconds, seconds * 1000 / std::max(1, state.RaceCount),
              run.Failures().size(), run.Notices().size());
  std::filesystem::remove_all(folder);
  // A run that failed did less than a run does: its time is no figure.
  if (!run.Failures().empty() || state.RaceCount != kov::bench::kWeekRaces) {
    std::printf("NOT A CLEAN RUN (%d of %d races): %s\n", state.RaceCount, kov::bench::kWeekRaces,
                run.FailureSummary().c_str());
    return 1;
  }
  return 0;
}
