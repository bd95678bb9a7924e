// The full demo week holds a horse whose past run was delivered again after
// its entry for this week, so its per-horse file ends with the entry (a later
// race) behind a record created later. Down the road (① ② ⑤ ⑥) the entry is
// this week's run: the extended file keeps it, nothing is told, and the race
// card, the race's page and the race display show this week's bracket and
// number for the horse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/files/id_list_file.h"
#include "common/text/cp932.h"
#include "demo_week_road.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_display_detail.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSe = 555, kExt = 2607;

// Cells of a record-code line whose cells are quoted texts.
std::vector<std::string> QuotedCells(const std::string& line) {
  std::vector<std::string> cells;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t close = line.find('"', at + 1);
    cells.push_back(line.substr(at + 1, close - at - 1));
    at = close + 2;
  }
  return cells;
}

class ThisWeekEntryDemoWeek : public ::testing::Test {
 protected:
  ThisWeekEntryDemoWeek() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
  }
  ~ThisWeekEntryDemoWeek() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
};

TEST_F(ThisWeekEntryDemoWeek, AnEntryBehindARedeliveredPastRunIsThisWeeksRun) {
  ASSERT_TRUE(CreateStartupFolders().empty());
  testing::PrepareDemoWeek(folder, "entries", "week");

  // The horse: its last record was created before the one before it.
  std::string id, entry;
  int found = 0;
  for (const std::string& candidate : IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat")) {
    const auto runs = testing::ImagesIn(folder, "UMAGOTOTHISWEEKN/" + candidate + ".dat", kSe);
    const std::size_t m = runs.size();
    if (m > 1 && runs[m - 1].substr(3, 8) < runs[m - 2].substr(3, 8)) {
      id = candidate, entry = runs[m - 1], ++found;
      EXPECT_GT(runs[m - 1].substr(11, 8), runs[m - 2].substr(11, 8)) << "a later race";
    }
  }
  ASSERT_EQ(found, 1);
  const std::string day_key = entry.substr(11, 14), race_key = entry.substr(11, 10) + entry.substr(25, 2);
  const std::string wakuban = entry.substr(27, 1), umaban = entry.substr(28, 2);
  const std::string name9 = Cp932LeftChars(entry.substr(40, 36), 9);
  // The demo puts it at the first race of the first course of the first day, horse 7.
  EXPECT_EQ(race_key.substr(10), "01");
  EXPECT_EQ(umaban, "07");

  WindowModelSets sets;
  LoadWindowModelSets(sets);
  const StepFiveReport five = RunStepFive(sets, {});
  EXPECT_TRUE(five.dropped_last_runs.empty()) << five.Message();
  EXPECT_TRUE(five.notes.Notices().empty()) << five.Message();
  const auto extended = testing::ImagesIn(folder, "UMAGOTOEXTHISWEEKN/" + id + "EX.dat", kExt);
  ASSERT_FALSE(extended.empty());
  EXPECT_EQ(extended.back().substr(0, 40), entry.substr(0, 40)) << "the extended file ends with this week's entry";

  PredictionState state;
  RecordingStatusBoard board;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  EXPECT_TRUE(run.Failures().empty()) << run.FailureSummary();
  for (const StepNote& note : run.Notices())
    EXPECT_FALSE(note.race && note.race->id.Key().Text() == race_key) << note.text;

  // The race card: the race's block holds the horse's line with this week's
  // bracket and number (a blank before a one-digit number) and its name.
  const auto lines = testing::Cp932CrLfLines(folder, "SHUTSUBAHYO/" + day_key + "mmk.txt");
  bool in_race = false, card_line = false;
  for (const std::string& line : lines) {
    const auto cells = QuotedCells(line);
    if (cells[0] == "RC") in_race = cells[3] == race_key.substr(10);
    if (!in_race || cells[0] != "HS" || cells[3] != (umaban[0] == '0' ? " " + umaban.substr(1) : umaban)) continue;
    EXPECT_EQ(cells[2], wakuban) << line;
    EXPECT_EQ(cells[7], name9) << line;
    card_line = true;
  }
  EXPECT_TRUE(card_line) << "no race-card line of horse " << umaban;

  // The race's page: the row of the horse number shows the bracket and the name.
  const std::string number = std::to_string(std::stoi(umaban));
  bool page_row = false;
  for (const auto& file : fs::directory_iterator(folder / "quorvel_daxi_yosou")) {
    const std::string page = file.path().filename().string();
    const std::string tail = "_r" + std::to_string(std::stoi(race_key.substr(10))) + ".txt";
    if (page.rfind(race_key.substr(0, 8) + "_", 0) != 0 || !page.ends_with(tail)) continue;
    const auto rows = testing::CrLfLines(folder.Read("quorvel_daxi_yosou/" + page));
    for (std::size_t i = 1; i + 2 < rows.size(); ++i) {
      if (rows[i] != "   <td>" + number + "</td>" || rows[i + 2].find(DecodeCp932(name9)) == std::string::npos) continue;
      EXPECT_NE(rows[i - 1].find("<b>" + wakuban + "</b>"), std::string::npos) << rows[i - 1];
      page_row = true;
    }
  }
  EXPECT_TRUE(page_row) << "no page row of horse " << number;

  // The race display: the row of the horse number.
  DetailGrids grids;
  const DetailReport shown = ShowRaceDetail(grids, state, race_key);
  EXPECT_FALSE(shown.runner_file_missing || shown.sort_file_missing);
  EXPECT_TRUE(shown.notes.Failures().empty()) << shown.notes.Message();
  const int row = std::stoi(umaban);
  EXPECT_EQ(grids.grid1.Text(row, 0), wakuban + "    " + umaban);
  EXPECT_EQ(grids.grid1.Text(row, 6).rfind(DecodeCp932(name9), 0), 0u) << grids.grid1.Text(row, 6);
  EXPECT_EQ(grids.grid1.Text(row, 1), entry.substr(332, 2)) << "this week's finish: none yet";
}

}  // namespace
}  // namespace kov
