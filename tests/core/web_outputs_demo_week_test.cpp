// The web outputs of the small demo week after the prediction run, before and
// after the results: one page per race, one WordPress text and one printable
// page per course-day, each day's texts holding its races in race-list order.
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "app/startup.h"
#include "common/text/cp932.h"
#include "outputs/race_writers.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "prediction_week.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// The demo's course words are Latin letters alone.
std::string LowerWord(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class WebDemoWeek : public ::testing::TestWithParam<std::string> {
 protected:
  WebDemoWeek() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
  }
  ~WebDemoWeek() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  RecordingStatusBoard board;
  PredictionState state;
};

TEST_P(WebDemoWeek, OnePagePerRaceAndTwoTextsPerCourseDay) {
  testing::PrepareDemoWeek(folder, GetParam());
  testing::WriteExtendedFiles(folder);
  ASSERT_TRUE(CreateStartupFolders().empty());
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  ASSERT_TRUE(run.Failures().empty()) << run.FailureSummary();
  ASSERT_GT(state.RaceCount, 0);

  // The demo code table gives every course its word ("Nakayama" -> "nakayama").
  std::set<std::string> pages;
  std::map<std::string, std::vector<int>> days;  // "<YYYYMMDD>-<word>" -> race numbers in run order
  for (int r = 1; r <= state.RaceCount; ++r) {
    const std::string& key = state.RaceKeys[static_cast<std::size_t>(r)];
    const std::string word = LowerWord(LookupCode(state, "2001", key.substr(8, 2), 6));
    ASSERT_FALSE(word.empty()) << key;
    const int race = std::stoi(key.substr(10, 2));
    pages.insert(key.substr(0, 8) + "_" + word + "_r" + std::to_string(race) + ".txt");
    days[key.substr(0, 8) + "-" + word].push_back(race);
  }
  EXPECT_EQ(pages.size(), static_cast<std::size_t>(state.RaceCount));
  EXPECT_EQ(Names(folder / "quorvel_daxi_yosou"), pages);

  std::set<std::string> day_files;
  for (const auto& [day, races] : days) {
    day_files.insert(day + ".txt");
    day_files.insert(day.substr(0, 8) + "_" + day.substr(9) + "_pdf.txt");
  }
  EXPECT_EQ(Names(folder / "quorvel_daxi_wp"), day_files);

  for (const auto& [day, races] : days) {
    SCOPED_TRACE(day);
    const bool closed = races.size() > 1 && races.back() == 12;
    const std::string wp = DecodeCp932(folder.Read("quorvel_daxi_wp/" + day + ".txt"));
    EXPECT_EQ(Count(wp, "<!-- wp:heading -->"), races.size());
    EXPECT_EQ(Count(wp, "\r\nFinish\r\n"), closed ? 1u : 0u);
    const std::string pdf = folder.Read("quorvel_daxi_wp/" + day.substr(0, 8) + "_" + day.substr(9) + "_pdf.txt");
    EXPECT_EQ(Count(pdf, "<!DOCTYPE html>"), 1u);
    EXPECT_EQ(Count(pdf, "<p class=\"mt5 ml8 lh20\">"), races.size());
    EXPECT_EQ(Count(pdf, "</html>"), closed ? 1u : 0u);
    // Each block's green link is its own race, in run order.
    std::vector<int> green;
    for (std::size_t at = 0; (at = pdf.find("<td class=\"bgnabygreen\">", at)) != std::string::npos; ++at) {
      const std::size_t r = pdf.find("_r", at) + 2;
      green.push_back(std::stoi(pdf.substr(r, pdf.find('.', r) - r)));
    }
    EXPECT_EQ(green, races);
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, WebDemoWeek, ::testing::Values("entries", "results"));

}  // namespace
}  // namespace kov
