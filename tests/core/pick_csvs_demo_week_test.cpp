// The demo week driven down the whole road (① ② ④ ⑤ ⑥), first as entries and
// then with its results, as the operator drives it; after each ⑥ the pick
// CSVs, the 単勝 bet lists and the speed exports are read by Python's csv
// module the way the outside programs read them (check_pick_csvs.py).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "demo_week_road.h"
#include "extended/day_before_fix.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// Runs the checker on the folder; its output, empty when all is well.
std::string PythonFaults(const fs::path& folder, const std::string& phase) {
  const fs::path script = fs::path(__FILE__).parent_path().parent_path() / "support" / "check_pick_csvs.py";
  const std::string command = "python3 '" + script.string() + "' '" + folder.string() + "' " + phase + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "python3 could not be started";
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (status != 0 && output.empty()) output = "check_pick_csvs.py failed with status " + std::to_string(status);
  return output;
}

class PickCsvsDemoWeek : public ::testing::Test {
 protected:
  void Road(const std::string& phase) {
    testing::PrepareDemoWeek(folder, phase, "week");
    FixZenjitsuUmagoto();
    FixZenjitsuRace([](int) {});
    WindowModelSets sets;
    LoadWindowModelSets(sets);
    ASSERT_FALSE(RunStepFive(sets, {}).stopped);
    PredictionState state;
    RecordingStatusBoard board;
    PredictionRun run(state, board);
    InstallRaceStages(run, StandardRaceWriters());
    run.Run();
    testing::ExpectNoFailureIn(run.Failures(),
                               {RaceWriterName(kWriteTanfuku1), RaceWriterName(kWriteTanfuku2), RaceWriterName(kWriteTanshoBets),
                                RaceWriterName(kWriteSokudoDay)});
    ASSERT_EQ(state.ResultsConfirmed, phase == "results" ? 1 : 0);
  }

  testing::TempAppFolder folder;
};

TEST_F(PickCsvsDemoWeek, OutsideReadersFindEveryLineWholeInBothPhases) {
  ASSERT_TRUE(CreateStartupFolders().empty());
  for (const std::string phase : {"entries", "results"}) {
    SCOPED_TRACE(phase);
    Road(phase);
    EXPECT_EQ(PythonFaults(folder.path(), phase), "");
  }
}

}  // namespace
}  // namespace kov
