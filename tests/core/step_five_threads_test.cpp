// Step ⑤ on many threads gives what it gives on the calling thread alone:
// every file, every note in its order, the status texts and both bars' steps,
// in both phases of the small demo week, with a horse whose per-horse file is
// missing (a failure) and one whose last record is older than the one before
// it (a notice).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/id_list_file.h"
#include "demo_week_steps.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "presentation/user_notice.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

struct FiveRun {
  testing::FileTree files;
  std::string message, end_text;
  std::vector<std::string> failures, notices, texts, skipped, dropped;
  std::vector<int> bar3, bar4;
};

// The folder as `before` holds it, nothing else in it.
void PutBack(const testing::TempAppFolder& folder, const testing::FileTree& before) {
  for (const auto& [name, bytes] : testing::ReadFileTree(folder.path()))
    if (!before.count(name)) fs::remove(folder / name);
  for (const auto& [name, bytes] : before) folder.Write(name, bytes);
}

FiveRun RunFive(const testing::TempAppFolder& folder, std::size_t threads) {
  FiveRun run;
  WindowModelSets sets;
  LoadWindowModelSets(sets);
  StepFiveCallbacks cb;
  cb.text3 = [&](const std::string& t) { run.texts.push_back(t); };
  cb.bar3 = [&](int v) { run.bar3.push_back(v); };
  cb.bar4 = [&](int v) { run.bar4.push_back(v); };
  const StepFiveReport report = RunStepFive(sets, cb, threads);
  run.files = testing::ReadFileTree(folder.path());
  run.message = report.Message();
  run.end_text = report.EndText();
  run.failures = report.notes.Failures();
  run.notices = report.notes.Notices();
  run.skipped = report.skipped_ids;
  run.dropped = report.dropped_last_runs;
  return run;
}

TEST(StepFiveThreads, ManyThreadsGiveWhatTheCallingThreadAloneGives) {
  for (const std::string phase : {"entries", "results"}) {
    SCOPED_TRACE(phase);
    testing::TempAppFolder folder;
    RecordingMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    ASSERT_NO_FATAL_FAILURE(testing::PrepareDemoWeek(folder, phase));
    const std::string stale = testing::PlantStaleSecondDelivery(folder);
    const std::vector<std::string> ids = IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat");
    ASSERT_GT(ids.size(), 10u);
    fs::remove(folder / ("UMAGOTOTHISWEEKN/" + ids[ids.size() / 2] + ".dat"));
    const testing::FileTree before = testing::ReadFileTree(folder.path());

    const FiveRun alone = RunFive(folder, 1);
    // The faults are there.
    EXPECT_FALSE(alone.failures.empty());
    EXPECT_FALSE(alone.notices.empty());
    EXPECT_EQ(alone.dropped, std::vector<std::string>{stale});
    EXPECT_GT(alone.bar4.size(), ids.size());
    for (std::size_t threads : {4, 8}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      PutBack(folder, before);
      const FiveRun many = RunFive(folder, threads);
      EXPECT_EQ(many.message, alone.message);
      EXPECT_EQ(many.end_text, alone.end_text);
      EXPECT_EQ(many.failures, alone.failures);
      EXPECT_EQ(many.notices, alone.notices);
      EXPECT_EQ(many.texts, alone.texts);
      EXPECT_EQ(many.skipped, alone.skipped);
      EXPECT_EQ(many.dropped, alone.dropped);
      EXPECT_EQ(many.bar3, alone.bar3);
      EXPECT_EQ(many.bar4, alone.bar4);
      ASSERT_EQ(many.files.size(), alone.files.size());
      for (auto a = alone.files.begin(), b = many.files.begin(); a != alone.files.end(); ++a, ++b) {
        EXPECT_EQ(b->first, a->first);
        EXPECT_TRUE(b->second == a->second) << a->first;
      }
    }
    InstallMessageBoxes(nullptr);
  }
}

}  // namespace
}  // namespace kov
