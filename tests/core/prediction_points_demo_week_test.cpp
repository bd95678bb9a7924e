// The prediction run over the small demo week, entries and results, with
// extended files of chosen speeds: every race gets its sort files, point sort
// files, raw score file and bet CSVs, and the results give each course-day its
// two totals files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "prediction/kaime_csv.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "demo_week_road.h"
#include "prediction_week.h"
#include "test_folder.h"
#include "outputs/race_writers.h"

namespace kov {
namespace {

std::size_t LineCount(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
  return n;
}

// The scores (last cell) of a point sort file, in file order.
std::vector<double> Scores(const std::string& text) {
  std::vector<double> scores;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = text.substr(start, end - start);
    scores.push_back(std::stod(line.substr(line.rfind(',') + 1)));
  }
  return scores;
}

class PredictionPointsDemoWeek : public ::testing::TestWithParam<const char*> {
 protected:
  PredictionPointsDemoWeek() { InstallMessageBoxes(&boxes_); }
  ~PredictionPointsDemoWeek() override { InstallMessageBoxes(nullptr); }

  testing::TempAppFolder folder_;
  RecordingMessageBoxes boxes_;
};

TEST_P(PredictionPointsDemoWeek, EveryRaceHasItsFiles) {
  const bool results = std::string(GetParam()) == "results";
  testing::PrepareDemoWeek(folder_, GetParam());
  testing::WriteExtendedFiles(folder_);
  ASSERT_TRUE(CreateStartupFolders().empty());

  PredictionState state;
  RecordingStatusBoard board;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  testing::ExpectNoFailureIn(run.Failures(), {kPointsStageName, kTotalsStageName});
  ASSERT_GT(state.RaceCount, 20);
  EXPECT_EQ(state.ResultsConfirmed, results ? 1 : 0);

  std::set<std::string> day_keys;
  std::size_t runners_seen = 0;
  for (int r = 1; r <= state.RaceCount; ++r) {
    const std::string key = state.RaceKeys[r];
    SCOPED_TRACE(key);
    const std::size_t n = std::filesystem::file_size(folder_ / ("RACE/" + key + ".dat")) / 24024;
    runners_seen += n;
    const std::size_t pairs = n * (n - 1) / 2, trios = n * (n - 1) * (n - 2) / 6;
    const std::string kaime = "KAIME/" + key;
    EXPECT_EQ(LineCount(folder_.Read(kaime + "SORT.dat")), n);
    EXPECT_EQ(LineCount(folder_.Read(kaime + "LUPSORT.dat")), n);
    EXPECT_EQ(LineCount(folder_.Read(kaime + ".dat")), n + pairs + trios);
    for (const char* suffix : {"UMARENSORT.dat", "UMATANSORT.dat", "SANRENSORT.dat", "SANRENTANSORT.dat"}) {
      const std::vector<double> scores = Scores(folder_.Read(kaime + suffix));
      EXPECT_EQ(scores.size(), std::string(suffix).rfind("SANREN", 0) == 0 ? trios : pairs) << suffix;
      for (std::size_t k = 1; k < scores.size(); ++k) EXPECT_GE(scores[k - 1], scores[k]) << suffix;
    }
    const std::size_t lines[] = {std::min<std::size_t>(7, pairs), std::min<std::size_t>(3, pairs),
                                 2 * std::min<std::size_t>(7, pairs), std::min<std::size_t>(10, trios),
                                 6 * std::min<std::size_t>(10, trios)};
    int i = 0;
    for (BetCsvKind kind : {BetCsvKind::kUmaren, BetCsvKind::kWide, BetCsvKind::kUmatan, BetCsvKind::kSanrenpuku,
                            BetCsvKind::kSanrentan}) {
      const std::string csv = BetCsvPath(RuleOf(kind).folder, key, state.Codes);
      ASSERT_TRUE(folder_.Exists(csv)) << csv;
      EXPECT_EQ(LineCount(folder_.Read(csv)), lines[i++]) << csv;
    }
    // Course-day key: year, month-day and course of the race key, then the
    // meeting and day of its race id in the race-id list.
    day_keys.insert(key.substr(0, 10));
  }
  EXPECT_GT(runners_seen, 0u);

  // Totals files: one pair per course-day in results mode, none before.
  std::size_t kaiteki = 0, kaiteki_pc = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "TEKICHU")) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 14 + 11 && name.substr(14) == "kaiteki.txt") ++kaiteki;
    if (name.size() == 14 + 13 && name.substr(14) == "kaitekiPC.txt") ++kaiteki_pc;
  }
  EXPECT_EQ(kaiteki, results ? day_keys.size() : 0u);
  EXPECT_EQ(kaiteki_pc, results ? day_keys.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Phases, PredictionPointsDemoWeek, ::testing::Values("entries", "results"));

}  // namespace
}  // namespace kov
