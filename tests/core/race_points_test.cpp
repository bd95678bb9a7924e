// A ranked race through its pairs and trios: the state's point lists, the
// sort files, the point sort files and the bet CSVs on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "prediction/prediction_state.h"
#include "prediction/race_estimates.h"
#include "prediction/race_points.h"
#include "crlf_lines.h"
#include "test_folder.h"

namespace kov {
namespace {

const char* const kKey = "202007250511";  // 2020-07-25, course 05, race 11
const char* const kCsvFolders[] = {"UMAREN", "WIDE", "UMATAN", "SANRENPUKU", "SANRENTAN"};

std::vector<std::string> Lines(const std::string& text) { return testing::CrLfLines(text); }

// The third cell (the point code) of each point sort line.
std::vector<std::string> SortedCodes(const std::string& text) {
  std::vector<std::string> codes;
  for (const std::string& line : Lines(text)) {
    std::size_t a = line.find(",\"", line.find(",\"") + 2) + 2;
    codes.push_back(line.substr(a, line.find('"', a) - a));
  }
  return codes;
}

class RacePoints : public ::testing::Test {
 protected:
  RacePoints() {
    std::filesystem::create_directories(folder_ / "KAIME");
    for (const char* f : kCsvFolders) std::filesystem::create_directories(folder_ / f);
  }

  // A ranked race of horses 1..n with these estimated speeds.
  PredictionState Race(const std::vector<float>& speeds) {
    PredictionState s;
    s.Codes.rows[0] = {"2001", "05", "東京", "", "東京", "", "", ""};
    s.RaceCount = 1;
    s.RaceIndex = 1;
    s.RaceSyosai.assign(2, {});
    s.Tousu = static_cast<int>(speeds.size());
    ResetRaceArrays(s);
    for (std::size_t j = 1; j <= speeds.size(); ++j) {
      s.GouseiJisoku[j] = s.SuiteiJisoku[j] = speeds[j - 1];
      s.Wakuban[j] = std::to_string((j + 1) / 2);
      s.Bamei[j] = EncodeCp932("テストホース") + std::string(24, ' ');
      s.Futan[j] = "55.0";
      s.SexName[j] = EncodeCp932("牡");
      s.Barei[j] = "04";
      for (auto& grade : s.Shinraido) grade[j] = "A";
      s.KishuName[j] = EncodeCp932("騎手") + "    ";
      s.ChokyoName[j] = EncodeCp932("調教") + "    ";
      s.SuiteiTime[j] = "1.12.00";
      s.SuiteiAgari[j] = "36.00";
    }
    RankRace(s);
    return s;
  }

  std::vector<std::string> Failures(PredictionState& s) {
    std::vector<std::string> failed;
    ScoreRacePoints(race_, s, [&](std::string_view part, const std::exception&) { failed.emplace_back(part); });
    return failed;
  }

  std::string Kaime(const char* suffix) const { return folder_.Read(std::string("KAIME/") + kKey + suffix); }
  std::string Csv(const char* folder) const {
    return folder_.Read(std::string(folder) + "/200725" + "東京11R.csv");
  }

  testing::TempAppFolder folder_;
  const RaceInHand race_ = MakeRaceInHand(keys::RaceId::Checked("2020072505020311"), "10", "18", false);
};

TEST_F(RacePoints, FourEqualHorses) {
  PredictionState s = Race({60, 60, 60, 60});
  EXPECT_TRUE(Failures(s).empty());
  const std::vector<std::string> pairs{"0203", "0204", "0304", "0102", "0103", "0104"};
  EXPECT_EQ(s.UmarenPointCount, 6);
  EXPECT_EQ(std::vector<std::string>(s.UmarenPoints.begin() + 1, s.UmarenPoints.begin() + 7), pairs);
  EXPECT_EQ(SortedCodes(Kaime("UMARENSORT.dat")), pairs);
  // Equal speeds: the 馬単 codes keep the smaller number first, the 3連単
  // codes their ascending order.
  EXPECT_EQ(SortedCodes(Kaime("UMATANSORT.dat")), pairs);
  const std::vector<std::string> trios{"010304", "020304", "010203", "010204"};
  EXPECT_EQ(s.SanpukuPointCount, 4);
  EXPECT_EQ(SortedCodes(Kaime("SANRENSORT.dat")), trios);
  EXPECT_EQ(SortedCodes(Kaime("SANRENTANSORT.dat")), trios);
  EXPECT_EQ(Lines(Kaime("UMARENSORT.dat"))[0], "\"202007250511\",\"Umaren\",\"0203\",120");
  EXPECT_EQ(Lines(Kaime("SANRENTANSORT.dat"))[0], "\"202007250511\",\"sanrentan\",\"010304\",180");
  // The raw lines follow the generation order, pairs before trios.
  std::vector<std::string> raw = Lines(s.KaimeRawLines);
  ASSERT_EQ(raw.size(), 10u);
  EXPECT_EQ(raw[0], "\"202007250511\",\"Umaren\",\"0102\",120,120,0");
  EXPECT_EQ(raw[6], "\"202007250511\",\"Sanrenpuku\",\"010203\",180,180,0");
  EXPECT_EQ(Lines(Csv("UMAREN")).size(), 6u);
  EXPECT_EQ(Lines(Csv("WIDE")).size(), 3u);
  EXPECT_EQ(Lines(Csv("UMATAN")).size(), 12u);
  EXPECT_EQ(Lines(Csv("SANRENPUKU")).size(), 4u);
  EXPECT_EQ(Lines(Csv("SANRENTAN")).size(), 24u);
  EXPECT_EQ(Lines(Csv("UMAREN"))[0], "20200725,05,11,04,02-03,100");
}

TEST_F(RacePoints, FullFieldOfEighteen) {
  std::vector<float> speeds;
  for (int j = 1; j <= 18; ++j) speeds.push_back(55.0f + 0.25f * static_cast<float>(j));  // horse 18 fastest
  PredictionState s = Race(speeds);
  EXPECT_TRUE(Failures(s).empty());
  EXPECT_EQ(Lines(Kaime("SORT.dat")).size(), 18u);
  EXPECT_EQ(Lines(Kaime("LUPSORT.dat")).size(), 18u);
  EXPECT_EQ(Lines(Kaime("UMARENSORT.dat")).size(), 153u);
  EXPECT_EQ(Lines(Kaime("UMATANSORT.dat")).size(), 153u);
  EXPECT_EQ(Lines(Kaime("SANRENSORT.dat")).size(), 816u);
  EXPECT_EQ(Lines(Kaime("SANRENTANSORT.dat")).size(), 816u);
  EXPECT_EQ(Lines(s.KaimeRawLines).size(), 153u + 816u);
  std::vector<std::size_t> expected{7, 3, 14, 10, 60};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Lines(Csv(kCsvFolders[i])).size(), expected[i]) << kCsvFolders[i];
  // The best pair and trio hold the fastest horses: 馬連 smaller number first,
  // 馬単 faster first and then reversed, 3連単 fastest first.
  EXPECT_EQ(s.UmarenPoints[1], "1718");
  EXPECT_EQ(s.UmatanPoints[1], "1817");
  EXPECT_EQ(s.SanpukuPoints[1], "161718");
  EXPECT_EQ(s.SantanPoints[1], "181716");
  EXPECT_EQ(Lines(Csv("UMAREN"))[0], "20200725,05,11,04,17-18,100");
  EXPECT_EQ(Lines(Csv("UMATAN"))[0], "20200725,05,11,06,18-17,100");
  EXPECT_EQ(Lines(Csv("UMATAN"))[1], "20200725,05,11,06,17-18,100");
  EXPECT_EQ(Lines(Csv("SANRENPUKU"))[0], "20200725,05,11,07,16-17-18,100");
  EXPECT_EQ(Lines(Csv("SANRENTAN"))[0], "20200725,05,11,08,18-17-16,100");
  EXPECT_EQ(Lines(Csv("SANRENTAN"))[5], "20200725,05,11,08,16-17-18,100");
  EXPECT_EQ(Lines(Kaime("SORT.dat"))[17].substr(0, 8), "18,\"9\",\"");
}

TEST_F(RacePoints, SmallFieldsGiveOnlyTheirOwnPoints) {
  struct Case {
    int runners;
    std::size_t pairs, trios, umaren, wide, umatan, sanrenpuku, sanrentan;
  };
  for (Case c : {Case{2, 1, 0, 1, 1, 2, 0, 0}, Case{3, 3, 1, 3, 3, 6, 1, 6}, Case{4, 6, 4, 6, 3, 12, 4, 24},
                 Case{0, 0, 0, 0, 0, 0, 0, 0}}) {
    std::vector<float> speeds;
    for (int j = 1; j <= c.runners; ++j) speeds.push_back(60.0f - static_cast<float>(j));
    PredictionState s = Race(speeds);
    EXPECT_TRUE(Failures(s).empty());
    EXPECT_EQ(Lines(Kaime("SORT.dat")).size(), static_cast<std::size_t>(c.runners));
    EXPECT_EQ(Lines(Kaime("UMARENSORT.dat")).size(), c.pairs);
    EXPECT_EQ(Lines(Kaime("SANRENTANSORT.dat")).size(), c.trios);
    std::vector<std::size_t> expected{c.umaren, c.wide, c.umatan, c.sanrenpuku, c.sanrentan};
    for (std::size_t i = 0; i < 5; ++i) {
      std::vector<std::string> lines = Lines(Csv(kCsvFolders[i]));
      EXPECT_EQ(lines.size(), expected[i]) << c.runners << " runners, " << kCsvFolders[i];
      for (const std::string& line : lines) {
        EXPECT_EQ(line.find("--"), std::string::npos) << line;
        EXPECT_EQ(line.find(",-"), std::string::npos) << line;
        EXPECT_EQ(line.find("-,"), std::string::npos) << line;
      }
    }
  }
}

TEST_F(RacePoints, EveryHorseHasItsSortLineEvenWithoutAnAge) {
  PredictionState s = Race({60, 61, 62});
  s.Barei[2] = "  ";  // no extended record gave an age
  EXPECT_TRUE(Failures(s).empty());
  std::vector<std::string> lines = Lines(Kaime("SORT.dat"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, 2), "2,");
  EXPECT_NE(lines[1].find(",\"  \","), std::string::npos) << lines[1];
  EXPECT_EQ(Lines(Kaime("LUPSORT.dat")).size(), 3u);
}

TEST_F(RacePoints, AMissingFolderLosesItsOwnFileOnly) {
  std::filesystem::remove_all(folder_ / "UMATAN");
  PredictionState s = Race({60, 61, 62, 63, 64});
  std::vector<std::string> failed = Failures(s);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("UMATAN/"), std::string::npos) << failed[0];
  EXPECT_EQ(Lines(Csv("SANRENTAN")).size(), 60u);
  EXPECT_EQ(s.UmatanPoints[1], "0504");
}

}  // namespace
}  // namespace kov
