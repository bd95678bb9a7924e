// Statistics tables and the two master tables of the package: indexed lookups
// agree with a scan from record 1, missing tables are reported and not created.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "presentation/user_notice.h"
#include "extended/breeding_jockey_masters.h"
#include "extended/package_tables.h"
#include "extended/statistics_tables.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::TempAppFolder;

// A record of `length` bytes: key, digits of `fill` elsewhere, CR LF.
std::string Record(const std::string& key, std::size_t length, char fill = '0') {
  std::string r = key + std::string(length - 2 - key.size(), fill);
  return r + "\r\n";
}

// The rule the index must reproduce: compare the key field of records 1..n in order.
std::size_t ScanFromRecordOne(const std::string& bytes, std::size_t length, std::size_t key_width,
                              const std::string& key) {
  for (std::size_t n = 1; n * length <= bytes.size(); ++n)
    if (bytes.compare((n - 1) * length, key_width, key) == 0 && key.size() == key_width) return n;
  return 0;
}

TEST(StatisticsTable, LookupReturnsWhatAScanFromRecordOneReturns) {
  TempAppFolder app;
  std::mt19937 random(7);
  std::vector<std::string> keys = {"12345", "1234 ", " 1234", "00000", "     ", "A0001"};
  std::string bytes;
  for (int n = 0; n < 400; ++n) {
    std::string key = random() % 3 == 0 ? keys[random() % keys.size()] : std::to_string(10000 + random() % 300);
    bytes += Record(key, 121, static_cast<char>('0' + n % 10));
  }
  app.Write(kKishuSeiseiFile, bytes);
  StatisticsTable table(kKishuSeiseiFile, SeisekiLayout());
  ASSERT_TRUE(table.Load().complete());
  ASSERT_EQ(table.RecordCount(), 400u);
  std::vector<std::string> wanted = keys;
  for (int k = 10000; k < 10320; ++k) wanted.push_back(std::to_string(k));  // some present, some missing
  wanted.insert(wanted.end(), {"1234", "123456", "", "ZZZZZ"});
  for (const std::string& key : wanted) {
    std::size_t expected = ScanFromRecordOne(bytes, 121, 5, key);
    EXPECT_EQ(table.FindFirst(key), expected) << "[" << key << "]";
    std::optional<StatisticsRecord> found = table.Lookup(key);
    EXPECT_EQ(found.has_value(), expected != 0);
    if (found) {
      EXPECT_EQ(found->bytes(), bytes.substr((expected - 1) * 121, 121));
    }
  }
}

TEST(StatisticsTable, DuplicateKeysGiveTheFirstRecordAndFieldsReadAsNumbers) {
  TempAppFolder app;
  std::string first = Record("1010101   ", 402, ' ');
  first.replace(34, 6, "000120").replace(46, 9, "   004500").replace(118, 6, "      ");
  std::string second = Record("1010101   ", 402, '9');
  app.Write(kStallionFile, Record("2020202   ", 402) + first + second);
  StatisticsTable stallion(kStallionFile, BloodStatLayout());
  EXPECT_TRUE(stallion.Load().complete());
  std::optional<StatisticsRecord> sire = stallion.Lookup("1010101   ");
  ASSERT_TRUE(sire);
  EXPECT_EQ(sire->number(), 2u);
  EXPECT_EQ(sire->Num(34), 120);
  EXPECT_EQ(sire->Num(46), 4500);
  EXPECT_EQ(sire->Num(118), 0);  // a blank field
  EXPECT_THROW(sire->Num(35), std::invalid_argument);
  EXPECT_FALSE(stallion.Lookup("1010101"));  // padded differently: another key
}

// A cut tail is not a record: it is left out and told as damage, never filled up.
TEST(StatisticsTable, OnlyWholeRecordsCountAndACutTailIsDamage) {
  TempAppFolder app;
  const std::string rec = Record("ABCDEFGHIJ", 22);
  struct Case { std::size_t bytes; std::size_t count; bool damaged; };
  for (Case c : {Case{22 * 2 + 10, 2, true}, {22 * 2 + 11, 2, true}, {22 + 11, 1, true}, {22 * 2 + 12, 2, true},
                 {22 * 3, 3, false}, {0, 0, false}}) {
    std::string bytes;
    while (bytes.size() < c.bytes) bytes += rec;
    bytes.resize(c.bytes);
    app.Write(kHnskFile, bytes);
    StatisticsTable table(kHnskFile, HnskLayout());
    const LoadStatus status = table.Load();
    EXPECT_EQ(table.RecordCount(), c.count) << c.bytes;
    EXPECT_EQ(status.damaged, c.damaged) << c.bytes << status.Text();
    if (c.damaged) {
      EXPECT_NE(status.Text().find("HNSKOPTION1N.dat の長さ"), std::string::npos) << status.Text();
    }
  }
}

TEST(PackageTables, MissingTablesAreReportedOnceAndNotCreated) {
  TempAppFolder app;
  app.Write(kStallionFile, Record("1010101   ", 402));
  app.Write(kHnskFile, "");
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  PackageTables tables;
  LoadStatus status = tables.Load();
  InstallMessageBoxes(nullptr);
  EXPECT_EQ(status.problems.size(), 6u) << status.Text();
  EXPECT_TRUE(boxes.shown.empty()) << "the load tells its caller, never the operator";
  const StepNotes notes = status.Notes();
  EXPECT_EQ(notes.Failures(), status.problems);
  const std::string text = status.Text();
  for (const char* file :
       {kKyosobaThisWeekFile, kKishuSeiseiFile, kChokyoSeiseiFile, kHnMasterFile, kKsMasterFile}) {
    EXPECT_NE(text.find(file), std::string::npos) << file;
    EXPECT_FALSE(app.Exists(file)) << file;
  }
  EXPECT_NE(text.find(std::string(kHnskFile) + " は空です"), std::string::npos);
  EXPECT_FALSE(tables.KishuSeisei.Lookup("00001"));
  EXPECT_TRUE(tables.HnMaster.rows().empty());
  EXPECT_TRUE(tables.KishuSeisei.missing());
  EXPECT_FALSE(tables.Hnsk.missing());  // present and empty: reported, though not missing
  EXPECT_EQ(tables.Stallion.RecordCount(), 1u);
}

TEST(StatisticsTable, FoalOrderCodeCountsFromTheDamsFirstRecord) {
  TempAppFolder app;
  auto hnsk = [](const std::string& dam, const std::string& foal) { return dam + foal + "\r\n"; };
  const std::string dam = "1230000   ", other = "9990000   ";
  std::string bytes = hnsk(other, "2000000001") + hnsk(dam, "2000000010") + hnsk(other, "2000000011") +
                      hnsk(dam, "2000000012");
  for (int i = 13; i <= 40; ++i) bytes += hnsk(dam, "20000000" + std::to_string(i));
  app.Write(kHnskFile, bytes);
  StatisticsTable table(kHnskFile, HnskLayout());
  table.Load();
  struct Case { std::string dam, foal, code; };
  for (const Case& c : {Case{dam, "2000000010", "01"}, {dam, "2000000012", "03"},
                        {dam, "2000000011", "02"},  // the search reads the foal field of any record
                        {dam, "2000000030", "21"}, {dam, "2000000031", "01"}, {dam, "2000000099", "01"},
                        {"5550000   ", "2000000010", "01"}, {other, "2000000001", "01"},
                        {other, "2000000010", "02"}})
    EXPECT_EQ(FoalOrderCode(table, c.dam, c.foal), c.code) << c.dam << " " << c.foal;
  // Near the end of the file the records past the end count as not equal.
  EXPECT_EQ(FoalOrderCode(table, dam, "2000000040"), "01");
}

std::string HnRecord(const std::string& hanshoku, const std::string& year, const std::string& sanchi) {
  std::string r(251, ' ');
  r.replace(0, 11, "HN120240101").replace(11, 10, hanshoku).replace(196, 4, year).replace(209, sanchi.size(), sanchi);
  return r.replace(249, 2, "\r\n");
}

std::string KsRecord(const std::string& code, const std::string& birth) {
  std::string r(4161, ' ');
  r.replace(0, 11, "KS120240101").replace(11, 5, code).replace(33, 8, birth).replace(227, 2, "21");
  return r.replace(4159, 2, "\r\n");
}

TEST(MasterTables, LastRowOfAKeyWinsAndAMissingFileIsReportedNotCreated) {
  TempAppFolder app;
  app.Write(kHnMasterFile, HnRecord("1110000   ", "2001", "A") + HnRecord("2220000   ", "2002", "B") +
                               HnRecord("1110000   ", "2003", "C"));
  HnMasterTable hn;
  EXPECT_TRUE(hn.Load().complete());
  ASSERT_NE(hn.FindLast("1110000   "), nullptr);
  EXPECT_EQ(hn.FindLast("1110000   ")->BirthYear, "2003");
  EXPECT_EQ(hn.FindLast("1110000   ")->Sanchi.substr(0, 1), "C");
  EXPECT_EQ(hn.FindLast("3330000   "), nullptr);

  app.Write(kKsThisWeekFile, KsRecord("01001", "19800101") + KsRecord("01002", "19850202"));
  JockeyMasterTable ks;
  LoadStatus missing = ks.Load();
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_NE(missing.problems[0].find(kKsMasterFile), std::string::npos);
  EXPECT_FALSE(app.Exists(kKsMasterFile));
  EXPECT_EQ(ks.FindLast("01002")->KishuBirthDate, "19850202");

  app.Write(kKsMasterFile, KsRecord("01002", "19900303") + KsRecord("01003", "19910404"));
  EXPECT_TRUE(ks.Load().complete());
  EXPECT_EQ(ks.week_rows(), 2u);
  EXPECT_EQ(ks.rows().size(), 4u);
  EXPECT_EQ(ks.FindLast("01002")->KishuBirthDate, "19900303");  // the package's row comes later
  EXPECT_EQ(ks.FindLast("01001")->KishuSexCD, "2");
  EXPECT_EQ(ks.FindLast("01001")->KishuShikakuCD, "1");
  EXPECT_EQ(ks.FindLast("09999"), nullptr);
}

}  // namespace
}  // namespace kov
