// The model package the demo program ships: unpacked by its ZURAVO.EXE, read
// by the program's own loaders, keyed to the demo week's horses and jockeys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "acquisition/jv_parse.h"
#include "common/jv_record_line_file.h"
#include "extended/code_table.h"
#include "extended/statistics_layouts.h"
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

  testing::TempAppFolder folder;
};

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
    if (surface == TrackSurface::Shog)
      for (int i = 1; i <= set.TotalData[1]; ++i) EXPECT_EQ(set.Agari(1, i), set.Soha(1, i));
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
  EXPECT_EQ(missing(jockeys, jockey_codes), 1);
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

}  // namespace
}  // namespace kov
