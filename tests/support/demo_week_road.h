#pragma once
// What the tests of the per-race writers over a demo week share: the week
// predicted down the road as the operator drives it (the folders opened, ①
// and ②, ⑤, then ⑥ with the standard writers), the course-day files a folder
// holds, the course-day of each race from the week's records, the cells of a
// record-code line, and a file's lines checked for CP932 and CR LF.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "common/text/cp932.h"
#include "crlf_lines.h"
#include "demo_week_steps.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "records/jv_fields.h"
#include "test_folder.h"

namespace kov::testing {

// The demo week in `phase` ("entries" or "results") made ready in `folder`,
// its extended files built by ⑤, then predicted into `state` with the standard
// race writers; the run's failures.
inline std::vector<StepNote> PredictDemoWeek(const TempAppFolder& folder, const std::string& phase,
                                             PredictionState& state, RecordingStatusBoard& board) {
  CreateStartupFolders();  // as the main window does when it opens
  PrepareDemoWeek(folder, phase);
  WindowModelSets sets;
  LoadWindowModelSets(sets);
  RunStepFive(sets, {});
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  return run.Failures();
}

// Fails the test for every failure of one of `steps`.
inline void ExpectNoFailureIn(const std::vector<StepNote>& failures, std::initializer_list<std::string_view> steps) {
  for (const StepNote& f : failures)
    for (std::string_view step : steps)
      EXPECT_NE(f.part, step) << (f.race ? f.race->id.Text() : std::string()) << ": " << f.text;
}

// The names in `dir` that end with `tail`, each without it: the course-day
// keys of a day file kind.
inline std::set<std::string> FilesEndingWith(const std::filesystem::path& dir, const std::string& tail) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail)
      names.insert(name.substr(0, name.size() - tail.size()));
  }
  return names;
}

// The course-day key (year, month-day, course, meeting, day: the 14 characters
// at offset 11) of every race in the week's race and payout records, by race
// key (year, month-day, course, race number).
inline std::map<std::string, std::string> DayKeysByRace(const TempAppFolder& folder) {
  std::map<std::string, std::string> day_of;
  for (const auto& [name, length] : {std::pair<const char*, std::size_t>{"RATHISWEEKNNEW.dat", kRaRecordLength},
                                     {"HRTHISWEEKN.dat", kHrRecordLength}}) {
    if (!folder.Exists(name)) continue;
    const std::string bytes = folder.Read(name);
    for (std::size_t at = 0; at + length <= bytes.size(); at += length)
      day_of[bytes.substr(at + 11, 10) + bytes.substr(at + 25, 2)] = bytes.substr(at + 11, 14);
  }
  return day_of;
}

// The cells of a line, quotes taken off.
inline std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    std::string cell = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
    cells.push_back(cell);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return cells;
}

// The lines of the folder's file `name`, each checked to end with CR LF and the
// whole to be CP932 throughout.
inline std::vector<std::string> Cp932CrLfLines(const TempAppFolder& folder, const std::string& name) {
  const std::string bytes = folder.Read(name);
  EXPECT_EQ(DecodeCp932(bytes).find("\xEF\xBF\xBD"), std::string::npos) << name << " is not CP932 throughout";
  return CrLfLines(bytes);
}

}  // namespace kov::testing
