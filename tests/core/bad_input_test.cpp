// Bad input fed to each step that reads it, after a good week has been
// processed: the step names the problem in its report, its end text does not
// claim success, and the files of the good week stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "acquisition/odds_tables.h"
#include "acquisition/structure_pass.h"
#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "presentation/main_status_board.h"
#include "common/text/numbers.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"
#include "extended/code_table.h"
#include "extended/factor_weight_files.h"
#include "extended/factor_weight_set.h"
#include "extended/statistics_tables.h"
#include "jv_record_builder.h"
#include "model_package_fixture.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

using testing::RaceAt;
using testing::TempAppFolder;

const RaceAt kRace{"0725", "05", "01"};
const std::string kRaceKey = "202007250501";
const std::string kHorse = "2017100001";
const std::string kTrioTable = "KAIME/" + kRaceKey + "SANRENTANODDS.dat";
const std::string kPairTable = "KAIME/" + kRaceKey + "UMARENODDS.dat";
const std::string kOddsEnd = "今週のオッズ処理終了";

std::string O6Line(const RaceAt& race, const char* odds) {
  auto form = testing::NewOddsForm<O6Fields>("O6", race);
  form->OddsSanrentan[0] = {"010203", odds, "0001"};
  return ComposeDelivered(*form);
}
std::string O5Line(const RaceAt& race) {
  auto form = testing::NewOddsForm<O5Fields>("O5", race);
  form->OddsSanrenpuku[0] = {"010203", "0000999", "001"};
  return ComposeDelivered(*form);
}
std::string O2Line(const RaceAt& race, const char* odds) {
  auto form = testing::NewOddsForm<O2Fields>("O2", race);
  form->OddsUmaren[0] = {"0102", odds, "001"};
  return ComposeDelivered(*form);
}

// What a step told: its report for the operator and its status-box text.
struct Outcome {
  std::string report;
  std::string end_text;
};

Outcome RunStructure() {
  RecordingStatusBoard board;
  StructurePassReport report = RunStructurePass(board, {});
  // The window's end text when all went well, else what its box tells.
  std::string text = report.Message().empty() ? report.WindowText() : report.Message();
  return {text, board.boxes[4]};
}

Outcome RunOdds() {
  OddsTablesReport report = BuildOddsTables(OddsSource::kThisWeek);
  return {report.NoticeText() + "\n" + report.NoticeDetails(), report.BoardText(kOddsEnd)};
}

Outcome RunCodeTable() {
  CodeTable table;
  return {LoadCodeTable(table).Text(), ""};
}

Outcome RunTurfModel() {
  FactorWeightSet set;
  return {LoadFactorWeightSet(TrackSurface::Siba, set).Text(), ""};
}

Outcome RunStallionTable() {
  StatisticsTable table(kStallionFile, BloodStatLayout());
  return {table.Load().Text(), ""};
}

// A folder after a good week: the structure pass and the odds tables have run
// on good inputs, the model package and the code table are in place.
void WriteGoodWeek(const TempAppFolder& folder) {
  folder.Write("RATHISWEEKN.dat", testing::Ra(kRace, "2", "A"));
  folder.Write("SETHISWEEKN.dat", testing::Se(kRace, "2", "01", kHorse));
  folder.Write("UMTHISWEEKN.dat", testing::Um(kHorse, "1234567890"));
  testing::WriteLineFile(folder, "O6THISWEEKN.dat", {O6Line(kRace, "0001234")});
  testing::WriteLineFile(folder, "O2THISWEEKN.dat", {O2Line(kRace, "000056")});
  testing::WriteSmallPackage(folder);
  folder.Write(kStallionFile, std::string(2 * BloodStatLayout().length, '1'));
  folder.Write("OPTION1N/KYOSOBA.dat", std::string(KyosobaLayout().length, '0'));
  folder.Write(kCodeTableFile, "2001,05,a,b,Tokyo,c,d,e\r\n2001,06,a,b,Nakayama,c,d,e\r\n");
  ASSERT_TRUE(RunStructure().report == kStructurePassWindowEndText);
  ASSERT_EQ(RunOdds().end_text, kOddsEnd);
  ASSERT_TRUE(folder.Exists(kTrioTable));
}

struct BadInput {
  const char* what;
  std::function<void(const TempAppFolder&)> write;
  std::function<Outcome()> run;
  std::vector<std::string> report_names;  // texts the report must hold
  std::string end_text;                   // the status text instead of the end text ("" for loaders)
  std::vector<std::string> kept;          // files that must keep their bytes
};

const std::string kSeFiles[] = {"SETHISWEEKN.dat", "SETHISWEEKNNEW.dat", "SETHISWEEKNNEWd.dat"};

std::string FirstSohaValueReplaced(const TempAppFolder& folder, const std::string& value) {
  const std::string name = FactorWeightFilesOf(TrackSurface::Siba).soha_weight;
  std::string text = folder.Read(name);
  return value + text.substr(text.find_first_of(",\r"));
}

TEST(BadInput, IsReportedNotPassedOffAsSuccessAndLeavesTheGoodFiles) {
  const std::vector<BadInput> cases = {
      {"an SE file of HR records",
       [](const TempAppFolder& f) { f.Write("SETHISWEEKN.dat", testing::PatternedRecord("HR", kSeRecordLength)); },
       RunStructure,
       {"SETHISWEEKN.dat のレコード 1 件は種別が SE ではありません", "種別「HR」", "UMAGOTOTHISWEEKN"},
       kStructurePassInputProblemText,
       {kSeFiles[0], kSeFiles[1], kSeFiles[2], UmagotoFile(kHorse)}},
      {"a UM file of KS bytes",
       [](const TempAppFolder& f) {
         f.Write("UMTHISWEEKN.dat", testing::PatternedRecord("KS", kUmRecordLength) +
                                        testing::PatternedRecord("KS", kUmRecordLength, 2));
       },
       RunStructure,
       {"UMTHISWEEKN.dat のレコード 2 件は種別が UM ではありません", "種別「KS」"},
       kStructurePassInputProblemText,
       {"UMTHISWEEKN.dat", "UMTHISWEEKNNEW.dat", "KETTONUMTHISWEEKN.dat", "HAHAHANNUMTHISWEEKN.dat",
        UmagotoFile(kHorse)}},
      // One record of another kind costs only itself: race B is sorted as ever
      // (the files built from the other inputs stay as they were).
      {"an SE record among the race records",
       [](const TempAppFolder& f) {
         f.Write("RATHISWEEKN.dat", testing::Ra(kRace, "2", "B") + testing::PatternedRecord("SE", kRaRecordLength));
       },
       RunStructure,
       {"RATHISWEEKN.dat のレコード 1 件は種別が RA ではありません（最初はレコード 2、種別「SE」）", "使いませんでした"},
       kStructurePassInputProblemText,
       {"SETHISWEEKNNEW.dat", "UMTHISWEEKNNEW.dat", "KETTONUMTHISWEEKN.dat"}},
      {"O5 lines in the O6 file",
       [](const TempAppFolder& f) { testing::WriteLineFile(f, "O6THISWEEKN.dat", {O5Line(kRace)}); },
       RunOdds,
       {"O6THISWEEKN.dat の 1 行目: レコード種別が「O5」で、O6 ではありません"},
       std::string(kOddsEnd) + "（注意 1件）",
       {kTrioTable}},
      {"two O2 records run into one line",
       [](const TempAppFolder& f) {
         std::string merged = O2Line(kRace, "000077");
         merged.resize(merged.size() - 2);  // its CR LF lost
         f.Write("O2THISWEEKN.dat", merged + O2Line(kRace, "000088"));
       },
       RunOdds,
       {"O2THISWEEKN.dat の 1 行目: 長さが " + IntText(2 * kO2DeliveredLength - 4) + " バイト"},
       std::string(kOddsEnd) + "（注意 1件）",
       {kPairTable}},
      {"no odds line files",
       [](const TempAppFolder& f) {
         std::filesystem::remove(f / "O6THISWEEKN.dat");
         std::filesystem::remove(f / "O2THISWEEKN.dat");
       },
       RunOdds,
       {},
       kOddsNothingToReadText,
       {kTrioTable, kPairTable}},
      {"a model weight out of range",
       [](const TempAppFolder& f) {
         f.Write(FactorWeightFilesOf(TrackSurface::Siba).soha_weight, FirstSohaValueReplaced(f, "1e999"));
       },
       RunTurfModel,
       {"「1e999」は使える数値ではありません"},
       "",
       {}},
      {"a model weight beyond the single range",
       [](const TempAppFolder& f) {
         f.Write(FactorWeightFilesOf(TrackSurface::Siba).soha_weight, FirstSohaValueReplaced(f, "1e39"));
       },
       RunTurfModel,
       {"「1e39」は使える数値ではありません"},
       "",
       {}},
      {"a quote in the middle of a code-table value",
       [](const TempAppFolder& f) { f.Write(kCodeTableFile, "2001,05,a,b,Tokyo,c,d,e\r\n2001,\"\"06\",a,b,c,d,e,f\r\n"); },
       RunCodeTable,
       {"CodeTable.csv の 2 行目の値の中に引用符"},
       "",
       {}},
      {"a code table saved as UTF-8",
       [](const TempAppFolder& f) { f.Write(kCodeTableFile, "2001,05,a,b,東京,c,d,e\r\n"); },
       RunCodeTable,
       {"CodeTable.csv は UTF-8 で保存されています"},
       "",
       {}},
      {"bytes that are no CP932 in the code table",
       [](const TempAppFolder& f) { f.Write(kCodeTableFile, "2001,05,a,b,Tokyo,c,d,e\r\n2001,06,a,b,\xFD\xFE,c,d,e\r\n"); },
       RunCodeTable,
       {"CodeTable.csv の 2 行目に CP932 の文字ではないバイト"},
       "",
       {}},
      {"a quote never closed in the code table",
       [](const TempAppFolder& f) { f.Write(kCodeTableFile, "2001,05,a,b,Tokyo,c,d,e\r\n2001,06,\"a,b,c,d,e,f\r\n"); },
       RunCodeTable,
       {"CodeTable.csv の 2 行目の引用符"},
       "",
       {}},
      {"an extra value in a code-table row",
       [](const TempAppFolder& f) {
         f.Write(kCodeTableFile, "2001,05,a,b,Tokyo,c,d,e\r\n2001,06,a,b,Nakayama,c,d,e,f\r\n2001,07,a,b,c,d,e,f\r\n");
       },
       RunCodeTable,
       {"CodeTable.csv の 2 行目は値が 9 個あります"},
       "",
       {}},
      {"a byte-order mark before the code table",
       [](const TempAppFolder& f) { f.Write(kCodeTableFile, "\xEF\xBB\xBF" "2001,05,a,b,Tokyo,c,d,e\r\n"); },
       RunCodeTable,
       {"CodeTable.csv の 1 行目の先頭に BOM"},
       "",
       {}},
      {"an empty code table",
       [](const TempAppFolder& f) { f.Write(kCodeTableFile, ""); },
       RunCodeTable,
       {"CodeTable.csv は空です"},
       "",
       {}},
      {"a statistics table of a ragged length",
       [](const TempAppFolder& f) { f.Write(kStallionFile, std::string(BloodStatLayout().length + 7, '1')); },
       RunStallionTable,
       {"STALLION.dat の長さ " + IntText(static_cast<long long>(BloodStatLayout().length + 7)) + " バイト"},
       "",
       {}},
      {"an empty statistics table",
       [](const TempAppFolder& f) { f.Write(kStallionFile, ""); },
       RunStallionTable,
       {"STALLION.dat は空です"},
       "",
       {}},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.what);
    TempAppFolder folder;
    RecordingMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    WriteGoodWeek(folder);
    c.write(folder);
    std::map<std::string, std::string> before;
    for (const std::string& name : c.kept) before[name] = folder.Read(name);

    Outcome outcome = c.run();

    InstallMessageBoxes(nullptr);
    for (const std::string& name : c.report_names)
      EXPECT_NE(outcome.report.find(name), std::string::npos) << name << "\n--- report:\n" << outcome.report;
    EXPECT_EQ(outcome.end_text, c.end_text);
    EXPECT_FALSE(outcome.report.empty());
    for (const std::string& name : c.kept) EXPECT_EQ(folder.Read(name), before[name]) << name;
  }
}

// The mend of a problem is reported once, however many values it touches.
TEST(BadInput, ARaggedStatisticsTableIsReportedOnce) {
  TempAppFolder folder;
  std::string records;
  for (int i = 0; i < 5; ++i) records += std::string(BloodStatLayout().length - 2, '1') + "\r\n";
  folder.Write(kStallionFile, records + "111");
  StatisticsTable table(kStallionFile, BloodStatLayout());
  LoadStatus status = table.Load();
  ASSERT_EQ(status.problems.size(), 1u) << status.Text();
  EXPECT_EQ(table.RecordCount(), 5u);  // the records there are still used
}

TEST(BadInput, CodeTableRowsAroundAProblemStayInStep) {
  TempAppFolder folder;
  folder.Write(kCodeTableFile, "\xEF\xBB\xBF" "2001,05,a,b,Tokyo,c,d,e\r\n2001,06,a,b,Nakayama,c,d,e,extra\r\n"
                               "2001,07\r\n2001,08,a,b,Kyoto,c,d,e\r\n");
  CodeTable table;
  LoadStatus status = LoadCodeTable(table);
  EXPECT_EQ(status.problems.size(), 3u) << status.Text();  // the mark, the long row, the short row
  EXPECT_EQ(table.rows_read, 3);
  EXPECT_EQ(LookupCodeTable(table, "2001", "05", 4), "Tokyo");  // the mark is not part of the first value
  EXPECT_EQ(LookupCodeTable(table, "2001", "06", 4), "Nakayama");
  EXPECT_EQ(LookupCodeTable(table, "2001", "08", 4), "Kyoto");
  EXPECT_EQ(LookupCodeTable(table, "2001", "07", 0), "");
}

// A quote left open ends at its line: the rows after it are read, each fault
// is told at its own line, and a file saved as UTF-8 keeps its names.
TEST(BadInput, CodeTableQuotingFaultsStayOnTheirLines) {
  TempAppFolder folder;
  folder.Write(kCodeTableFile, EncodeCp932("2001,05,a,b,\"東京,c,d,e\r\n2001,06,a,b,中山,c,d,e\r\n"
                                           "2001,\"\"12\",a,b,c,d,e,f\r\n2001,08,a,b,京都,c,d,e\r\n"));
  CodeTable table;
  LoadStatus status = LoadCodeTable(table);
  ASSERT_EQ(status.problems.size(), 2u) << status.Text();
  EXPECT_NE(status.problems[0].find("1 行目の引用符"), std::string::npos) << status.problems[0];
  EXPECT_NE(status.problems[1].find("3 行目の値の中に引用符"), std::string::npos) << status.problems[1];
  EXPECT_EQ(LookupCodeTable(table, "2001", "05", 4), "");
  EXPECT_EQ(LookupCodeTable(table, "2001", "06", 4), "中山");
  EXPECT_EQ(LookupCodeTable(table, "2001", "", 2), "");
  EXPECT_EQ(LookupCodeTable(table, "2001", "08", 4), "京都");

  folder.Write(kCodeTableFile, "2001,05,a,b,東京,c,d,e\r\n");  // UTF-8, no byte-order mark
  status = LoadCodeTable(table);
  ASSERT_EQ(status.problems.size(), 1u) << status.Text();
  EXPECT_EQ(LookupCodeTable(table, "2001", "05", 4), "東京");
}

// Lines ended by CR alone or LF alone are lines, so every race gets its table.
TEST(BadInput, OddsLinesEndedByCrOrLfAloneAreReadAsLines) {
  const RaceAt race_b{"0725", "05", "02"};
  for (const char* end : {"\r", "\n"}) {
    TempAppFolder folder;
    std::string a = O2Line(kRace, "000011"), b = O2Line(race_b, "000022");
    a.resize(a.size() - 2);
    b.resize(b.size() - 2);
    folder.Write("O2THISWEEKN.dat", a + end + b + end);
    OddsTablesReport report = BuildOddsTables(OddsSource::kThisWeek);
    EXPECT_TRUE(report.Clean()) << report.NoticeText();
    EXPECT_EQ(report.tables_written, 2u);
  }
}

TEST(BadInput, TemporaryFilesOfAKilledRunAreRemovedByTheStepThatOwnsThem) {
  TempAppFolder folder;
  WriteGoodWeek(folder);
  const std::vector<std::string> leftovers = {
      ".RATHISWEEKNNEW.dat.999999-0.new", "UMAGOTOTHISWEEKN/." + kHorse + ".dat.999999-3.new",
      "KAIME/." + kRaceKey + "SANRENTANODDS.dat.999999-7.new"};
  const std::string not_owned = ".NOTOURS.dat.999999-1.new";
  for (const std::string& name : leftovers) folder.Write(name, "half");
  folder.Write(not_owned, "someone else's");
  RunStructure();
  RunOdds();
  for (const std::string& name : leftovers) EXPECT_FALSE(folder.Exists(name)) << name;
  EXPECT_TRUE(folder.Exists(not_owned));
}

}  // namespace
}  // namespace kov
