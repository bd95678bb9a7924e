// The short-text files of a demo week predicted before and after its results:
// one file per course-day in CP932 with CR LF, and, race by race, the same
// hits as the result file (number, label, combination, payout) and the same
// runner and payout lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "demo_week_road.h"

namespace kov {
namespace {

using testing::TempAppFolder;

using testing::Cells;

// The lines of one race's block by code, keyed by its two-digit race number.
struct RaceBlock {
  std::vector<std::vector<std::string>> hits;  // AT lines without their bet cell
  std::vector<std::string> bets;               // the AT lines' bet cells
  std::vector<std::string> horses;             // HS lines
  std::vector<std::string> payouts;            // KK and KS lines
};
std::map<std::string, RaceBlock> Blocks(const std::vector<std::string>& lines) {
  std::map<std::string, RaceBlock> blocks;
  RaceBlock* race = nullptr;
  for (const std::string& line : lines) {
    std::vector<std::string> cells = Cells(line);
    if (cells[0] == "RC") race = &blocks[cells.at(3)];
    if (race == nullptr) continue;
    if (cells[0] == "AT") {
      race->bets.push_back(cells.at(2));
      cells.erase(cells.begin() + 2);
      race->hits.push_back(cells);
    }
    if (cells[0] == "HS") race->horses.push_back(line);
    if (cells[0] == "KK" || cells[0] == "KS") race->payouts.push_back(line);
  }
  return blocks;
}

class TwiDemoWeek : public ::testing::Test {
 protected:
  void Predict(const std::string& phase) {
    testing::ExpectNoFailureIn(testing::PredictDemoWeek(folder, phase, state, board), {RaceWriterName(kWriteTwiFile)});
  }
  // Course-day keys of the files in TEKICHU whose names end with `tail`.
  std::set<std::string> DaysWith(const std::string& tail) const {
    return testing::FilesEndingWith(folder / "TEKICHU", tail);
  }
  // Reads a short-text file, checking that it is CP932 throughout and that
  // every line ends with CR LF.
  std::vector<std::string> ShortTextLines(const std::string& name) const {
    return testing::Cp932CrLfLines(folder, "TEKICHU/" + name);
  }

  TempAppFolder folder;
  PredictionState state;
  RecordingStatusBoard board;
};

TEST_F(TwiDemoWeek, ResultsWeekHitsAndLinesAgreeWithTheResultFile) {
  Predict("results");
  ASSERT_EQ(state.ResultsConfirmed, 1);
  const std::set<std::string> days = DaysWith("lupRCM.txt");
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(DaysWith("twiRCM.txt"), days);
  EXPECT_TRUE(DaysWith("twi.txt").empty());

  std::size_t races = 0, hits = 0;
  for (const std::string& day : days) {
    SCOPED_TRACE(day);
    const auto lup = Blocks(testing::CrLfLines(folder.Read("TEKICHU/" + day + "lupRCM.txt")));
    const auto twi = Blocks(ShortTextLines(day + "twiRCM.txt"));
    ASSERT_EQ(twi.size(), lup.size());
    for (const auto& [race_num, lup_race] : lup) {
      SCOPED_TRACE(race_num);
      ASSERT_TRUE(twi.count(race_num));
      const RaceBlock& twi_race = twi.at(race_num);
      EXPECT_EQ(twi_race.hits, lup_race.hits);
      EXPECT_EQ(twi_race.horses, lup_race.horses);
      EXPECT_EQ(twi_race.payouts, lup_race.payouts);
      // The result file's bet code against the short-text file's bet name.
      ASSERT_EQ(twi_race.bets.size(), lup_race.bets.size());
      for (std::size_t i = 0; i < lup_race.bets.size(); ++i) {
        const std::string& code = lup_race.bets[i];
        const std::string name = DecodeCp932(twi_race.bets[i]);
        if (code == "1") { EXPECT_EQ(name, "馬連"); }
        if (code == "6") { EXPECT_EQ(name, "3連複"); }
        if (code == "7") { EXPECT_EQ(name, "3連単"); }
        if (name == "ワイド") { EXPECT_TRUE(code >= "2" && code.size() == 1); }
        if (name == "馬単") { EXPECT_EQ(code, "5"); }
      }
      hits += lup_race.hits.size();
      ++races;
    }
  }
  EXPECT_EQ(races, static_cast<std::size_t>(state.RaceCount));
  EXPECT_GT(hits, 0u);
}

TEST_F(TwiDemoWeek, EntriesWeekHasOneFilePerCourseDayWithoutResults) {
  Predict("entries");
  ASSERT_EQ(state.ResultsConfirmed, 0);
  const std::set<std::string> days = DaysWith("lup.txt");
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(DaysWith("twi.txt"), days);
  EXPECT_TRUE(DaysWith("twiRCM.txt").empty());
  std::size_t races = 0;
  for (const std::string& day : days) {
    for (const std::string& line : ShortTextLines(day + "twi.txt")) {
      const std::string code = Cells(line)[0];
      EXPECT_TRUE(code == "DY" || code == "PL" || code == "RC" || code == "RR" || code == "HS") << line;
      if (code == "RR") { EXPECT_EQ(Cells(line).size(), 13u); }
      if (code == "HS") { EXPECT_EQ(Cells(line).size(), 13u); }
      if (code == "RC") ++races;
    }
  }
  EXPECT_EQ(races, static_cast<std::size_t>(state.RaceCount));
}

}  // namespace
}  // namespace kov
