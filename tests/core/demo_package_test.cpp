// The model package the demo program ships: unpacked by its ZURAVO.EXE, read
// by the program's own loaders, keyed to the demo week's horses and jockeys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "common/files/jv_record_line_file.h"
#include "extended/breeding_jockey_masters.h"
#include "extended/code_table.h"
#include "extended/factor_items.h"
#include "records/kakudai_kouzoutai.h"
#include "records/statistics_layouts.h"
#include "extended/statistics_table.h"
#include "extended/statistics_tables.h"
#include "extended/window_model_sets.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

class DemoPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string command = testing::DemoProgram() + " --scale test " + folder.path().string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // KettoNum and jockey codes of this week's horse and jockey masters.
  std::set<std::string> MasterKeys(std::string_view kind, std::size_t offset, std::size_t width) const {
    std::set<std::string> keys;
    for (const auto& file : fs::directory_iterator(folder / "JVLINK/TCVN")) {
      JvRecordLineReader reader(file.path());
      std::string line;
      while (reader.Next(line))
        if (line.compare(0, 2, kind) == 0) keys.insert(line.substr(offset, width));
    }
    return keys;
  }

  // Every record line of one kind in the files of a JVLINK folder.
  std::vector<std::string> Lines(std::string_view subfolder, std::string_view kind) const {
    std::vector<std::string> lines;
    for (const auto& file : fs::directory_iterator(folder / "JVLINK" / subfolder)) {
      if (!file.is_regular_file()) continue;
      JvRecordLineReader reader(file.path());
      std::string line;
      while (reader.Next(line))
        if (line.compare(0, 2, kind) == 0) lines.push_back(line);
    }
    return lines;
  }

  testing::TempAppFolder folder;
};

// The cells of each line of a model file as the demo wrote it (quotes removed):
// one line per factor, or the 30 lines of a total file.
std::vector<std::vector<std::string>> CellsPerLine(const std::string& bytes) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::vector<std::string> cells;
    std::string line = bytes.substr(start, end - start);
    for (std::size_t from = 0; !line.empty() && from <= line.size();) {
      std::size_t comma = std::min(line.find(',', from), line.size());
      std::string cell = line.substr(from, comma - from);
      if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
      cells.push_back(cell);
      from = comma + 1;
    }
    lines.push_back(cells);
    start = end + 2;
  }
  return lines;
}

// The record number a scan from record 1 finds for `key`, 0 when none: the rule
// the indexed lookups must keep.
std::size_t ScanFromRecordOne(const std::string& bytes, const RecordLayout& layout, const std::string& key) {
  for (std::size_t n = 1; n * layout.length <= bytes.size(); ++n)
    if (bytes.compare((n - 1) * layout.length, layout.key_width, key) == 0) return n;
  return 0;
}

TEST_F(DemoPackageTest, ZuravoExeUnpacksAPackageTheLoadersReadWhole) {
  EXPECT_FALSE(folder.Exists("OPTION1N"));  // the package arrives packed, as on a new machine
  ASSERT_EQ(std::system((folder / "ZURAVO.EXE").string().c_str()), 0);
  ASSERT_TRUE(folder.Exists("OPTION1N/KYOSOBA.dat"));
  ASSERT_TRUE(folder.Exists("OPTION1N/STALLION.dat"));

  WindowModelSets models;
  LoadStatus status = LoadWindowModelSets(models);
  EXPECT_TRUE(status.complete()) << status.Text();
  for (TrackSurface surface : kTrackSurfaces) {
    const FactorWeightSet& set = models[surface];
    EXPECT_GT(set.TotalData[1], 0);
    // The hurdle model has only running-speed weights, which serve for all three speeds.
    if (surface == TrackSurface::Shog) {
      for (int i = 1; i <= set.TotalData[1]; ++i) EXPECT_EQ(set.Agari(1, i), set.Soha(1, i));
    }
  }

  CodeTable codes;
  EXPECT_TRUE(LoadCodeTable(codes).complete());
  EXPECT_EQ(LookupCodeTable(codes, "2001", "05", 4), "東京");
}

TEST_F(DemoPackageTest, StatisticsTablesAreKeyedToTheWeekWithOneKeyMissingOnPurpose) {
  ASSERT_EQ(std::system((folder / "ZURAVO.EXE").string().c_str()), 0);
  StatisticsTable kyosoba(kKyosobaFile, KyosobaLayout());
  StatisticsTable jockeys(kKishuSeiseiFile, SeisekiLayout());
  ASSERT_TRUE(kyosoba.Load().complete());
  ASSERT_TRUE(jockeys.Load().complete());

  auto missing = [](const StatisticsTable& table, const std::set<std::string>& keys) {
    int count = 0;
    for (const std::string& key : keys) count += table.FindFirst(key) == 0;
    return count;
  };
  std::set<std::string> horses = MasterKeys("UM", 11, 10);
  std::set<std::string> jockey_codes = MasterKeys("KS", 11, 5);
  ASSERT_GT(horses.size(), 10u);
  EXPECT_EQ(missing(kyosoba, horses), 1);
  // The rider left out may be one who rode the week's horses in past runs only.
  EXPECT_LE(missing(jockeys, jockey_codes), 1);
}

TEST_F(DemoPackageTest, RunningThePackageTwiceGivesTheSameFiles) {
  ASSERT_EQ(std::system((folder / "ZURAVO.EXE").string().c_str()), 0);
  std::string first = folder.Read("OPTION1N/HAHAUMA.dat");
  fs::path elsewhere = folder / "elsewhere";
  ASSERT_EQ(std::system(((folder / "ZURAVO.EXE").string() + " " + elsewhere.string() + " >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((folder / "ZURAVO.EXE").string().c_str()), 0);
  EXPECT_EQ(folder.Read("OPTION1N/HAHAUMA.dat"), first);
  EXPECT_EQ(folder.Read("elsewhere/OPTION1N/HAHAUMA.dat"), first);
}

TEST_F(DemoPackageTest, ModelFilesReadBackExactlyAsWrittenWithTheirDeliberateCases) {
  ASSERT_EQ(std::system((folder / "ZURAVO.EXE").string().c_str()), 0);
  WindowModelSets models;
  ASSERT_TRUE(LoadWindowModelSets(models).complete());
  for (TrackSurface surface : kTrackSurfaces) {
    const std::string word(SurfaceWord(surface));
    SCOPED_TRACE(word);
    auto file = [&](const std::string& name) {
      EXPECT_TRUE(folder.Exists("OPTION1N/" + name)) << name;  // six files for every surface
      return CellsPerLine(folder.Read("OPTION1N/" + name));
    };
    const std::string tail = "201401N2018.dat";
    const auto totals = file("QA1" + word + "TotalData" + tail), codes = file(word + "ItemCategory" + tail),
               counts = file(word + "ItemCategoryCount" + tail), agari = file("QA1" + word + "AgariWeightData" + tail),
               pace = file("QA1" + word + "PaceWeightData" + tail), soha = file("QA1" + word + "SohaWeightData" + tail);
    ASSERT_EQ(totals.size(), 30u);
    ASSERT_EQ(codes.size(), 30u);
    const bool hurdle = surface == TrackSurface::Shog;
    const FactorWeightSet& set = models[surface];
    bool count_zero_in_factor_1 = false, hurdle_files_differ = false;
    int beyond_20 = 0;
    for (int k = 1; k <= kFactorCount; ++k) {
      const std::size_t n = codes[k - 1].size();
      ASSERT_EQ(totals[k - 1], std::vector<std::string>{std::to_string(n)}) << k;
      ASSERT_EQ(set.TotalData[k], static_cast<int32_t>(n)) << k;
      for (std::size_t i = 1; i <= n; ++i) {
        const std::string& code = codes[k - 1][i - 1];
        EXPECT_EQ(code.size(), kakudai::kFactorCodeWidths[k - 1]) << k << " [" << code << "]";
        EXPECT_EQ(set.Code(k, i), code);
        EXPECT_EQ(set.Count(k, i), std::stoi(counts[k - 1][i - 1]));
        const float s = std::strtof(soha[k - 1][i - 1].c_str(), nullptr);
        const float a = std::strtof(agari[k - 1][i - 1].c_str(), nullptr);
        const float p = std::strtof(pace[k - 1][i - 1].c_str(), nullptr);
        // The hurdle model takes all three weights from its running-speed file.
        EXPECT_EQ(set.Soha(k, i), s);
        EXPECT_EQ(set.Agari(k, i), hurdle ? s : a);
        EXPECT_EQ(set.Pace(k, i), hurdle ? s : p);
        hurdle_files_differ |= a != s || p != s;
        if (k == FactorYear) {
          count_zero_in_factor_1 |= set.Count(k, i) == 0;
          for (float w : {a, p, s}) EXPECT_TRUE(w > 50.0f && w < 66.0f) << "base speed " << w;
        } else if (std::max({a, p, s}) > 20.0f) {
          ++beyond_20;
        } else {
          for (float w : {a, p, s}) EXPECT_LE(std::fabs(w), 3.0f) << k << "/" << i;
        }
      }
    }
    EXPECT_EQ(set.TotalData[FactorNichiji], 0);  // a factor without categories
    EXPECT_TRUE(count_zero_in_factor_1);
    EXPECT_EQ(beyond_20, 1);
    EXPECT_TRUE(hurdle_files_differ);  // so the hurdle check above means something
  }
}

TEST_F(DemoPackageTest, EveryTableIsKeyedToTheWeekAndLookupsAgreeWithAScanFromRecordOne) {
  ASSERT_EQ(std::system((folder / "ZURAVO.EXE").string().c_str()), 0);
  // The keys the computation will ask for, in the forms it holds them: the
  // pedigree numbers as the fetch narrows them, the jockeys of every run of
  // the week's horses, past runs included.
  std::set<std::string> horses, sires, dams, jockeys, trainers;
  for (const std::string& line : Lines("TCVN", "UM")) {
    UmFields delivered, stored;
    ParseUM(line, delivered);
    ParseUM(PackUmRecord(delivered), stored);
    horses.insert(stored.KettoNum);
    sires.insert(stored.Ketto3[0].HanshokuNum);
    dams.insert(stored.Ketto3[1].HanshokuNum);
  }
  std::vector<SeFields> runs;
  for (const std::string& line : Lines("RACE", "SE")) {
    runs.emplace_back();
    ParseSE(line, runs.back());
  }
  for (const SeFields& se : runs)
    if (horses.count(se.KettoNum)) {
      jockeys.insert(se.KishuCode);
      trainers.insert(se.ChokyoCode);
    }
  // The past run whose jockey has no record anywhere is a case of its own.
  ASSERT_EQ(jockeys.erase("99999"), 1u);
  ASSERT_GT(sires.size(), 5u);
  ASSERT_GT(jockeys.size(), 5u);
  ASSERT_EQ(sires.begin()->size(), 10u);
  EXPECT_EQ(sires.begin()->substr(8), "  ");  // the narrowed form

  struct Case { const char* file; const RecordLayout& layout; const std::set<std::string>& keys; };
  for (const Case& c : {Case{kKyosobaFile, KyosobaLayout(), horses}, {kStallionFile, BloodStatLayout(), sires},
                        {kHahaumaFile, BloodStatLayout(), dams}, {kHnskFile, HnskLayout(), dams},
                        {kKishuSeiseiFile, SeisekiLayout(), jockeys}, {kChokyoSeiseiFile, SeisekiLayout(), trainers}}) {
    SCOPED_TRACE(c.file);
    StatisticsTable table(c.file, c.layout);
    ASSERT_TRUE(table.Load().complete());
    const std::string bytes = folder.Read(c.file);
    ASSERT_EQ(bytes.size() % c.layout.length, 0u);
    int missing = 0;
    for (const std::string& key : c.keys) {
      const std::size_t scanned = ScanFromRecordOne(bytes, c.layout, key);
      EXPECT_EQ(table.FindFirst(key), scanned) << "[" << key << "]";
      missing += scanned == 0;
    }
    EXPECT_EQ(missing, 1);  // one key left out on purpose
  }

  // STALLION.dat holds one sire twice; every reader gets its first record.
  StatisticsTable stallion(kStallionFile, BloodStatLayout());
  stallion.Load();
  std::map<std::string, int> seen;
  std::string twice;
  for (std::size_t n = 1; n <= stallion.RecordCount(); ++n)
    if (++seen[std::string(stallion.Record(n).Key())] == 2) twice = std::string(stallion.Record(n).Key());
  ASSERT_FALSE(twice.empty());
  EXPECT_TRUE(sires.count(twice));
  EXPECT_EQ(stallion.FindFirst(twice), ScanFromRecordOne(folder.Read(kStallionFile), BloodStatLayout(), twice));

  // The masters of the record assembly know every sire and dam and every jockey but one.
  HnMasterTable hn;
  JockeyMasterTable ks;
  ASSERT_TRUE(hn.Load().complete());
  ASSERT_TRUE(ks.Load().complete());
  for (const std::set<std::string>* keys : {&sires, &dams})
    for (const std::string& key : *keys) EXPECT_NE(hn.FindLast(key), nullptr) << key;
  int jockeys_missing = 0;
  for (const std::string& code : jockeys) jockeys_missing += ks.FindLast(code) == nullptr;
  EXPECT_EQ(jockeys_missing, 1);
}

TEST_F(DemoPackageTest, CodeTableNamesEveryCodeTheWeekLooksUp) {
  const std::string bytes = folder.Read(kCodeTableFile);
  EXPECT_NE(bytes.find(EncodeCp932("\"2001\",\"05\",\"東京競馬場\"")), std::string::npos);  // CP932 on disk
  CodeTable codes;
  ASSERT_TRUE(LoadCodeTable(codes).complete());
  EXPECT_LE(codes.rows_read, CodeTable::kRows);

  std::set<std::tuple<std::string, std::string, int>> wanted;
  auto want = [&](const char* table, const std::string& code, int column) { wanted.insert({table, code, column}); };
  for (const std::string& line : Lines("RACE", "RA")) {
    RaFields ra;
    ParseRA(line, ra);
    want("2001", ra.RaceId16.JyoCD, 4);
    want("2001", ra.RaceId16.JyoCD, 6);
    want("2002", ra.YobiCD, 4);
    want("2005", ra.SyubetuCD, 4);
    want("2009", ra.TrackCD, 3);
    want("2011", ra.TenkoCD, 2);
    want("2010", ra.TrackCD >= "23" && ra.TrackCD <= "29" ? ra.DirtBabaCD : ra.ShibaBabaCD, 2);
    if (ra.GradeCD != " ") want("2003", ra.GradeCD, 2);
    if (ra.JokenCD[4] != "000") want("2007", ra.JokenCD[4], 2);
  }
  for (const std::string& line : Lines("RACE", "SE")) {
    SeFields se;
    ParseSE(line, se);
    want("2202", se.SexCD, 2);
  }
  ASSERT_GT(wanted.size(), 20u);
  for (const auto& [table, code, column] : wanted) {
    if ((table == "2010" || table == "2011") && code == "0") continue;  // not yet known: no name
    EXPECT_NE(LookupCodeTable(codes, table, code, column), "") << table << "/" << code << "/" << column;
  }
  EXPECT_EQ(LookupCodeTable(codes, "2009", "54", 3).substr(0, 3), "障");  // first character: the surface
}

}  // namespace
}  // namespace kov
