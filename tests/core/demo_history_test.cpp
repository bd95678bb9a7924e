// The demo history: kovalta-demo --past-weeks runs earlier weeks through the
// program's own road, so that the past-record list finds their days; after ⑥
// in the results phase of the demo week its days are listed too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demo_week_steps.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "test_folder.h"
#include "viewers/past_day_list.h"

namespace kov {
namespace {

using testing::TempAppFolder;

std::vector<std::string> Keys(const PastDayList& list) {
  std::vector<std::string> keys;
  for (const PastDay& day : list.days) keys.push_back(day.day_key.Text());
  return keys;
}

TEST(DemoHistory, PastWeeksAreRunThroughTheRoadAndListed) {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  TempAppFolder folder;
  const std::string demo = "'" + testing::DemoProgram() + "' --scale test --past-weeks 1 '" +
                           folder.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(demo.c_str()), 0);
  EXPECT_FALSE(folder.Exists(".demo-past-week")) << "the scratch folder is gone";
  EXPECT_FALSE(folder.Exists("RATHISWEEKN.dat")) << "the week's own road has not begun";

  // The week before: Saturday 26 and Sunday 27 October 2024 on the courses of
  // that weekend's past races (東京 3回, 京都 4回), meeting days 7 and 8.
  RecordingStatusBoard board;
  const std::vector<std::string> past{"20241027050308", "20241027080408", "20241026050307", "20241026080407"};
  EXPECT_EQ(Keys(ListPastDays(2026, board)), past);
  EXPECT_TRUE(folder.Exists("TEKICHU/20241026050307lupRCM.txt"));
  EXPECT_TRUE(folder.Exists("TEKICHU/20241026050307kaiteki.txt"));

  // The demo week's results through ① ② ⑤ ⑥: its days come first.
  testing::PrepareDemoWeek(folder, "results");
  auto sets = std::make_unique<WindowModelSets>();
  ASSERT_TRUE(LoadWindowModelSets(*sets).complete());
  ASSERT_FALSE(RunStepFive(*sets, {}).stopped);
  PredictionState state;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  const std::vector<std::string> keys = Keys(ListPastDays(2026, board));
  ASSERT_EQ(keys.size(), 8u);
  EXPECT_EQ(keys[0].substr(0, 8), "20241103");
  EXPECT_EQ(keys[3].substr(0, 8), "20241102");
  EXPECT_EQ(std::vector<std::string>(keys.begin() + 4, keys.end()), past);
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
