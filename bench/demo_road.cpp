// The weekly road ① ② ④ ⑤ ⑥ on a demo week, without windows, in one folder:
// the week is written by kovalta-demo, then fetched, structured, fixed,
// extended and predicted; the folder is left as the operator would have it,
// so two builds can be compared file by file (`diff -r`). Prints the time of
// each step, and the failures of any: a road with a failure exits 1.
//
//   bench_demo_road DIR [--scale test|week] [--phase entries|results|both]
//
// With --phase both (the default) the entries week runs first, then the
// results phase is written over it and ① ② ④ ⑤ ⑥ run again.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_demo_week.h"
#include "extended/day_before_fix.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::Seconds;

// False when a step stopped; `failures` counts what the steps could not do.
bool RunPhase(const fs::path& folder, const std::string& scale, const std::string& phase, std::size_t& failures) {
  const std::string demo = "'" KOVALTA_DEMO_BIN "' --scale " + scale + " --phase " + phase + " '" +
                           folder.string() + "' >/dev/null";
  if (std::system(demo.c_str()) != 0) return false;
  std::error_code ec;
  fs::remove(folder / "RATHISWEEKNNEW.dat", ec);  // so that ① and ② run again

  Clock::time_point start = Clock::now();
  if (!kov::bench::PrepareDemoWeek(folder, kov::bench::DemoStage::kStructured)) return false;
  std::printf("%s ① ②  %.3f s\n", phase.c_str(), Seconds(start));

  start = Clock::now();
  const kov::FixUmagotoReport horses = kov::FixZenjitsuUmagoto();
  const kov::FixRaceReport races = kov::FixZenjitsuRace([](int) {});
  std::printf("%s ④    %.3f s\n", phase.c_str(), Seconds(start));
  failures += horses.notes.Failures().size() + races.notes.Failures().size();
  for (const kov::StepNotes* notes : {&horses.notes, &races.notes})
    for (const std::string& failure : notes->Failures()) std::printf("  失敗 ④: %s\n", failure.c_str());

  start = Clock::now();
  kov::WindowModelSets sets;
  kov::LoadWindowModelSets(sets);
  const kov::StepFiveReport five = kov::RunStepFive(sets, {});
  if (five.stopped) return false;
  std::printf("%s ⑤    %.3f s  %s\n", phase.c_str(), Seconds(start), five.EndText().c_str());
  if (!five.Message().empty()) std::printf("  %s\n", five.Message().c_str());
  failures += five.notes.Failures().size();

  start = Clock::now();
  kov::RecordingStatusBoard board;
  kov::PredictionState state;
  kov::PredictionRun run(state, board);
  kov::InstallRaceStages(run, kov::StandardRaceWriters());
  run.Run();
  std::printf("%s ⑥    %.3f s  %s\n", phase.c_str(), Seconds(start), run.EndText().c_str());
  for (const std::string& line : run.Notes().Failures()) std::printf("  失敗 %s\n", line.c_str());
  for (const std::string& line : run.Notes().Notices()) std::printf("  注意 %s\n", line.c_str());
  failures += run.Failures().size();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_demo_road DIR [--scale test|week] [--phase entries|results|both]\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  std::string scale = "week", phase = "both";
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--scale") scale = argv[i + 1];
    else if (flag == "--phase") phase = argv[i + 1];
  }
  fs::create_directories(folder);
  kov::bench::UseDemoFolder(folder);
  std::size_t failures = 0;
  for (const std::string p : {"entries", "results"}) {
    if (phase != "both" && phase != p) continue;
    if (!RunPhase(folder, scale, p, failures)) {
      std::fprintf(stderr, "bench_demo_road: the %s phase stopped\n", p.c_str());
      return 1;
    }
  }
  if (failures > 0 || kov::bench::MessagesShown() > 0) {
    std::printf("NOT A CLEAN ROAD: %zu failures, %zu messages shown\n", failures, kov::bench::MessagesShown());
    return 1;
  }
  return 0;
}
