// The race-card files of the small demo week after the prediction run, before
// and after the results: one file per course-day, its start lines, one block
// per race in race-list order, the horse lines' cell counts, and in results
// mode the payout and hit lines between the bet lines and the horse lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/text/cp932.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "prediction_week.h"
#include "demo_week_road.h"
#include "test_folder.h"
#include "outputs/race_writers.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// Cells of a line whose cells are all quoted texts or missing.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t i = 0;
  while (i <= line.size()) {
    if (i < line.size() && line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      cells.push_back(line.substr(i + 1, close - i - 1));
      i = close + 2;
    } else {
      cells.push_back("<none>");
      i = line.find(',', i);
      if (i == std::string::npos) break;
      ++i;
    }
  }
  return cells;
}

std::string Code(const std::string& line) { return Cells(line).front(); }

class RaceCardDemoWeek : public ::testing::TestWithParam<std::string> {
 protected:
  RaceCardDemoWeek() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
  }
  ~RaceCardDemoWeek() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  RecordingStatusBoard board;
  PredictionState state;
};

TEST_P(RaceCardDemoWeek, OneFilePerDayOneBlockPerRace) {
  const bool results = GetParam() == "results";
  testing::PrepareDemoWeek(folder, GetParam());
  testing::WriteExtendedFiles(folder);
  ASSERT_TRUE(CreateStartupFolders().empty());
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  ASSERT_TRUE(run.Failures().empty()) << run.FailureSummary();
  ASSERT_EQ(state.ResultsConfirmed, results ? 1 : 0);

  // The day files, by the first ten characters of their day key (date and course).
  std::map<std::string, std::vector<std::string>> days;
  const std::string suffix = results ? "mmkRCM.txt" : "mmk.txt";
  for (const auto& entry : fs::directory_iterator(folder / "SHUTSUBAHYO")) {
    const std::string name = entry.path().filename().string();
    ASSERT_EQ(name.size(), 14 + suffix.size()) << name;
    ASSERT_EQ(name.substr(14), suffix);
    auto lines = testing::Cp932CrLfLines(folder, "SHUTSUBAHYO/" + name);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\"DY\",\"1\",\"" + name.substr(0, 8) + "\"");
    EXPECT_EQ(Code(lines[1]), "PL");
    ASSERT_EQ(days.count(name.substr(0, 10)), 0u) << "one file per course-day";
    days[name.substr(0, 10)] = std::move(lines);
  }

  // Each race's block, in race-list order within its day's file.
  std::map<std::string, std::size_t> at;  // next line of each file
  for (auto& [day, lines] : days) at[day] = 2;
  int hit_blocks = 0;
  for (int r = 1; r <= state.RaceCount; ++r) {
    const std::string& key = state.RaceKeys[r];
    SCOPED_TRACE(key);
    ASSERT_EQ(days.count(key.substr(0, 10)), 1u);
    const auto& lines = days[key.substr(0, 10)];
    std::size_t& i = at[key.substr(0, 10)];
    ASSERT_LT(i, lines.size());
    auto rc = Cells(lines[i++]);
    ASSERT_EQ(rc[0], "RC");
    EXPECT_EQ(rc.size(), results ? 13u : 12u);
    EXPECT_EQ(rc[3], key.substr(10, 2));
    for (const char* k : {"K1", "K2", "K3"}) {
      auto cells = Cells(lines[i++]);
      EXPECT_EQ(cells[0], k);
      EXPECT_EQ(cells.size(), 8u);
    }
    bool hits = false;
    while (i < lines.size() && Code(lines[i]) != "HS") {
      const std::string code = Code(lines[i]);
      EXPECT_TRUE(results) << "no payout lines before the results";
      EXPECT_TRUE(code == "KK" || code == "KS" || code == "AT" || code == "CM") << code;
      if (code == "KK") {
        EXPECT_EQ(Cells(lines[i]).size(), 32u);
      }
      if (code == "KS") {
        EXPECT_EQ(Cells(lines[i]).size(), 20u);
      }
      hits = true;
      ++i;
    }
    hit_blocks += hits;
    int horses = 0;
    while (i < lines.size() && Code(lines[i]) == "HS") {
      auto cells = Cells(lines[i++]);
      EXPECT_EQ(cells.size(), results ? 19u : 16u);
      EXPECT_EQ(cells[1], std::to_string(++horses));
    }
    EXPECT_GT(horses, 0);
    for (const char* s : {"S1", "S2", "S3"}) {
      ASSERT_LT(i, lines.size());
      auto cells = Cells(lines[i++]);
      EXPECT_EQ(cells[0], s);
      EXPECT_EQ(cells.size(), 9u);
    }
  }
  for (auto& [day, lines] : days) EXPECT_EQ(at[day], lines.size()) << day << ": nothing after the last block";
  if (results) {
    EXPECT_EQ(hit_blocks, state.RaceCount) << "every race has its payouts";
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, RaceCardDemoWeek, ::testing::Values("entries", "results"));

}  // namespace
}  // namespace kov
