// Time of step ⑤ (subset tables, extended files, speed pass) on a demo week,
// beside the floors of writing its files with nothing computed (bench_floors.h):
// its first run, which creates the files, against writing them as new files
// through temporary files (and, for comparison, straight under their names);
// its repeat run, which replaces them, against replacing each through a
// temporary file. For comparison, the same work done in two steps: every
// extended file assembled and written, then read back, computed and written
// again by the speed pass.
//
//   bench_step_five [DIR]   DIR holds a week written by kovalta-demo (for
//                           instance `kovalta-demo --scale week DIR`); without
//                           DIR the demo week is written into a new temporary
//                           folder of its own (TMPDIR=/dev/shm: on tmpfs),
//                           removed at the end. The model package is unpacked
//                           when OPTION1N is missing; ① and ② run there first
//                           when the sorted files are missing. Each measurement
//                           runs three times, in turn; the best times are printed.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/threads/thread_count.h"
#include "bench_demo_week.h"
#include "bench_floors.h"
#include "bench_folder.h"
#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "extended/kakudai_assembly.h"
#include "extended/speed_figures.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::Seconds;

std::vector<fs::path> OutputPaths(const std::vector<std::string>& ids) {
  std::vector<fs::path> paths = {kov::AppFile("OPTION1N/HAHAUMATHISWEEK.dat"),
                                 kov::AppFile("OPTION1N/KYOSOBATHISWEEK.dat")};
  for (const std::string& id : ids) paths.push_back(kov::AppFile("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"));
  return paths;
}

// The same outputs as ⑤, each extended file written by the assembly and then
// again by the speed pass; `problems` counts what the two could not do.
double TwoSteps(const kov::WindowModelSets& sets, const std::vector<std::string>& ids, std::size_t& problems) {
  const Clock::time_point start = Clock::now();
  kov::HahaumaSubset(kov::IdListFile::Read(kov::AppFile("HAHAHANNUMTHISWEEKN.dat")));
  kov::KyosobaSubset(kov::IdListFile::Read(kov::AppFile("KETTONUMTHISWEEKN.dat")));
  const kov::KakudaiAssemblyReport assembly = kov::ExpandKakudaiKouzoutai(ids, {});
  const kov::SpeedFiguresReport speed = kov::BuildSpeedFigures(assembly.written_ids, sets, {});
  const double seconds = Seconds(start);
  problems += assembly.notes.Failures().size() + speed.notes.Failures().size();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && !fs::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: %s [DIR]   (DIR written by kovalta-demo --scale week DIR)\n", argv[0]);
    return 2;
  }
  const kov::bench::BenchFolder own(argc > 1 ? argv[1] : nullptr, "step-five");
  if (!own.Made() || (own.Owned() && !kov::bench::WriteDemoWeek(own.path(), "week", "entries"))) {
    std::fprintf(stderr, "no folder with a demo week could be made\n");
    return 1;
  }
  const fs::path folder = own.path();
  kov::bench::UseDemoFolder(folder);
  if (!kov::bench::PrepareDemoWeek(folder, kov::bench::DemoStage::kStructured)) {
    std::fprintf(stderr, "the demo week could not be fetched and structured in %s\n", folder.c_str());
    return 1;
  }
  kov::WindowModelSets sets;
  kov::LoadWindowModelSets(sets);

  // A first run learns the week's horses.
  kov::StepFiveReport report = kov::RunStepFive(sets, {});
  // Before the benchmark holds any outputs of its own: one run's peak.
  const double peak_one_run = kov::bench::PeakMegabytes();
  if (report.not_written) {
    std::fprintf(stderr, "⑤ wrote nothing: %s\n", report.Message().c_str());
    return 1;
  }
  const std::vector<fs::path> paths = OutputPaths(report.week_ids);
  double first = 1e9, repeat = 1e9, floor_new = 1e9, floor_straight = 1e9, floor_replace = 1e9, two_steps = 1e9;
  kov::bench::Outputs outputs;
  std::size_t failures = report.notes.Failures().size();
  for (int run = 0; run < 3; ++run) {
    // First run: the files do not exist yet.
    for (const fs::path& path : paths) fs::remove(path);
    Clock::time_point start = Clock::now();
    report = kov::RunStepFive(sets, {});
    first = std::min(first, Seconds(start));
    failures += report.notes.Failures().size();
    outputs = kov::bench::ReadOutputs(paths);
    floor_new = std::min(floor_new, kov::bench::FloorNewFiles(folder, outputs));
    floor_straight = std::min(floor_straight, kov::bench::FloorNewFiles(folder, outputs, true));
    // Repeat run: every file is replaced.
    start = Clock::now();
    failures += kov::RunStepFive(sets, {}).notes.Failures().size();
    repeat = std::min(repeat, Seconds(start));
    floor_replace = std::min(floor_replace, kov::bench::FloorReplace(outputs));
    two_steps = std::min(two_steps, TwoSteps(sets, report.week_ids, failures));
  }

  std::printf("threads %zu (the calling thread among them; processors usable %zu)\n", kov::WorkThreads(),
              kov::UsableProcessors());
  std::printf("horses %zu, extended records %zu, subset records %zu + %zu; %zu files, %.1f MB\n",
              report.week_ids.size(), report.extended_records, report.dam_subset_records,
              report.horse_subset_records, outputs.size(), kov::bench::TotalBytes(outputs) / 1e6);
  std::printf("first run  (new files)   step 5 %8.3f s   floor %8.3f s   ratio %6.2f   (written straight %.3f s: %.2f)\n",
              first, floor_new, first / floor_new, floor_straight, first / floor_straight);
  std::printf("repeat run (replacing)   step 5 %8.3f s   floor %8.3f s   ratio %6.2f\n", repeat, floor_replace,
              repeat / floor_replace);
  std::printf("two steps  (replacing)          %8.3f s   (each extended file written twice)   ratio %6.2f\n",
              two_steps, two_steps / floor_replace);
  std::printf("peak memory %.0f MB after one run of step 5 (and the set-up), %.0f MB after every run and the floors\n",
              peak_one_run, kov::bench::PeakMegabytes());
  if (failures > 0) {
    std::printf("NOT A CLEAN RUN: %zu failures over the runs of step 5 (the last run's: %s)\n", failures,
                report.Message().c_str());
    return 1;
  }
  return 0;
}
