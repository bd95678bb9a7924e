#pragma once
// The weekly road ① ② ④ ⑤ ⑥ of one phase of a demo week, without windows, in
// one folder: the phase's week is written by kovalta-demo (over what the
// folder holds), then fetched, structured, fixed, extended and predicted.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_demo_week.h"
#include "extended/day_before_fix.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"

namespace kov::bench {

// Seconds of each step of one phase.
struct RoadTimes {
  double fetch_and_structure = 0;  // ① ②
  double fix = 0;                  // ④
  double five = 0;                 // ⑤
  double six = 0;                  // ⑥
  double Total() const { return fetch_and_structure + fix + five + six; }
};

// False when the week could not be written or a step stopped; `failures`
// counts what the steps could not do. With `print`, each step's time and
// notes are printed, prefixed by the phase.
inline bool RunDemoRoad(const std::filesystem::path& folder, const std::string& scale, const std::string& phase,
                        std::size_t& failures, RoadTimes& times, bool print = true) {
  if (!WriteDemoWeek(folder, scale, phase)) return false;
  std::error_code ec;
  std::filesystem::remove(folder / "RATHISWEEKNNEW.dat", ec);  // so that ① and ② run again

  Clock::time_point start = Clock::now();
  if (!PrepareDemoWeek(folder, DemoStage::kStructured)) return false;
  times.fetch_and_structure = Seconds(start);
  if (print) std::printf("%s ① ②  %.3f s\n", phase.c_str(), times.fetch_and_structure);

  start = Clock::now();
  const FixUmagotoReport horses = FixZenjitsuUmagoto();
  const FixRaceReport races = FixZenjitsuRace([](int) {});
  times.fix = Seconds(start);
  if (print) std::printf("%s ④    %.3f s\n", phase.c_str(), times.fix);
  failures += horses.notes.Failures().size() + races.notes.Failures().size();
  for (const StepNotes* notes : {&horses.notes, &races.notes})
    for (const std::string& failure : notes->Failures()) std::printf("  失敗 ④: %s\n", failure.c_str());

  start = Clock::now();
  WindowModelSets sets;
  LoadWindowModelSets(sets);
  const StepFiveReport five = RunStepFive(sets, {});
  if (five.stopped) return false;
  times.five = Seconds(start);
  if (print) std::printf("%s ⑤    %.3f s  %s\n", phase.c_str(), times.five, five.EndText().c_str());
  if (!five.Message().empty()) std::printf("  %s\n", five.Message().c_str());
  failures += five.notes.Failures().size();

  start = Clock::now();
  RecordingStatusBoard board;
  PredictionState state;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  times.six = Seconds(start);
  if (print) std::printf("%s ⑥    %.3f s  %s\n", phase.c_str(), times.six, run.EndText().c_str());
  for (const std::string& line : run.Notes().Failures()) std::printf("  失敗 %s\n", line.c_str());
  if (print)
    for (const std::string& line : run.Notes().Notices()) std::printf("  注意 %s\n", line.c_str());
  failures += run.Failures().size();
  return true;
}

}  // namespace kov::bench
