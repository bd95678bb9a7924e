// The prediction run with its races' work done ahead on threads gives what it
// gives on the calling thread alone: every file, every note in its order, and
// the state each race's stages see, in both phases of the small demo week,
// with a runner whose estimate fails (a race the run estimates again in its
// turn) and a race it does not predict.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "common/threads/drop_aside.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "outputs/race_writers.h"
#include "prediction_week.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  testing::FileTree files;
  std::string failures;
  std::string notices;
  std::vector<std::string> outcomes;
  // Per race, what its stages after the standard ones see of the state.
  std::vector<std::string> seen;
};

// What the writers read of the state, as one text.
std::string SeenText(const RaceInHand& race, const PredictionState& s) {
  std::string text = race.key.Text() + race.track_cd + race.entry_count + " " + IntText(s.Tousu) + " " +
                     SingleText(s.RaceSD) + " " + s.RaceSyosai.at(static_cast<std::size_t>(s.RaceIndex))[10] + "|" +
                     s.RaceSyosai.at(static_cast<std::size_t>(s.RaceIndex))[11] + "|";
  for (std::size_t j = 0; j < kFixedHorseSlots; ++j)
    text += s.YosoJuni[j] + s.NyusenJuni[j] + s.TanshoNinki[j] + s.KakuteiJuni[j] + ",";
  for (int j = 1; j <= s.Tousu; ++j) {
    const auto at = static_cast<std::size_t>(j);
    text += s.Bamei[at] + s.SuiteiTime[at] + s.SuiteiAgari[at] + s.JitsuTime[at] + s.Futan[at] + s.SexName[at] +
            SingleText(s.SuiteiJisoku[at]) + s.SortUmaban[at] + SingleText(s.SortSpeed[at]) + ";";
  }
  text += IntText(s.UmarenPointCount) + "/" + IntText(s.SanpukuPointCount) + ":";
  for (int k = 1; k <= s.UmarenPointCount; ++k) text += s.UmarenPoints[k] + s.UmatanPoints[k] + SingleText(s.PairScore[k]);
  for (int k = 1; k <= s.SanpukuPointCount; ++k)
    text += s.SanpukuPoints[k] + s.SantanPoints[k] + SingleText(s.TrioScore[k]);
  return text + "|" + s.KaimeRawLines;
}

RunResult RunWeek(const std::string& phase, std::size_t threads) {
  RunResult result;
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  RecordingLauncher launcher;
  InstallLauncher(&launcher);
  testing::PrepareDemoWeek(folder, phase);
  // This week's runs of the first horse of the week are damaged: its time
  // cannot be formed from its speed. The last horse's extended file cannot be
  // read, so its race is not predicted.
  const std::string se = folder.Read("SETHISWEEKNNEW.dat");
  std::vector<std::string> this_week;
  for (std::size_t at = 0; at + kSeRecordLength <= se.size(); at += kSeRecordLength) {
    SeFields run;
    ParseSE(se.substr(at, kSeRecordLength), run);
    if (run.RaceId16.Year + run.RaceId16.MonthDay >= "20241102" && run.DataKubun == "2")
      this_week.push_back(run.KettoNum);
  }
  EXPECT_GT(this_week.size(), 2u);
  if (this_week.size() <= 2) return result;
  testing::WriteExtendedFiles(folder, [&](const SeFields& run, bool now) {
    return now && run.KettoNum == this_week.front() ? 1e-30f : testing::SpreadSpeed(run, now);
  });
  fs::remove(folder / ("UMAGOTOEXTHISWEEKN/" + this_week.back() + "EX.dat"));
  fs::create_directories(folder / ("UMAGOTOEXTHISWEEKN/" + this_week.back() + "EX.dat"));

  PredictionState state;
  RecordingStatusBoard board;
  PredictionRun run(state, board);
  run.threads = threads;
  InstallRaceStages(run, StandardRaceWriters());
  run.race_stages.push_back(
      {"記録", [&](const RaceInHand& race, PredictionState& s) { result.seen.push_back(SeenText(race, s)); }});
  run.Run();
  result.files = testing::ReadFileTree(folder.path());
  result.failures = run.FailureSummary();
  result.notices = run.NoticeSummary();
  for (const RaceOutcome o : run.RaceOutcomes()) result.outcomes.push_back(IntText(static_cast<int>(o)));
  InstallMessageBoxes(nullptr);
  InstallLauncher(nullptr);
  return result;
}

TEST(PredictionAhead, ThreadsGiveWhatTheCallingThreadAloneGives) {
  for (const std::string phase : {"entries", "results"}) {
    SCOPED_TRACE(phase);
    const RunResult alone = RunWeek(phase, 1);
    const RunResult ahead = RunWeek(phase, 4);
    // The faults are there: a failed estimate, a race not predicted.
    EXPECT_NE(alone.failures.find("推定"), std::string::npos) << alone.failures;
    EXPECT_NE(alone.failures.find("拡大構造体"), std::string::npos) << alone.failures;
    EXPECT_GT(alone.seen.size(), 10u);
    EXPECT_EQ(ahead.failures, alone.failures);
    EXPECT_EQ(ahead.notices, alone.notices);
    EXPECT_EQ(ahead.outcomes, alone.outcomes);
    ASSERT_EQ(ahead.seen.size(), alone.seen.size());
    for (std::size_t i = 0; i < alone.seen.size(); ++i) EXPECT_EQ(ahead.seen[i], alone.seen[i]) << i;
    ASSERT_EQ(ahead.files.size(), alone.files.size());
    for (auto a = alone.files.begin(), b = ahead.files.begin(); a != alone.files.end(); ++a, ++b) {
      EXPECT_EQ(b->first, a->first);
      EXPECT_TRUE(b->second == a->second) << a->first;
    }
  }
}

}  // namespace
}  // namespace kov

namespace kov {
namespace {

// Tells when and on which thread it is freed.
struct Freed {
  Freed(std::atomic<int>& count, std::atomic<int>& on_caller, std::thread::id caller)
      : count(count), on_caller(on_caller), caller(caller) {}
  ~Freed() {
    ++count;
    if (std::this_thread::get_id() == caller) ++on_caller;
  }
  std::atomic<int>& count;
  std::atomic<int>& on_caller;
  std::thread::id caller;
};

TEST(PredictionAhead, WorkDroppedAsideIsFreedOnceEachOffTheCallingThread) {
  for (const bool own_thread : {false, true}) {
    std::atomic<int> count{0}, on_caller{0};
    {
      DropAside<Freed> aside(own_thread);
      for (int i = 0; i < 200; ++i)
        aside.Drop(std::make_unique<Freed>(count, on_caller, std::this_thread::get_id()));
      // Without its thread, each is freed as it is dropped.
      if (!own_thread) {
        EXPECT_EQ(count.load(), 200);
      }
    }
    EXPECT_EQ(count.load(), 200) << own_thread;
    EXPECT_EQ(on_caller.load(), own_thread ? 0 : 200);
  }
}

}  // namespace
}  // namespace kov
