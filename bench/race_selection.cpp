// Time of selecting a race in the prediction window's race list (the race
// display's content without the window) over synthetic weeks of two sizes: the
// test week's 48 races and a full week's 108 (3 days x 3 courses x 12 races),
// each race of 18 runners with an extended file of 12 past runs, predicted
// once, with odds tables for every race and one real-time payout record per
// race. A selection should cost the same whatever the week's size: both are
// printed, wall and processor time per selection, and their ratio.
//
//   bench_race_selection [ROUNDS]   times every race ROUNDS times (default 3)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_demo_week.h"
#include "bench_folder.h"
#include "synthetic_week.h"
#include "acquisition/jv_parse.h"
#include "acquisition/odds_tables.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "common/text/numbers.h"
#include "records/working_files.h"
#include "prediction/prediction_run.h"
#include "prediction/race_selection.h"
#include "prediction/race_stages.h"
#include "outputs/race_writers.h"

namespace {

constexpr int kTestWeekRaces = 48;
constexpr int kFullWeekRaces = 108;
constexpr int kRunners = 18;

// The week's first `races` races with their odds tables and one real-time
// payout record a race.
void WriteWeek(const std::filesystem::path& folder, int races) {
  kov::bench::WriteSyntheticWeek(folder, races, kRunners, 12);
  std::filesystem::create_directories(folder / "KAIME");
  std::filesystem::create_directories(folder / "RACE");
  std::string pairs, trios, hr_file;
  for (int v = 0; v < 361; ++v) pairs += kov::SingleText(static_cast<float>(v) / 10.0f) + "\r\n";
  for (int v = 0; v < 6859; ++v) trios += kov::SingleText(static_cast<float>(v) / 10.0f) + "\r\n";
  for (int i = 0; i < races; ++i) {
    hr_file += kov::PackHrRecord(kov::bench::SyntheticPayout(i, kRunners));
    const std::string key = kov::RaceKey(kov::bench::SyntheticRace(i));
    for (kov::OddsBetType t : {kov::OddsBetType::kUmaren, kov::OddsBetType::kUmatan})
      std::ofstream(folder / kov::KaimeOddsTable(key, t), std::ios::binary) << pairs;
    for (kov::OddsBetType t : {kov::OddsBetType::kSanrenpuku, kov::OddsBetType::kSanrentan})
      std::ofstream(folder / kov::KaimeOddsTable(key, t), std::ios::binary) << trios;
  }
  std::ofstream(folder / "HRRIALTIME.dat", std::ios::binary) << hr_file;
}

struct SelectionFigures {
  std::size_t races = 0;
  double wall_ms = 0;     // per selection
  double cpu_ms = 0;      // per selection
  double slowest_ms = 0;  // wall
  std::size_t notes = 0;
};

// A week of `races` races written in a fresh folder, predicted, then every
// race selected `rounds` times in list order.
bool TimeSelections(int races, int rounds, SelectionFigures& figures) {
  const std::filesystem::path folder =
      kov::bench::NewFolderUnder(std::filesystem::temp_directory_path(), "kovalta-bench-race-selection");
  if (folder.empty()) return false;
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();
  WriteWeek(folder, races);

  kov::RecordingStatusBoard board;
  kov::PredictionState state;
  kov::PredictionRun run(state, board);
  kov::InstallRaceStages(run, kov::StandardRaceWriters());
  run.Run();
  const std::vector<std::string>& items = run.ListItems();
  if (!run.Failures().empty() || static_cast<int>(items.size()) != races) {
    std::printf("NOT A CLEAN WEEK: the prediction run of %d races listed %zu, %zu failures: %s\n", races, items.size(),
                run.Failures().size(), run.FailureSummary().c_str());
    std::filesystem::remove_all(folder);
    return false;
  }

  kov::RaceDisplay display;
  double slowest = 0;
  const double cpu = kov::bench::CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round)
    for (std::size_t r = 0; r < items.size(); ++r) {
      const auto one = std::chrono::steady_clock::now();
      kov::SelectRace(display, state, items[r], static_cast<int>(r) + 1);
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - one).count());
    }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu_seconds = kov::bench::CpuSeconds() - cpu;
  const double selections = std::max(1.0, static_cast<double>(items.size()) * rounds);
  figures = {items.size(), seconds * 1000 / selections, cpu_seconds * 1000 / selections, slowest * 1000,
             display.notes.size()};
  std::filesystem::remove_all(folder);
  if (!display.notes.empty())
    std::printf("NOT A CLEAN SELECTION: %zu notes, the first: %s\n", display.notes.size(), display.notes[0].c_str());
  return display.notes.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::min(100, std::atoi(argv[1]))) : 3;
  kov::bench::PrintedBoxes boxes;
  kov::InstallMessageBoxes(&boxes);
  SelectionFigures test, full;
  const bool ok = TimeSelections(kTestWeekRaces, rounds, test) && TimeSelections(kFullWeekRaces, rounds, full);
  kov::InstallMessageBoxes(nullptr);
  if (!ok) {
    std::printf("race selection: no figures, the selections did not run on a clean week\n");
    return 1;
  }
  for (const SelectionFigures* f : {&test, &full})
    std::printf("race selection: %3zu races of %d runners, %d rounds: %.2f ms per selection, processor %.2f ms "
                "(slowest %.1f ms), %zu notes\n",
                f->races, kRunners, rounds, f->wall_ms, f->cpu_ms, f->slowest_ms, f->notes);
  if (test.cpu_ms > 0)
    std::printf("full week / test week: processor %.2f, wall %.2f\n", full.cpu_ms / test.cpu_ms,
                full.wall_ms / std::max(1e-9, test.wall_ms));
  return 0;
}
