#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/odds_tables.h"
#include "common/files/app_folder.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

using testing::NewOddsForm;
using testing::RaceAt;

const RaceAt kRaceA{"0725", "05", "01"};
const RaceAt kRaceB{"0725", "05", "02"};
const std::string kKeyA = "202007250501";
const std::string kKeyB = "202007250502";

std::size_t Trio(std::size_t a, std::size_t b, std::size_t c) { return a * 361 + b * 19 + c; }
std::size_t Pair(std::size_t a, std::size_t b) { return a * 19 + b; }

// The lines of a table file, CR LF removed.
std::vector<std::string> TableLines(const testing::TempAppFolder& folder, const std::string& name) {
  std::string text = folder.Read(name);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back("(no CR LF) " + text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string O6(const RaceAt& race, const std::vector<OddsEntry>& entries) {
  auto form = NewOddsForm<O6Fields>("O6", race);
  for (std::size_t i = 0; i < entries.size(); ++i) form->OddsSanrentan[i] = entries[i];
  return ComposeDelivered(*form);
}
std::string O5(const RaceAt& race, const std::vector<OddsEntry>& entries) {
  auto form = NewOddsForm<O5Fields>("O5", race);
  for (std::size_t i = 0; i < entries.size(); ++i) form->OddsSanrenpuku[i] = entries[i];
  return ComposeDelivered(*form);
}
std::string O4(const RaceAt& race, const std::vector<OddsEntry>& entries) {
  auto form = NewOddsForm<O4Fields>("O4", race);
  for (std::size_t i = 0; i < entries.size(); ++i) form->OddsUmatan[i] = entries[i];
  return ComposeDelivered(*form);
}
std::string O2(const RaceAt& race, const std::vector<OddsEntry>& entries) {
  auto form = NewOddsForm<O2Fields>("O2", race);
  for (std::size_t i = 0; i < entries.size(); ++i) form->OddsUmaren[i] = entries[i];
  return ComposeDelivered(*form);
}

TEST(OddsValue, NoOddsFormsAreZeroNumbersAreTenths) {
  struct Case {
    std::string odds;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"0000123", 12.3f}, {"0001234", 123.4f}, {"9999999", 999999.9f}, {"000015", 1.5f},
      {"0000000", 0.0f},  {"-------", 0.0f},   {"*******", 0.0f},      {"       ", 0.0f},
      {"000000", 0.0f},   {"------", 0.0f},    {"******", 0.0f},       {"      ", 0.0f},
      {"00012a4", std::nullopt}, {"--12---", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(OddsValue(c.odds), c.value) << "\"" << c.odds << "\"";
}

TEST(OddsTables, EachCombinationLandsOnItsLineOfItsRaceFile) {
  testing::TempAppFolder folder;
  testing::WriteLineFile(folder, "O6THISWEEKN.dat",
                         {O6(kRaceA, {{"010203", "0000123", "0001"},
                                      {"030201", "0004567", "0002"},
                                      {"180102", "-------", "----"},
                                      {"180103", "*******", "****"},
                                      {"180104", "       ", "    "},
                                      {"180105", "0000000", "0000"},
                                      {"181716", "0012345", "0003"}})});
  testing::WriteLineFile(folder, "O4THISWEEKN.dat", {O4(kRaceA, {{"0102", "000123", "001"}, {"1817", "012345", "002"}})});
  OddsTablesReport report = BuildOddsTables(OddsSource::kThisWeek);
  EXPECT_FALSE(report.HasNotes()) << report.NoticeText();
  EXPECT_EQ(report.tables_written, 2u);

  std::vector<std::string> trio = TableLines(folder, "KAIME/" + kKeyA + "SANRENTANODDS.dat");
  ASSERT_EQ(trio.size(), 6859u);
  EXPECT_EQ(trio[402], "12.3");  // 1*361 + 2*19 + 3
  EXPECT_EQ(trio[Trio(3, 2, 1)], "456.7");
  EXPECT_EQ(trio[Trio(18, 17, 16)], "1234.5");  // the last line's neighbourhood
  for (std::size_t c = 2; c <= 5; ++c) EXPECT_EQ(trio[Trio(18, 1, c)], "0") << c;
  EXPECT_EQ(trio[Trio(1, 3, 2)], "0");  // a combination the record does not give

  std::vector<std::string> pair = TableLines(folder, "KAIME/" + kKeyA + "UMATANODDS.dat");
  ASSERT_EQ(pair.size(), 361u);
  EXPECT_EQ(pair[Pair(1, 2)], "12.3");
  EXPECT_EQ(pair[Pair(18, 17)], "1234.5");
  EXPECT_EQ(pair[Pair(2, 1)], "0");
  // No record, no file.
  EXPECT_FALSE(folder.Exists("KAIME/" + kKeyA + "SANRENODDS.dat"));
  EXPECT_FALSE(folder.Exists("KAIME/" + kKeyA + "UMARENODDS.dat"));
}

TEST(OddsTables, EveryRaceAndBetTypeStartsFromZeros) {
  testing::TempAppFolder folder;
  testing::WriteLineFile(folder, "O6THISWEEKN.dat",
                         {O6(kRaceA, {{"010203", "0000123", "0001"}, {"030201", "0000456", "0002"}}),
                          O6(kRaceB, {{"010204", "0000789", "0001"}})});
  testing::WriteLineFile(folder, "O5THISWEEKN.dat", {O5(kRaceA, {{"010203", "000050", "001"}})});
  testing::WriteLineFile(folder, "O4THISWEEKN.dat", {O4(kRaceA, {{"0201", "000077", "001"}, {"0102", "000066", "002"}})});
  testing::WriteLineFile(folder, "O2THISWEEKN.dat", {O2(kRaceB, {{"0102", "000033", "001"}})});
  BuildOddsTables(OddsSource::kThisWeek);

  std::vector<std::string> race_b = TableLines(folder, "KAIME/" + kKeyB + "SANRENTANODDS.dat");
  EXPECT_EQ(race_b[Trio(1, 2, 4)], "78.9");
  EXPECT_EQ(race_b[Trio(1, 2, 3)], "0");  // race A's value is not carried into race B
  std::vector<std::string> trio_box = TableLines(folder, "KAIME/" + kKeyA + "SANRENODDS.dat");
  EXPECT_EQ(trio_box[Trio(1, 2, 3)], "5");
  EXPECT_EQ(trio_box[Trio(3, 2, 1)], "0");  // nothing left from the 3連単 pass
  std::vector<std::string> quinella = TableLines(folder, "KAIME/" + kKeyB + "UMARENODDS.dat");
  EXPECT_EQ(quinella[Pair(1, 2)], "3.3");
  EXPECT_EQ(quinella[Pair(2, 1)], "0");  // nothing left from the 馬単 pass
}

TEST(OddsTables, TheSourceChoosesTheLineFilesAndAMissingLineFileBuildsNothing) {
  for (OddsSource source : {OddsSource::kThisWeek, OddsSource::kRealTime}) {
    testing::TempAppFolder folder;
    testing::WriteLineFile(folder, "O2THISWEEKN.dat", {O2(kRaceA, {{"0102", "000011", "001"}})});
    testing::WriteLineFile(folder, "O2RIALTIME.dat", {O2(kRaceA, {{"0102", "000022", "001"}})});
    OddsTablesReport report = BuildOddsTables(source);
    EXPECT_FALSE(report.HasNotes()) << report.NoticeText();
    EXPECT_EQ(report.tables_written, 1u);  // the other three line files do not exist
    EXPECT_EQ(TableLines(folder, "KAIME/" + kKeyA + "UMARENODDS.dat")[Pair(1, 2)],
              source == OddsSource::kThisWeek ? "1.1" : "2.2");
  }
}

TEST(OddsTables, HorseNumbersBeyondEighteenAndOddsThatAreNoNumberAreSkipped) {
  testing::TempAppFolder folder;
  testing::WriteLineFile(folder, "O4THISWEEKN.dat",
                         {O4(kRaceA, {{"1902", "000099", "001"}, {"0102", "0001x0", "002"}, {"0103", "000044", "003"}})});
  OddsTablesReport report = BuildOddsTables(OddsSource::kThisWeek);
  EXPECT_EQ(report.entries_skipped, 2u);
  // One notice for the record, naming its file, its line and both kinds of combination left at 0.
  ASSERT_EQ(report.notes.Notices().size(), 1u);
  const std::string& notice = report.notes.Notices()[0];
  EXPECT_NE(notice.find("O4THISWEEKN.dat の 1 行目"), std::string::npos) << notice;
  EXPECT_NE(notice.find("馬番が18を超える組み合わせ 1 件"), std::string::npos) << notice;
  EXPECT_NE(notice.find("オッズが数値でない組み合わせ 1 件"), std::string::npos) << notice;
  EXPECT_TRUE(report.notes.Failures().empty());
  EXPECT_EQ(report.BoardText("終了"), "終了（注意 1件）");
  std::vector<std::string> pair = TableLines(folder, "KAIME/" + kKeyA + "UMATANODDS.dat");
  EXPECT_EQ(pair[Pair(1, 2)], "0");
  EXPECT_EQ(pair[Pair(1, 3)], "4.4");
}

TEST(OddsTables, ATableThatCannotBeWrittenIsReportedAndTheOthersAreBuilt) {
  testing::TempAppFolder folder;
  std::filesystem::create_directories(folder / ("KAIME/" + kKeyA + "UMARENODDS.dat/x"));
  testing::WriteLineFile(folder, "O2THISWEEKN.dat",
                         {O2(kRaceA, {{"0102", "000011", "001"}}), O2(kRaceB, {{"0102", "000022", "001"}})});
  OddsTablesReport report = BuildOddsTables(OddsSource::kThisWeek);
  EXPECT_EQ(report.tables_written, 1u);
  ASSERT_EQ(report.notes.Failures().size(), 1u);
  EXPECT_NE(report.notes.Failures()[0].find(kKeyA + "UMARENODDS.dat"), std::string::npos);
  EXPECT_EQ(TableLines(folder, "KAIME/" + kKeyB + "UMARENODDS.dat")[Pair(1, 2)], "2.2");
}

}  // namespace
}  // namespace kov
