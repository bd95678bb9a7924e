// Time of the prediction window's load step (⑥) on a demo week, beside the
// floors of writing its files with nothing computed (bench_floors.h): its
// first run, which creates the files, against writing them as new files
// through temporary files (and, for comparison, straight under their names); its
// repeat run, which replaces them, against replacing each through a temporary
// file. Also what the run reads against the size of its inputs.
//
//   bench_prediction_load [DIR] DIR holds a week written by kovalta-demo (for
//                               instance `kovalta-demo --scale week DIR`, or
//                               with `--phase results`); without DIR the demo
//                               entries week is written into a new temporary
//                               folder of its own (TMPDIR=/dev/shm: on tmpfs),
//                               removed at the end. The model package is
//                               unpacked when OPTION1N is missing; ①, ② and ⑤
//                               run there first when their outputs are
//                               missing. Each measurement runs three times, in
//                               turn; the best times are printed.
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/threads/thread_count.h"
#include "bench_demo_week.h"
#include "bench_floors.h"
#include "bench_folder.h"
#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "app/startup.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "outputs/race_writers.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::CpuSeconds;
using kov::bench::Seconds;

class QuietBoard : public kov::RecordingStatusBoard {
 public:
  void SetStatusText(int, const std::string&) override {}
};


struct RunFigures {
  double seconds = 0;
  double cpu = 0;
  int races = 0;
  std::size_t failures = 0;
  std::string summary;
};

RunFigures RunLoadStep(bool with_later_stages) {
  kov::PredictionState state;
  QuietBoard board;
  kov::PredictionRun run(state, board);
  if (with_later_stages) kov::InstallRaceStages(run, kov::StandardRaceWriters());
  const double cpu = CpuSeconds();
  const Clock::time_point start = Clock::now();
  run.Run();
  const double wall = Seconds(start);
  return {wall, CpuSeconds() - cpu, state.RaceCount, run.Failures().size(), run.FailureSummary()};
}

// Every file the load step wrote: those changed since `since` in the folder
// and its subfolders, with their bytes.
using Outputs = std::vector<std::pair<fs::path, std::string>>;
Outputs WrittenSince(const fs::path& folder, fs::file_time_type since) {
  Outputs outputs;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.last_write_time() < since) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    outputs.emplace_back(entry.path(), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return outputs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && !fs::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: %s [DIR]   (DIR written by kovalta-demo --scale week DIR)\n", argv[0]);
    return 2;
  }
  const kov::bench::BenchFolder own(argc > 1 ? argv[1] : nullptr, "prediction-load");
  if (!own.Made() || (own.Owned() && !kov::bench::WriteDemoWeek(own.path(), "week", "entries"))) {
    std::fprintf(stderr, "no folder with a demo week could be made\n");
    return 1;
  }
  const fs::path folder = own.path();
  kov::bench::UseDemoFolder(folder);
  if (!kov::bench::PrepareDemoWeek(folder, kov::bench::DemoStage::kExtended)) {
    std::fprintf(stderr, "the demo week could not be prepared in %s\n", folder.c_str());
    return 1;
  }

  // A first run learns which files the load step writes.
  const fs::file_time_type since = fs::file_time_type::clock::now() - std::chrono::milliseconds(5);
  RunFigures figures = RunLoadStep(true);
  // Before the benchmark holds any outputs of its own: one run's peak.
  const double peak_one_run = kov::bench::PeakMegabytes();
  std::vector<fs::path> paths;
  for (const auto& [path, content] : WrittenSince(folder, since)) paths.push_back(path);
  // Its inputs: the sorted race and runner files, the payouts, the code
  // table, the runners' extended files and the odds tables.
  std::vector<fs::path> inputs = {folder / "RATHISWEEKNNEW.dat", folder / "SETHISWEEKNNEW.dat",
                                  folder / "HRTHISWEEKN.dat", folder / "JRACODE/CodeTable.csv"};
  for (const auto& entry : fs::directory_iterator(folder / "UMAGOTOEXTHISWEEKN")) inputs.push_back(entry.path());
  for (const auto& entry : fs::directory_iterator(folder / "KAIME"))
    if (entry.path().filename().string().ends_with("ODDS.dat")) inputs.push_back(entry.path());
  const std::size_t input_bytes = kov::bench::FileSizes(inputs);

  double first = 1e9, first_cpu = 1e9, repeat = 1e9, repeat_cpu = 1e9, without = 1e9, without_cpu = 1e9;
  double floor_new = 1e9, floor_straight = 1e9, floor_replace = 1e9;
  std::size_t read = 0, most_failures = figures.failures;
  kov::bench::Outputs outputs;
  for (int run = 0; run < 3; ++run) {
    const RunFigures first_half = RunLoadStep(false);
    most_failures = std::max(most_failures, first_half.failures);
    without = std::min(without, first_half.seconds);
    without_cpu = std::min(without_cpu, first_half.cpu);
    // First run: the files do not exist yet.
    for (const fs::path& path : paths) fs::remove(path);
    figures = RunLoadStep(true);
    most_failures = std::max(most_failures, figures.failures);
    first = std::min(first, figures.seconds);
    first_cpu = std::min(first_cpu, figures.cpu);
    outputs = kov::bench::ReadOutputs(paths);
    floor_new = std::min(floor_new, kov::bench::FloorNewFiles(folder, outputs));
    floor_straight = std::min(floor_straight, kov::bench::FloorNewFiles(folder, outputs, true));
    // Repeat run: every file is replaced.
    const std::size_t read_before = kov::bench::BytesReadSoFar();
    figures = RunLoadStep(true);
    most_failures = std::max(most_failures, figures.failures);
    read = kov::bench::BytesReadSoFar() - read_before;
    repeat = std::min(repeat, figures.seconds);
    repeat_cpu = std::min(repeat_cpu, figures.cpu);
    floor_replace = std::min(floor_replace, kov::bench::FloorReplace(outputs));
  }

  std::printf("threads %zu (the calling thread among them; processors usable %zu)\n", kov::WorkThreads(),
              kov::UsableProcessors());
  std::printf("races %d, failures noted %zu; %zu files, %.1f MB\n", figures.races, figures.failures, outputs.size(),
              kov::bench::TotalBytes(outputs) / 1e6);
  if (figures.failures > 0) std::fprintf(stderr, "%s", figures.summary.c_str());
  std::printf(
      "first run  (new files)   step 6 %8.3f s (processor %.3f s)   floor %8.3f s   ratio %6.2f   (written straight "
      "%.3f s: %.2f)\n",
      first, first_cpu, floor_new, first / floor_new, floor_straight, first / floor_straight);
  std::printf("repeat run (replacing)   step 6 %8.3f s (processor %.3f s)   floor %8.3f s   ratio %6.2f\n", repeat,
              repeat_cpu, floor_replace, repeat / floor_replace);
  std::printf("  without later stages          %8.3f s (processor %.3f s; race list, runner files, estimates, ranking)\n",
              without, without_cpu);
  std::printf("peak memory %.0f MB after one run of step 6 (and the set-up), %.0f MB after every run and the floors\n",
              peak_one_run, kov::bench::PeakMegabytes());
  std::printf("read %.1f MB of inputs of %.1f MB: %.2f x\n", read / 1e6, input_bytes / 1e6,
              static_cast<double>(read) / static_cast<double>(input_bytes));
  if (most_failures > 0) {
    std::printf("NOT A CLEAN RUN: a run of step 6 had %zu failures\n", most_failures);
    return 1;
  }
  return 0;
}
