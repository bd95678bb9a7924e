// Record-code lines and the per-day files of the race-card and result writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "outputs/day_file.h"
#include "outputs/day_start_lines.h"
#include "common/text/record_code_line.h"
#include "test_folder.h"

namespace kov {
namespace {

TEST(RecordCodeLine, ThreeKindsOfCellAndNumbers) {
  RecordCodeLine line("KK");
  line.Text(" 3").Text("").None().Text("x y ").Number(-12).Single(1.5f).None();
  EXPECT_EQ(line.Bytes(), "\"KK\",\" 3\",\"\",,\"x y \",-12,1.5,\r\n");
  // Words are written in CP932: 本線 is 96 7B 90 FC.
  EXPECT_EQ(RecordCodeLine("AT").Word("本線").Bytes(), "\"AT\",\"\x96\x7B\x90\xFC\"\r\n");
}

// A double quote inside a text is written as ” (CP932 81 68): the line keeps
// its own cells for any reader. Quotes next to CP932 bytes whose trail byte is
// a printable ASCII byte (ソ is 83 5C, ” itself 81 68) stay what they are.
TEST(RecordCodeLine, QuotesInsideATextBecomeFullWidthClosingQuotes) {
  const std::string closing = "\x81\x68";
  struct Case {
    std::string text, written;
  };
  for (const Case& c : std::vector<Case>{
           {"\"", closing},
           {"A\",B", "A" + closing + ",B"},
           {"\"\"", closing + closing},
           {"\x83\x5C\"", "\x83\x5C" + closing},
           {"\x81\x68\"x", "\x81\x68" + closing + "x"},
           {"a,b", "a,b"}}) {
    EXPECT_EQ(RecordCodeLine("HS").Text(c.text).Number(1).Bytes(), "\"HS\",\"" + c.written + "\",1\r\n") << c.text;
  }
  // Words and record codes are texts too.
  EXPECT_EQ(RecordCodeLine("R\"C").Word("\"本\"").Bytes(),
            "\"R" + closing + "C\",\"" + closing + "\x96\x7B" + closing + "\"\r\n");
}

TEST(DayStartLines, KnownAndUnknownCourse) {
  CodeTable codes;
  codes.rows[0] = {"2001", "05", "東京", "", "東京", "", "", ""};
  // 2026 12/12, course 05, meeting 01, day 08
  const keys::DayKey day = keys::DayKey::Checked("20261212050108");
  EXPECT_EQ(DayLine(day).Bytes(), "\"DY\",\"1\",\"20261212\"\r\n");
  EXPECT_EQ(PlaceLine(day, codes).Bytes(),
            "\"PL\",\"1\",\"1\",\"" + EncodeCp932("東京") + "\",\"8\",\"11\"\r\n");
  EXPECT_EQ(PlaceLine(keys::DayKey::Checked("20261212990111"), codes).Bytes(), "\"PL\",\"1\",\"1\",,\"11\",\"11\"\r\n");
}

TEST(DayFile, CreatedOncePerRunWhateverTheOrderOfRaces) {
  testing::TempAppFolder folder;
  std::filesystem::create_directories(folder / "SHUTSUBAHYO");
  folder.Write("SHUTSUBAHYO/20261212050101mmk.txt", "stale from an earlier run\r\n");
  std::set<std::filesystem::path> created;
  DayFile file("SHUTSUBAHYO", "mmk.txt", "mmkRCM.txt", created);
  auto race = [&](const char* day, const char* text) {
    if (file.Begin(day, false)) file.Add(RecordCodeLine("DY").Text(day));
    file.Add(RecordCodeLine("RC").Text(text));
    file.Commit();
  };
  race("20261212050101", "A1");
  race("20261212050101", "A2");
  race("20261212060101", "B1");
  race("20261212050101", "A3");
  EXPECT_EQ(folder.Read("SHUTSUBAHYO/20261212050101mmk.txt"),
            "\"DY\",\"20261212050101\"\r\n\"RC\",\"A1\"\r\n\"RC\",\"A2\"\r\n\"RC\",\"A3\"\r\n");
  EXPECT_EQ(folder.Read("SHUTSUBAHYO/20261212060101mmk.txt"), "\"DY\",\"20261212060101\"\r\n\"RC\",\"B1\"\r\n");
  // Results mode writes the RCM file, a day of its own.
  EXPECT_TRUE(file.Begin("20261212050101", true));
  file.Commit();
  EXPECT_TRUE(folder.Exists("SHUTSUBAHYO/20261212050101mmkRCM.txt"));
  // A fresh run (a new window) starts the day's file anew.
  std::set<std::filesystem::path> next_run;
  DayFile again("SHUTSUBAHYO", "mmk.txt", "mmkRCM.txt", next_run);
  EXPECT_TRUE(again.Begin("20261212050101", false));
  again.Commit();
  EXPECT_EQ(folder.Read("SHUTSUBAHYO/20261212050101mmk.txt"), "");
}

// The start lines are down as soon as the first race of the day begins the
// file: a race whose block is never committed (its writer failed) still
// leaves the day's file this run's, with its start lines and no block.
TEST(DayFile, TheFirstRaceOfADayLeavesItsStartLinesEvenWhenItsBlockFails) {
  testing::TempAppFolder folder;
  std::filesystem::create_directories(folder / "SHUTSUBAHYO");
  folder.Write("SHUTSUBAHYO/20261212050101mmk.txt", "stale from an earlier run\r\n");
  std::set<std::filesystem::path> created;
  DayFile file("SHUTSUBAHYO", "mmk.txt", "mmkRCM.txt", created);
  ASSERT_TRUE(file.Begin("20261212050101", false));
  file.Start(RecordCodeLine("DY").Text("1"));
  file.Add(RecordCodeLine("RC").Text("A1"));  // the writer fails before its Commit
  EXPECT_EQ(folder.Read("SHUTSUBAHYO/20261212050101mmk.txt"), "\"DY\",\"1\"\r\n");
  // The next race of the day adds its block after them.
  EXPECT_FALSE(file.Begin("20261212050101", false));
  file.Add(RecordCodeLine("RC").Text("A2"));
  file.Commit();
  EXPECT_EQ(folder.Read("SHUTSUBAHYO/20261212050101mmk.txt"), "\"DY\",\"1\"\r\n\"RC\",\"A2\"\r\n");
}

TEST(DayFile, FailedCreateLeavesNoHeaderlessFileAndBadKeysWriteNothing) {
  testing::TempAppFolder folder;
  std::set<std::filesystem::path> created;
  DayFile file("TEKICHU", "lup.txt", "lupRCM.txt", created);
  // The folder is missing: the file cannot be begun and the day is not counted as created.
  EXPECT_THROW(file.Begin("20261212050101", false), std::runtime_error);
  std::filesystem::create_directories(folder / "TEKICHU");
  EXPECT_TRUE(file.Begin("20261212050101", false));  // still new: start lines come again
  file.Start(RecordCodeLine("DY"));
  file.Commit();
  EXPECT_EQ(folder.Read("TEKICHU/20261212050101lup.txt"), "\"DY\"\r\n");
  // Start lines belong to a file's first race only.
  EXPECT_FALSE(file.Begin("20261212050101", false));
  EXPECT_THROW(file.Start(RecordCodeLine("DY")), std::logic_error);
  EXPECT_THROW(file.Begin("2026121205010", false), std::invalid_argument);
  EXPECT_THROW(file.Begin("20261212../../", false), std::invalid_argument);
}

}  // namespace
}  // namespace kov
