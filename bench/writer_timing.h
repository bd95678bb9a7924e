#pragma once
// Times per-race writers over the made-up week written WEEKS times over in a
// temporary folder made the program's folder: each week from a fresh
// prediction window (every day file started anew), each race made current
// before the writers run, the clock running only around each writer; a line
// of figures printed per writer. A writer that fails (throws, as the
// prediction run's stages report a failure) makes the run no figure: it is
// named, and the exit status is 1.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "common/files/app_folder.h"
#include "synthetic_week.h"

namespace kov::bench {

// Runners of every race of the writers' week.
constexpr int kWriterRunners = 16;

struct TimedWriter {
  const char* name;
  std::function<void(const RaceInHand&, PredictionState&)> write;
};

struct WriterWeek {
  const char* name;                          // of the temporary folder: "bench_pc_bets"
  std::vector<std::string> folders;          // the writers' folders in it
  bool results = true;                       // results mode, else entries
  // What the week adds to the fresh window and to each race made current (may be empty).
  std::function<void(PredictionState&)> start_week;
  std::function<void(PredictionState&, int race)> set_race;
};

// WEEKS, the first argument: 1 to 1000, 20 when absent.
inline int WeeksArgument(int argc, char** argv) {
  return argc > 1 ? std::max(1, std::min(1000, std::atoi(argv[1]))) : 20;
}

// The exit status: 1 when the temporary folder cannot be made or a writer failed.
inline int TimeWriters(const WriterWeek& week, const std::vector<TimedWriter>& writers, int weeks) {
  const std::filesystem::path folder = NewFolderUnder(std::filesystem::temp_directory_path(), week.name);
  if (folder.empty()) return 1;
  for (const std::string& sub : week.folders) std::filesystem::create_directories(folder / sub);
  OverrideAppPath(folder.string());
  AppFolder = AppPath();

  std::vector<double> seconds(writers.size());
  std::vector<std::size_t> failures(writers.size());
  std::vector<std::string> first_failure(writers.size());
  for (int w = 0; w < weeks; ++w) {
    PredictionState s;
    StartSyntheticWeek(s, kWriterRunners, week.results);
    if (week.start_week) week.start_week(s);
    for (int r = 0; r < kWeekRaces; ++r) {
      const RaceInHand race = SetSyntheticRace(s, r, kWriterRunners, week.results);
      if (week.set_race) week.set_race(s, r);
      for (std::size_t i = 0; i < writers.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        try {
          writers[i].write(race, s);
        } catch (const std::exception& e) {
          if (failures[i]++ == 0) first_failure[i] = e.what();
        }
        seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    }
  }
  const int races = weeks * kWeekRaces;
  for (std::size_t i = 0; i < writers.size(); ++i)
    std::printf("%s: %d races of %d runners%s: %.3f s (%.3f ms per race)\n", writers[i].name, races, kWriterRunners,
                week.results ? " (results mode)" : "", seconds[i], seconds[i] * 1000 / races);
  std::filesystem::remove_all(folder);
  int status = 0;
  for (std::size_t i = 0; i < writers.size(); ++i)
    if (failures[i] > 0) {
      std::printf("NOT A CLEAN RUN: %s failed in %zu races, the first: %s\n", writers[i].name, failures[i],
                  first_failure[i].c_str());
      status = 1;
    }
  return status;
}

}  // namespace kov::bench
