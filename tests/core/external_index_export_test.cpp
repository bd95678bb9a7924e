// The external index that the past-record window rebuilds from the listed
// days' result files: golden bytes of SOKUDO/RACEID.txt and the HR files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"
#include "viewers/external_index_export.h"

namespace kov {
namespace {

using testing::TempAppFolder;

// Lines of a results-mode result file as the prediction run writes them (UTF-8 here).
std::string RaceLine(const std::string& number, const std::string& distance) {
  return "\"RC\",\"" + std::to_string(std::stoi(number)) + "\",\"1000\",\"" + number +
         "\",\"\",\"テスト特別\",\"サラ系３歳以上１勝クラス\",\"一般\",\"芝\",\"" + distance + "\",\"51\",\"晴良\"\r\n"
         "\"RR\",\"n\",\"w\",\"馬\",\"予\",\"人\",\"入\",\"性\",\"齢\",\"馬名\",\"負担\",\"騎手名\",\"調教師名\","
         "\"推定タイム\",\"実タイム\",\"推定上3F\",\"実上3F\"\r\n";
}
std::string HorseLine(int order, const std::string& umaban, const std::string& rank, const std::string& time) {
  return "\"HS\",\"" + std::to_string(order) + "\",\"1\",\"" + umaban + "\",\"" + rank +
         "\",\" 3\",\" 2\",\"牝\",\" 3\",\"テストホース\",\"55.0\",\"騎手\",\"調教\",\"" + time +
         "\",\"1.35.4 \",\"34.50\",\"34.9 \"\r\n";
}
const std::string kAfterHorses =
    "\"Q1\",\" 1\",\" 2\"\r\n\"ATQ1\",\"**\"\r\n\"AT\",\"1\",\"1\",\"本線1点目 的中\",\" 1- 2\",\"1230\"\r\n"
    "\"KK\",\"1\",\" 1\",\"230\",\"\",\"\"\r\n\"KS\",\"1\",\" 1→ 2\",\"3330\"\r\n";

class ExternalIndexTest : public ::testing::Test {
 protected:
  void WriteLup(const std::string& key, const std::string& text) {
    folder.Write("TEKICHU/" + key + "lupRCM.txt", EncodeCp932("\"DY\",\"1\",\"" + key.substr(0, 8) + "\"\r\n" + text));
  }
  TempAppFolder folder;
  RecordingStatusBoard board;
};

TEST(SokudoPiece, MetresPerHourFromTheSecondsInSinglePrecision) {
  struct Case {
    std::optional<int16_t> distance;
    std::string rank, time;
    std::optional<std::string> piece;
  };
  const Case cases[] = {
      {1600, " 1", "1.35.00", "60631,01"},    // 5,760,000 / 95 = 60,631.58
      {1600, "12", "1.36.00", "60000,12"},    // 96 s
      {1600, " 3", "1.35.55", "60282,03"},    // 95.55 held as a single: 60,282.57
      {1000, " 2", "0.58.00", "62068,02"},    // 3,600,000 / 58 = 62,068.96
      {1600, " 1", "0.00.00", std::nullopt},  // no seconds: no speed
      {1600, " 1", " .  .  ", std::nullopt},  // a damaged time
      {1600, " 1", "", std::nullopt},
      {1600, "", "1.35.00", std::nullopt},     // a rank that does not convert
      {1600, "**", "1.35.00", std::nullopt},
      {std::nullopt, " 1", "1.35.00", std::nullopt},  // a distance that did not convert
  };
  for (const Case& c : cases) EXPECT_EQ(SokudoPiece(c.distance, c.rank, c.time), c.piece) << c.time << c.rank;
}

TEST_F(ExternalIndexTest, GoldenFilesOfTwoCoursesOnOneDateAndAnotherDate) {
  // 中山 (06) on 22 December: a race of three horses; a gap at horse 3; horse 2
  // without seconds; a race without horse lines; a race whose horses are not
  // followed by Q1 (the next race still stands on its own).
  WriteLup("20241222060508",
           RaceLine("01", "1600") + HorseLine(1, " 2", " 1", "1.35.00") + HorseLine(2, " 1", " 2", "1.36.00") +
               HorseLine(3, " 3", " 3", "1.35.55") + kAfterHorses +           //
               RaceLine("02", "1600") + HorseLine(1, " 1", " 1", "1.36.00") + HorseLine(2, " 2", " 2", "1.35.00") +
               HorseLine(3, " 4", " 3", "1.35.00") + kAfterHorses +           //
               RaceLine("03", "1600") + HorseLine(1, " 1", " 1", "1.36.00") + HorseLine(2, " 2", " 2", "0.00.00") +
               HorseLine(3, " 3", " 3", "1.35.00") + kAfterHorses +           //
               RaceLine("04", "1600") + "\"Q1\"\r\n" +                          //
               RaceLine("05", "1000") + HorseLine(1, " 1", " 1", "0.58.00") +  // no Q1
               RaceLine("06", "1600") + HorseLine(1, " 1", " 2", "1.40.00") + kAfterHorses);
  // 東京 (05) on the same date: its race goes into the same HR file, first, as
  // the list puts it first (course code ascending).
  WriteLup("20241222050108", RaceLine("11", "1600") + HorseLine(1, " 1", " 1", "1.35.00") + kAfterHorses);
  // The day before, one race.
  WriteLup("20241221060507", RaceLine("12", "1000") + HorseLine(1, " 1", " 1", "0.58.00") + kAfterHorses);
  // Old content of listed and unlisted dates; this week's race list of the prediction run.
  folder.Write("SOKUDO/HR20241222.csv", "2024122206050801,1,01\r\n");
  folder.Write("SOKUDO/HR20241102.csv", "2024110205040101,60000,01\r\n");
  folder.Write("SOKUDO/RACEID.txt", "2024110205040101\r\n2024110205040102\r\n2024122206050801\r\n");

  const std::vector<keys::DayKey> days{keys::DayKey::Checked("20241222050108"), keys::DayKey::Checked("20241222060508"),
                                       keys::DayKey::Checked("20241221060507")};
  ASSERT_TRUE(ExportExternalIndex(days, board).Clean());

  EXPECT_EQ(folder.Read("SOKUDO/RACEID.txt"),
            "2024110205040101\r\n2024110205040102\r\n"
            "2024122205010811\r\n"
            "2024122206050801\r\n2024122206050802\r\n2024122206050803\r\n2024122206050804\r\n"
            "2024122206050805\r\n2024122206050806\r\n"
            "2024122106050712\r\n");
  EXPECT_EQ(folder.Read("SOKUDO/HR20241222.csv"),
            "2024122205010811,60631,01\r\n"
            "2024122206050801,60000,02,60631,01,60282,03\r\n"
            "2024122206050802,60000,01,60631,02\r\n"
            "2024122206050803,60000,01\r\n"
            "2024122206050805,62068,01\r\n"
            "2024122206050806,57600,02\r\n");
  EXPECT_EQ(folder.Read("SOKUDO/HR20241221.csv"), "2024122106050712,62068,01\r\n");
  EXPECT_EQ(folder.Read("SOKUDO/HR20241102.csv"), "2024110205040101,60000,01\r\n") << "an unlisted date is untouched";

  // Progress: the start text, then each race's id followed by the progress word.
  ASSERT_GE(board.history.size(), 2u);
  EXPECT_EQ(board.history.front().second, "RURの外部指数作成開始");
  EXPECT_EQ(board.history[1].second, "2024122205010811RURの外部指数作成中");
  EXPECT_EQ(board.boxes[6], "2024122106050712RURの外部指数作成中");

  // A second opening over the same files writes the same bytes.
  const std::string race_ids = folder.Read("SOKUDO/RACEID.txt"), hr = folder.Read("SOKUDO/HR20241222.csv");
  ASSERT_TRUE(ExportExternalIndex(days, board).Clean());
  EXPECT_EQ(folder.Read("SOKUDO/RACEID.txt"), race_ids);
  EXPECT_EQ(folder.Read("SOKUDO/HR20241222.csv"), hr);
}

TEST_F(ExternalIndexTest, NoDaysLeavesTheWeeksRaceListAndTellsAFileItCannotWrite) {
  folder.Write("SOKUDO/RACEID.txt", "2024110205040101\r\n");
  ASSERT_TRUE(ExportExternalIndex({}, board).Clean());
  EXPECT_EQ(folder.Read("SOKUDO/RACEID.txt"), "2024110205040101\r\n");
  EXPECT_EQ(board.boxes[6], "RURの外部指数作成開始");

  // A listed day without its result file is passed over; an HR file that cannot be replaced is named.
  WriteLup("20241222060508", RaceLine("01", "1600") + HorseLine(1, " 1", " 1", "1.35.00") + kAfterHorses);
  std::filesystem::create_directories(folder / "SOKUDO/HR20241222.csv/blocked");
  const StepNotes problems = ExportExternalIndex({keys::DayKey::Checked("20241221060507"), keys::DayKey::Checked("20241222060508")}, board);
  ASSERT_EQ(problems.Failures().size(), 1u);
  EXPECT_TRUE(problems.Notices().empty());
  EXPECT_NE(problems.Failures()[0].find("HR20241222.csv"), std::string::npos) << problems.Failures()[0];
  EXPECT_EQ(folder.Read("SOKUDO/RACEID.txt"), "2024110205040101\r\n2024122206050801\r\n");
}

}  // namespace
}  // namespace kov
