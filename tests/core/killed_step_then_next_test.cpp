// A step of the weekly road killed at an operation of its run (a write, a
// rename, the moment the run counts as done, the files put in place), then a
// new start of the program and the NEXT step: the start finishes or undoes
// the killed step's files and says which, and the next step gives the files
// it gives after a clean run of the killed step (finished) or after none
// (undone), never what a mix of two runs would give.
//
// The killed run differs from the one before it: the week was first run in
// its entries phase, and the killed step runs on the results phase.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "app/interrupted_steps.h"
#include "app/startup.h"
#include "common/files/file_writes.h"
#include "common/files/step_stagings.h"
#include "demo_week_steps.h"
#include "extended/day_before_fix.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "test_folder.h"
#include "viewers/external_index_export.h"
#include "viewers/past_day_list.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::FileTree;

// One step of the road: "" when it ended without a failure, else what it said.
struct RoadStep {
  const char* name;
  std::function<std::string()> run;
};

std::string Fetch() {
  ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  RecordingStatusBoard board;
  const RaceFetchResult result = FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {});
  return result.Complete() && !result.notes.HasFailures() ? "" : result.notes.Message();
}

std::string Structure() {
  RecordingStatusBoard board;
  const StructurePassReport report = RunStructurePass(board, {});
  return report.Completed() ? "" : report.Message();
}

std::string DayBeforeFix() {
  const DayBeforeFixReport report = RunDayBeforeFix({});
  return report.notes.HasFailures() ? report.Message() : "";
}

std::string StepFive() {
  WindowModelSets sets;
  LoadWindowModelSets(sets);
  const StepFiveReport report = RunStepFive(sets, {});
  return report.not_written || report.stopped || report.notes.HasFailures() ? report.Message() : "";
}

std::string StepSix() {
  PredictionState state;
  RecordingStatusBoard board;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  return run.Failures().empty() ? "" : run.FailureSummary();
}

// 過去予想成績: the day list and the external index, as the viewer's window loads them.
std::string PastRecords() {
  RecordingStatusBoard board;
  PastDayList list = ListPastDays(2026, board);
  std::vector<keys::DayKey> days;
  for (const PastDay& day : list.days) days.push_back(day.day_key);
  StepNotes notes = std::move(list.notes);
  notes.Append(ExportExternalIndex(days, board, list.unread_days));
  return notes.HasFailures() ? notes.Message() : "";
}

// The road in its order; the steps that stage their outputs come with their staging.
const std::vector<RoadStep>& Road() {
  static const std::vector<RoadStep> road = {{"①", Fetch},          {"②", Structure}, {"④", DayBeforeFix},
                                             {"⑤", StepFive},       {"⑥", StepSix},   {"過去予想成績", PastRecords}};
  return road;
}

// The killed step (by its place on the road, the next one following it) and its staging.
struct KilledStep {
  std::size_t at;
  StepStaging staging;
};
void PrintTo(const KilledStep& killed, std::ostream* os) { *os << killed.staging.mark; }

// Runs `body` in a child process that the fault seam ends at operation `kill_at`.
bool KilledInChild(std::size_t kill_at, const std::function<std::string()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::atomic<std::size_t> count{0};
    SetFileFaultHook([&](FileOp, const fs::path&) {
      if (++count == kill_at) raise(SIGKILL);
      return 0;
    });
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

// The operations of one run of `step` and the one that makes its run count as
// done (the rename of its staging folder).
struct Operations {
  std::size_t total = 0;
  std::size_t commit_point = 0;
};
Operations CountOperations(const RoadStep& step, const StepStaging& staging) {
  Operations operations;
  std::atomic<std::size_t> count{0};
  std::atomic<std::size_t> commit_point{0};
  const std::string commit_name = ".staging-" + std::string(staging.name) + ".commit";
  SetFileFaultHook([&](FileOp op, const fs::path& path) {
    const std::size_t n = ++count;
    if (op == FileOp::kRename && path.filename() == commit_name) commit_point = n;
    return 0;
  });
  const std::string said = step.run();
  SetFileFaultHook({});
  EXPECT_EQ(said, "") << step.name;
  operations.total = count;
  operations.commit_point = commit_point;
  return operations;
}

// The first, the last, the commit point and its neighbours, and a stride over the run.
std::vector<std::size_t> KillPoints(const Operations& ops) {
  std::set<std::size_t> points{1, ops.total};
  for (std::size_t near = ops.commit_point > 2 ? ops.commit_point - 2 : 1; near <= ops.commit_point + 2; ++near)
    if (near >= 1 && near <= ops.total) points.insert(near);
  for (std::size_t i = 1; i < 6; ++i) points.insert(ops.total * i / 6);
  // The files put in place after the commit point.
  for (std::size_t i = 1; i < 3; ++i) points.insert(ops.commit_point + (ops.total - ops.commit_point) * i / 3);
  points.erase(0);
  return {points.begin(), points.end()};
}

// The names of the files where two trees differ, for the failure's text.
std::string Differences(const FileTree& now, const FileTree& expected) {
  std::string text;
  std::size_t shown = 0;
  auto add = [&](const std::string& name, const char* what) {
    if (shown++ < 8) text += "\n  " + name + what;
  };
  for (const auto& [name, bytes] : now) {
    auto other = expected.find(name);
    if (other == expected.end())
      add(name, " (not expected)");
    else if (other->second != bytes)
      add(name, " (other bytes)");
  }
  for (const auto& [name, bytes] : expected)
    if (!now.count(name)) add(name, " (missing)");
  if (shown > 8) text += "\n  ... " + std::to_string(shown) + " in all";
  return text;
}

class KilledStepThenNext : public ::testing::TestWithParam<KilledStep> {
 protected:
  void SetUp() override { InstallMessageBoxes(&boxes); }
  void TearDown() override {
    SetFileFaultHook({});
    InstallMessageBoxes(nullptr);
  }

  // The folder as `tree` holds it, the staging folders of killed runs gone.
  void Restore(const FileTree& tree) {
    std::vector<fs::path> gone;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().starts_with(".staging-")) gone.push_back(entry.path());
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
      if (entry.is_regular_file() && !tree.count(fs::relative(entry.path(), folder.path()).generic_string()))
        gone.push_back(entry.path());
    for (const fs::path& path : gone) fs::remove_all(path);
    const FileTree now = testing::ReadFileTree(folder.path());
    for (const auto& [name, bytes] : tree) {
      auto there = now.find(name);
      if (there == now.end() || there->second != bytes) folder.Write(name, bytes);
    }
  }

  RecordingMessageBoxes boxes;
  testing::TempAppFolder folder;
};

TEST_P(KilledStepThenNext, TheNewStartFinishesOrUndoesTheStepAndTheNextStepReadsOneRun) {
  const KilledStep killed = GetParam();
  const RoadStep& step = Road()[killed.at];
  const RoadStep& next = Road()[killed.at + 1];

  // The week's entries through the whole road: the killed step's earlier run.
  CreateStartupFolders();
  ASSERT_NO_FATAL_FAILURE(testing::WriteDemoWeek(folder, "entries"));
  for (const RoadStep& each : Road()) ASSERT_EQ(each.run(), "") << "entries " << each.name;
  // Its results up to the killed step.
  ASSERT_NO_FATAL_FAILURE(testing::WriteDemoWeek(folder, "results"));
  for (std::size_t i = 0; i < killed.at; ++i) ASSERT_EQ(Road()[i].run(), "") << "results " << Road()[i].name;
  const FileTree base = testing::ReadFileTree(folder.path());

  // What the next step gives after the earlier run (undone) and after a clean run (finished).
  ASSERT_EQ(next.run(), "") << next.name << " after the earlier run";
  const FileTree after_undone = testing::ReadFileTree(folder.path());
  Restore(base);
  ASSERT_EQ(step.run(), "") << step.name;
  ASSERT_EQ(next.run(), "") << next.name << " after a clean run";
  const FileTree after_finished = testing::ReadFileTree(folder.path());
  ASSERT_TRUE(after_undone != after_finished) << "the two runs of " << step.name << " must differ";

  Restore(base);
  const Operations ops = CountOperations(step, killed.staging);
  ASSERT_GT(ops.commit_point, 1u) << step.name << " puts its files in place through its staging";

  for (const std::size_t at : KillPoints(ops)) {
    const std::string trace = std::string(step.name) + " killed at operation " + std::to_string(at) + " of " +
                              std::to_string(ops.total) + " (the run counts as done after operation " +
                              std::to_string(ops.commit_point) + ")";
    Restore(base);
    ASSERT_TRUE(KilledInChild(at, step.run)) << trace;

    // A new start, then the next step.
    StepNotes told;
    SettleInterruptedSteps(folder.path(), told);
    // The seam ends the process before the operation it is asked about.
    const bool past_commit = at > ops.commit_point;
    const std::vector<std::string> expected_told{past_commit ? StepFinishedText(killed.staging)
                                                             : StepUndoneText(killed.staging)};
    // A kill before the staging begins leaves nothing to tell.
    if (!told.Notices().empty() || at > 1) {
      EXPECT_EQ(told.Notices(), expected_told) << trace;
    }
    EXPECT_FALSE(told.HasFailures()) << trace;
    std::cout << "[ kill     ] " << trace << ": " << (told.Notices().empty() ? "(nothing told)" : told.Notices()[0])
              << "\n";

    ASSERT_EQ(next.run(), "") << trace << ", then " << next.name;
    const FileTree now = testing::ReadFileTree(folder.path());
    const FileTree& expected = past_commit ? after_finished : after_undone;
    EXPECT_TRUE(now == expected) << trace << ", then " << next.name << ":" << Differences(now, expected);
  }
}

const KilledStep kKilledSteps[] = {{0, kRaceFetchStaging}, {1, kStructureStaging}, {2, kDayBeforeFixStaging},
                                   {3, kStepFiveStaging},  {4, kPredictionStaging}};

std::string KilledStepName(const ::testing::TestParamInfo<KilledStep>& info) {
  static const char* const kNames[] = {"FetchThenStructure", "StructureThenDayBeforeFix", "DayBeforeFixThenStepFive",
                                       "StepFiveThenStepSix", "StepSixThenPastRecords"};
  return kNames[info.param.at];
}

INSTANTIATE_TEST_SUITE_P(Road, KilledStepThenNext, ::testing::ValuesIn(kKilledSteps), KilledStepName);

}  // namespace
}  // namespace kov
