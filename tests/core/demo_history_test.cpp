// The demo history: kovalta-demo --past-weeks runs earlier weeks through the
// program's own road, so that the past-record list finds their days; after ⑥
// in the results phase of the demo week its days are listed too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "demo_week_road.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "test_folder.h"
#include "viewers/big_payout_list.h"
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

// The demo pads its Japanese text fields with full-width blanks as the data
// service does, so a race without a name (every race but 9R to 11R, and the
// first day's hurdle race at 4R) reads as one: the race card leaves its name
// cell empty before the race type and condition, the result file names it by
// type and condition joined, and so does 万馬券リスト over the past weeks the
// run command writes.
TEST(DemoHistory, UnnamedRacesAreNamedByTheirTypeAndCondition) {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  TempAppFolder folder;
  const std::string demo = "'" + testing::DemoProgram() + "' --scale test --past-weeks 1 '" +
                           folder.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(demo.c_str()), 0);
  const std::set<std::string> unnamed_races{"1R", "2R", "3R", "5R", "6R", "7R", "8R", "12R"};
  auto blank = [](std::string text) {
    for (const std::string& b : {std::string(" "), std::string("\u3000")})
      for (std::size_t at; (at = text.find(b)) != std::string::npos;) text.erase(at, b.size());
    return text.empty();
  };

  RecordingStatusBoard board;
  const BigPayoutList list = BuildBigPayoutList(2026, board);
  ASSERT_GT(list.cells.Rows(), 1);
  int unnamed_rows = 0;
  for (int r = 1; r < list.cells.Rows(); ++r) {
    const std::string& name = list.cells.Text(r, 7);  // レース名
    EXPECT_FALSE(blank(name)) << "row " << r << ": \"" << name << "\"";
    const std::string& number = list.cells.Text(r, 6);  // "01R"
    if (!unnamed_races.count(number.substr(number[0] == '0' ? 1 : 0))) continue;
    EXPECT_EQ(name, list.cells.Text(r, 13)) << "row " << r << ": the race's type and condition";
    ++unnamed_rows;
  }
  EXPECT_GT(unnamed_rows, 0);

  // This week's race cards and result files after the results.
  testing::PrepareDemoWeek(folder, "results");
  auto sets = std::make_unique<WindowModelSets>();
  ASSERT_TRUE(LoadWindowModelSets(*sets).complete());
  ASSERT_FALSE(RunStepFive(*sets, {}).stopped);
  PredictionState state;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  auto rc_cells = [](const std::string& line) {
    std::vector<std::string> cells;
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t close = line.find('"', at + 1);
      cells.push_back(DecodeCp932(line.substr(at + 1, close - at - 1)));
      at = close + 2;
    }
    return cells;
  };
  std::map<std::string, std::vector<std::string>> card;  // by day key and race number
  int checked = 0;
  for (const std::string& day : testing::FilesEndingWith(folder / "SHUTSUBAHYO", "mmkRCM.txt")) {
    for (const std::string& line : testing::Cp932CrLfLines(folder, "SHUTSUBAHYO/" + day + "mmkRCM.txt")) {
      if (line.rfind("\"RC\",", 0) != 0) continue;
      const auto cells = rc_cells(line);
      card[day + cells[1]] = cells;
      if (!unnamed_races.count(cells[1] + "R")) continue;
      EXPECT_EQ(cells[4], "") << line;
      EXPECT_FALSE(blank(cells[5]) || blank(cells[6])) << line;
    }
    for (const std::string& line : testing::Cp932CrLfLines(folder, "TEKICHU/" + day + "lupRCM.txt")) {
      if (line.rfind("\"RC\",", 0) != 0) continue;
      const auto cells = rc_cells(line);
      ASSERT_EQ(card.count(day + cells[1]), 1u) << line;
      const auto& on_card = card[day + cells[1]];
      const std::string type_and_condition = on_card[5] + on_card[6];
      EXPECT_EQ(cells[6], type_and_condition) << line;
      EXPECT_EQ(cells[5], on_card[4].empty() ? type_and_condition : on_card[4]) << line;
      checked += unnamed_races.count(cells[1] + "R") > 0;
    }
  }
  EXPECT_GT(checked, 0);
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
