// Time of the prediction window's load step (⑥) on a demo week, beside its
// floor: writing the same files with the same bytes once, with nothing
// computed.
//
//   bench_prediction_load DIR   DIR holds a week written by kovalta-demo (for
//                               instance `kovalta-demo --scale week DIR`, or
//                               with `--phase results`). The model package is
//                               unpacked when OPTION1N is missing; ①, ② and ⑤
//                               run there first when their outputs are
//                               missing. ⑥ and the floor then run three times
//                               each, in turn; the best times are printed.
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_demo_week.h"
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

// The same bytes written once over the files the load step wrote, as a
// second run of any step must replace its files.
double FloorInPlace(const Outputs& outputs, std::size_t& bytes) {
  const Clock::time_point start = Clock::now();
  bytes = 0;
  for (const auto& [path, content] : outputs) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    bytes += content.size();
  }
  return Seconds(start);
}

// The same bytes written once into new files of the same names, in a scratch
// copy of the folder tree: the cost of the writing alone, without replacing.
double FloorNewFiles(const fs::path& folder, const Outputs& outputs) {
  const fs::path scratch = folder / "FLOOR.tmp";
  fs::remove_all(scratch);
  std::vector<fs::path> targets;
  for (const auto& [path, content] : outputs) {
    targets.push_back(scratch / fs::relative(path, folder));
    fs::create_directories(targets.back().parent_path());
  }
  const Clock::time_point start = Clock::now();
  for (std::size_t i = 0; i < outputs.size(); ++i) std::ofstream(targets[i], std::ios::binary) << outputs[i].second;
  const double seconds = Seconds(start);
  fs::remove_all(scratch);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !fs::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: bench_prediction_load DIR   (DIR written by kovalta-demo --scale week DIR)\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  kov::bench::UseDemoFolder(folder);
  if (!kov::bench::PrepareDemoWeek(folder, kov::bench::DemoStage::kExtended)) {
    std::fprintf(stderr, "the demo week could not be prepared in %s\n", folder.c_str());
    return 1;
  }

  double best = 1e9, best_cpu = 1e9, without = 1e9, without_cpu = 1e9, floor = 1e9, floor_new = 1e9;
  std::size_t bytes = 0, files = 0;
  RunFigures figures;
  for (int run = 0; run < 3; ++run) {
    const RunFigures first_half = RunLoadStep(false);
    without = std::min(without, first_half.seconds);
    without_cpu = std::min(without_cpu, first_half.cpu);
    const fs::file_time_type since = fs::file_time_type::clock::now() - std::chrono::milliseconds(5);
    figures = RunLoadStep(true);
    best = std::min(best, figures.seconds);
    best_cpu = std::min(best_cpu, figures.cpu);
    const Outputs outputs = WrittenSince(folder, since);
    files = outputs.size();
    floor = std::min(floor, FloorInPlace(outputs, bytes));
    floor_new = std::min(floor_new, FloorNewFiles(folder, outputs));
  }

  std::printf("races %d, failures noted %zu\n", figures.races, figures.failures);
  if (figures.failures > 0) std::fprintf(stderr, "%s", figures.summary.c_str());
  std::printf("load step 6           %8.3f s  (processor %.3f s)\n", best, best_cpu);
  std::printf("  without later stages %7.3f s  (processor %.3f s; race list, runner files, estimates, ranking)\n",
              without, without_cpu);
  std::printf("floor                 %8.3f s  (write %.1f MB over the %zu files it wrote)\n", floor, bytes / 1e6,
              files);
  std::printf("  into new files       %7.3f s\n", floor_new);
  std::printf("load step 6 / floor   %8.2f\n", best / floor);
  return 0;
}
