// The 単勝 bet list of a race and the day's speed export, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/files/app_folder.h"
#include "common/files/staged_outputs.h"
#include "hand_race.h"
#include "outputs/sokudo_day.h"
#include "outputs/tansho_bets.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::TempAppFolder;

class RaceExports : public ::testing::Test {
 protected:
  RaceExports() {
    CreateStartupFolders();
    codes.rows[0] = {"2001", "07", "中京", "", "中京", "", "Chukyo", ""};
    codes.rows[1] = {"2001", "06", "中山", "", "中/山", "", "", ""};  // an edit that holds a separator
  }

  // Makes race `race_id` (16 characters) with the given ranks and speeds by
  // horse number (element 0 unused) the current race; what the run carries
  // from race to race is kept.
  void Race(const std::string& race_id, const std::vector<int>& ranks, const std::vector<float>& speeds = {}) {
    const int tousu = static_cast<int>(ranks.size()) - 1;
    PredictionState next = testing::MakeRace(tousu);
    race = MakeRaceInHand(keys::RaceId::Checked(race_id), "10", "16", false);
    for (int j = 1; j <= tousu; ++j) next.YosoJuni[static_cast<std::size_t>(j)] = testing::R2(ranks[j]);
    if (!speeds.empty()) next.SuiteiJisoku = speeds;
    next.Codes = codes;
    next.CreatedDayFiles = state.CreatedDayFiles;
    next.TanshoFileKey = state.TanshoFileKey;
    state = std::move(next);
  }

  TempAppFolder folder;
  CodeTable codes;
  PredictionState state;
  RaceInHand race = MakeRaceInHand(keys::RaceId::Checked("2023071607020601"), "10", "16", false);  // the current race
};

TEST_F(RaceExports, TanshoBetListOfTheTwoPicks) {
  // Rank 1 is horse 3 and rank 2 horse 12: horse 03 first.
  Race("2023071607020611", {0, 5, 6, 1, 7, 8, 9, 10, 11, 12, 3, 4, 2});
  WriteTanshoBets(race, state);
  const std::string name = "TANSHO/230716中京11R.csv";
  EXPECT_EQ(folder.Read(name), "20230716,07,11,01,03,100\r\n20230716,07,11,01,12,100\r\n");

  // The same race again writes nothing.
  folder.Write(name, "kept");
  WriteTanshoBets(race, state);
  EXPECT_EQ(folder.Read(name), "kept");

  // One runner: one line. A course without a name leaves nothing between date
  // and race number; an edited name cannot leave the folder.
  Race("2023071699010201", {0, 1});
  WriteTanshoBets(race, state);
  EXPECT_EQ(folder.Read("TANSHO/23071601R.csv"), "20230716,99,01,01,01,100\r\n");
  Race("2023071606010202", {0, 2, 1});
  WriteTanshoBets(race, state);
  EXPECT_EQ(folder.Read("TANSHO/230716中_山02R.csv"), "20230716,06,02,01,02,100\r\n20230716,06,02,01,01,100\r\n");
}

TEST_F(RaceExports, SpeedIsTheSingleProductCutDown) {
  EXPECT_EQ(SpeedPerHour(61.2345f), 61234);
  EXPECT_EQ(SpeedPerHour(60.001f), 60001);
  EXPECT_EQ(std::floor(static_cast<double>(60.001f) * 1000.0), 60000.0) << "double arithmetic would lose one";
  EXPECT_EQ(SpeedPerHour(55.5f), 55500);
  EXPECT_EQ(SpeedPerHour(0.0f), 0);
  EXPECT_THROW(SpeedPerHour(std::nanf("")), std::invalid_argument);
  EXPECT_EQ(SokudoLine("2023071607020601", {0.0f, 60.0f, 61.0f}, {0, 18, 1}),
            "2023071607020601,60000,18,61000,01\r\n");
  EXPECT_EQ(SokudoLine("2023071607020601", {0.0f}, {0}), "");
}

TEST_F(RaceExports, SpeedExportOneFilePerDateAcrossCourses) {
  Race("2023071607020601", {0, 1, 2, 3}, {0.0f, 61.2345f, 60.001f, 55.5f});
  WriteSokudoDay(race, state);
  Race("2023071606010201", {0});  // no runners: no line, nothing to glue the next one onto
  WriteSokudoDay(race, state);
  Race("2023071606010202", {0, 1}, {0.0f, 58.0f});
  WriteSokudoDay(race, state);
  Race("2023071707020701", {0, 2, 1}, {0.0f, 57.25f, 59.0f});
  WriteSokudoDay(race, state);
  // Back to the earlier date: its file is continued, not begun anew; the same
  // race written twice has two lines.
  Race("2023071607020601", {0, 1, 2, 3}, {0.0f, 61.2345f, 60.001f, 55.5f});
  WriteSokudoDay(race, state);

  const std::string first = "2023071607020601,61234,01,60001,02,55500,03\r\n";
  EXPECT_EQ(folder.Read("SOKUDO/HR20230716.csv"), first + "2023071606010202,58000,01\r\n" + first);
  EXPECT_EQ(folder.Read("SOKUDO/HR20230717.csv"), "2023071707020701,57250,02,59000,01\r\n");
}

TEST_F(RaceExports, AFileOfAnEarlierRunIsReplacedByTheFirstRaceOfItsDate) {
  folder.Write("SOKUDO/HR20230716.csv", "2023071601010101,1,01\r\n");
  Race("2023071607020601", {0, 1}, {0.0f, 50.0f});
  WriteSokudoDay(race, state);
  EXPECT_EQ(folder.Read("SOKUDO/HR20230716.csv"), "2023071607020601,50000,01\r\n");
}

// A race the run does not predict keeps the line the date's file held for it
// before the run, in the place a full run gives it among the lines of the
// races predicted. The run stages its files, so the file in place is the
// previous run's until the end.
TEST_F(RaceExports, ARaceNotPredictedKeepsItsPreviousLineInItsPlace) {
  const std::string kept_first = "2023071606010201,1,01\r\n", kept_last = "2023071606010209,9,01\r\n";
  folder.Write("SOKUDO/HR20230716.csv", "2023071607020601,2,01\r\n" + kept_first + kept_last +
                                            "2023071606010203,4,01");  // its last line cut short
  folder.Write("SOKUDO/HR20230717.csv", "2023071707020701,5,01\r\n");
  {
    StagedOutputs staging(AppFolderRoot(), "prediction");
    // The date's first race not predicted: its line begins the file of this run.
    Race("2023071606010201", {0, 1});
    KeepSokudoDayLine(race, state);
    Race("2023071607020601", {0, 1}, {0.0f, 50.0f});
    WriteSokudoDay(race, state);
    // A race whose previous line was cut short, or that had none, adds none.
    Race("2023071606010203", {0, 1});
    KeepSokudoDayLine(race, state);
    Race("2023071606010204", {0, 1});
    KeepSokudoDayLine(race, state);
    Race("2023071606010209", {0, 1});
    KeepSokudoDayLine(race, state);
    // A date none of whose races is predicted keeps its lines; one without a file gets none.
    Race("2023071707020701", {0, 1});
    KeepSokudoDayLine(race, state);
    Race("2023071807020701", {0, 1});
    KeepSokudoDayLine(race, state);
    ASSERT_TRUE(staging.Commit().committed);
  }
  EXPECT_EQ(folder.Read("SOKUDO/HR20230716.csv"), kept_first + "2023071607020601,50000,01\r\n" + kept_last);
  EXPECT_EQ(folder.Read("SOKUDO/HR20230717.csv"), "2023071707020701,5,01\r\n");
  EXPECT_FALSE(folder.Exists("SOKUDO/HR20230718.csv"));
}

TEST_F(RaceExports, TheLineOfARaceIsAWholeLineThatStartsWithItsId) {
  const std::string file = "20230716060102011,1,01\r\n2023071606010201,2,01\n2023071606010201,3,01\r\n";
  EXPECT_EQ(SokudoLineOf(file, "2023071606010201"), "2023071606010201,3,01\r\n");
  EXPECT_EQ(SokudoLineOf("2023071606010201,3,01", "2023071606010201"), "");
  EXPECT_EQ(SokudoLineOf("", "2023071606010201"), "");
}

}  // namespace
}  // namespace kov
