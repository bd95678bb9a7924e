// The race-detail grids built from a hand-made sort file and runner file,
// cell by cell, and the race selection over hand-made record files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "common/files/jv_record_file.h"
#include "jv_record_builder.h"
#include "prediction/race_display_detail.h"
#include "records/race_horse_record.h"
#include "prediction/race_selection.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::TempAppFolder;

const std::string kKey = "202612130511";
constexpr int kWhite = 15;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// One runner as the tests choose it; fields not chosen stay NUL.
struct Horse {
  std::string ninki = "05";      // TanshoNinki, as the record holds it
  std::string nyusen = "09";     // NyusenJuni
  std::string rank = " 6";       // predicted rank in the sort file
  std::string bamei = "テスト";  // UTF-8
  bool extended = true;          // slot 0 (and the earlier runs) written
  float x3 = 57.6f, x4 = 48.0f, x6 = 48.0f, x7 = 0.25f;
  std::string soha = "1345", odds = "0053", kohan = "345", kyori = "1200";
  int earlier_runs = 2;
};

RaceHorseRecord Runner(const Horse& h, int j) {
  RaceHorseRecord r;
  r.Set(runner::RaceId16, 0, kKey.substr(0, 10) + "0503" + kKey.substr(10, 2));
  r.Set(runner::Wakuban, 0, std::to_string((j + 1) / 2 > 8 ? 8 : (j + 1) / 2));
  r.Set(runner::Umaban, 0, Two(j));
  r.Set(runner::KettoNum, 0, "20210" + std::string(5 - std::to_string(j).size(), '0') + std::to_string(j));
  r.Set(runner::Bamei, EncodeCp932(h.bamei));
  r.Set(runner::TanshoNinki, 0, h.ninki);
  r.Set(runner::NyusenJuni, 0, h.nyusen);
  if (!h.extended) return r;
  r.Set(runner::KishuName, 0, EncodeCp932("騎手一"));
  r.Set(runner::ChokyoName, 0, EncodeCp932("調教師"));
  r.Set(runner::SireName, EncodeCp932("父馬名"));
  r.Set(runner::Kyori, 0, h.kyori);
  r.Set(runner::TrackCD, 0, "10");
  r.Set(runner::SohaTime, 0, h.soha);
  r.Set(runner::TanshoOdds, 0, h.odds);
  r.Set(runner::Kohan3F, 0, h.kohan);
  r.SetSpeedSingle(0, 3, h.x3);
  r.SetSpeedSingle(0, 4, h.x4);
  r.SetSpeedSingle(0, 6, h.x6);
  r.SetSpeedSingle(0, 7, h.x7);
  r.SetAgariFW(0, 6, 1.23456f);
  r.SetPaceFW(0, 6, -1.23456f);
  r.SetAgariFW(0, 23, 0.5f);
  r.SetPaceFW(0, 19, -0.0004f);
  // Earlier runs: slot 1 turf at course 05, slot 2 dirt at 08, slot 3 hurdle
  // at 10, slot 4 turf at an overseas course 30.
  const std::array<std::pair<const char*, const char*>, 4> runs = {{{"05", "10"}, {"08", "24"}, {"10", "53"}, {"30", "11"}}};
  for (int k = 1; k <= h.earlier_runs; ++k) {
    r.Set(runner::RaceId16, static_cast<std::size_t>(k), std::string("20260101") + runs[k - 1].first + "010101");
    r.Set(runner::TrackCD, static_cast<std::size_t>(k), runs[k - 1].second);
    r.SetSpeedSingle(static_cast<std::size_t>(k), 7, -0.5f * static_cast<float>(k));
  }
  return r;
}

class RaceDetailTest : public ::testing::Test {
 protected:
  RaceDetailTest() {
    std::filesystem::create_directories(folder / "KAIME");
    std::filesystem::create_directories(folder / "RACE");
  }
  // Runner file and sort file of the race; the sort file's lines in `line_order` of horse numbers.
  void WriteRace(const std::vector<Horse>& horses, std::vector<int> line_order = {}) {
    std::filesystem::remove(folder / ("RACE/" + kKey + ".dat"));
    JvRecordFile file(folder / ("RACE/" + kKey + ".dat"), kRaceHorseLength);
    for (std::size_t j = 1; j <= horses.size(); ++j) file.Append(Runner(horses[j - 1], static_cast<int>(j)).Image());
    file.Close();
    if (line_order.empty())
      for (std::size_t j = 1; j <= horses.size(); ++j) line_order.push_back(static_cast<int>(j));
    std::string sort;
    for (int j : line_order)
      sort += std::to_string(j) + ",\"1\",\"" + (j < 10 ? " " : "") + std::to_string(j) + "\",\"" + horses[j - 1].rank +
              "\",\"牡\",\" 4\",\"name\",\"56.0\",\"A\",\"A\",\"A\",\"A\",\"kishu\",\"1.35.00\",\" 960\"\r\n";
    folder.Write("KAIME/" + kKey + "SORT.dat", EncodeCp932(sort));
  }

  TempAppFolder folder;
  PredictionState state;
  DetailGrids grids;
};

TEST_F(RaceDetailTest, EveryCellOfARunnerInBothGrids) {
  Horse h;
  h.rank = " 3";
  h.ninki = "08";
  h.nyusen = "01";
  h.earlier_runs = 4;
  WriteRace({h});
  const DetailReport report = ShowRaceDetail(grids, state, kKey);
  EXPECT_FALSE(report.sort_file_missing);
  EXPECT_TRUE(report.notes.Clean());
  const std::string name = "テスト" + std::string(15, ' ') + "2021000001EX.dat";
  const std::vector<std::string> row1 = {
      "1    01", "01", "03", "08", "5", "5.3", name, "騎A・調A・父父A・母父A・生A", "1.34.50", "34.5",
      // 1200 m at 48 km/h: 1.5 min; last 3F 2160 / 57.6 = 37.5 s; 600 m at 48 km/h: 0.75 min.
      "1.30.00", "37.50", "0.45.00", "騎手一  ", "1.234", "-1.235", "父馬名" + std::string(30, ' '), "0.5", "0",
      "調教師  ", "0", "-0.001", "", "0", "0"};
  for (int c = 0; c < 25; ++c) EXPECT_EQ(grids.grid1.Text(1, c), row1[c]) << c;
  const std::array<int, 25> colours1 = {kDefaultColour, 14, 10, kWhite, 14, kWhite, kWhite, kWhite, kWhite, kWhite,
                                        kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite,
                                        kWhite, kWhite, kWhite, kWhite, kWhite};
  for (int c = 0; c < 25; ++c) EXPECT_EQ(grids.grid1.BackColour(1, c), colours1[c]) << c;
  EXPECT_EQ(grids.grid1.Text(0, 0), kKey);
  EXPECT_EQ(grids.grid2.Text(0, 0), kKey);
  EXPECT_EQ(grids.grid1.Text(0, 24), "母父馬ペース時速");
  EXPECT_EQ(grids.grid2.Text(0, 11), "前0残差");
  EXPECT_EQ(grids.grid2.Text(0, 75), "前64残差");
  EXPECT_EQ(grids.grid2.Text(0, 76), "");

  const std::vector<std::string> row2 = {"1    01", "01", "03", "08", "5", name, "48", "1.30.00", "1.30.00", "0.25", "0",
                                         "0.25", "-0.5", "-1", "-1.5", "-2", ""};
  for (int c = 0; c < static_cast<int>(row2.size()); ++c) EXPECT_EQ(grids.grid2.Text(1, c), row2[c]) << c;
  for (int c = 16; c < 80; ++c) EXPECT_EQ(grids.grid2.Text(1, c), "") << c;
  // Residual colours: this race turf at course 05, then turf, dirt, hurdle, an overseas course.
  const std::array<int, 5> residual = {kWhite, 10, 14, 11, kWhite};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(grids.grid2.BackColour(1, 11 + k), k == 0 ? 10 : residual[k]) << k;
  EXPECT_EQ(grids.grid2.BackColour(1, 4), kWhite);  // 人気-予想 is never coloured
  EXPECT_EQ(grids.grid2.BackColour(1, 1), 14);
  EXPECT_EQ(state.YosoJuni[1], " 3");
  EXPECT_EQ(state.Tousu, 1);
}

TEST_F(RaceDetailTest, RankAndPopularityColours) {
  struct Case {
    std::string ninki, rank;
    std::string rank_text, ninki_less, grid2_col4;
    int rank_colour, ninki_colour, less_colour;
  };
  const Case cases[] = {
      {"08", " 3", "03", "5", "5", 10, kWhite, 14},
      {"01", " 9", "09", "-8", "-8", kWhite, 14, 12},
      {"03", " 7", "07", "-4", "-4", kWhite, 10, kWhite},
      {"--", " 3", "03", "-3", "--", 10, kWhite, kWhite},
      {"**", " 1", "01", "-1", "**", 14, kWhite, kWhite},
      {"02", " 2", "02", "0", "0", 11, 11, kWhite},
      {"04", " 4", "04", "0", "0", 9, 9, kWhite},
      {"05", " 5", "05", "0", "0", 13, 13, kWhite},
      {"12", " 6", "06", "6", "6", kWhite, kWhite, 14},
      {"01", "12", "12", "-11", "-11", kWhite, 14, 12},
  };
  std::vector<Horse> horses;
  for (const Case& c : cases) {
    Horse h;
    h.ninki = c.ninki;
    h.rank = c.rank;
    horses.push_back(h);
  }
  WriteRace(horses);
  ShowRaceDetail(grids, state, kKey);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int j = static_cast<int>(i) + 1;
    for (const GridCells* g : {&grids.grid1, &grids.grid2}) {
      EXPECT_EQ(g->Text(j, 2), c.rank_text) << j;
      EXPECT_EQ(g->BackColour(j, 2), c.rank_colour) << j;
      EXPECT_EQ(g->BackColour(j, 3), c.ninki_colour) << j;
    }
    EXPECT_EQ(grids.grid1.Text(j, 4), c.ninki_less) << j;
    EXPECT_EQ(grids.grid1.BackColour(j, 4), c.less_colour) << j;
    EXPECT_EQ(grids.grid2.Text(j, 4), c.grid2_col4) << j;
  }
}

TEST_F(RaceDetailTest, RanksComeFromTheHorseNumberOfEachSortLine) {
  std::vector<Horse> horses(3);
  horses[0].rank = " 2";
  horses[1].rank = " 3";
  horses[2].rank = " 1";
  WriteRace(horses, {3, 1, 2});
  ShowRaceDetail(grids, state, kKey);
  EXPECT_EQ(grids.grid1.Text(1, 2), "02");
  EXPECT_EQ(grids.grid1.Text(2, 2), "03");
  EXPECT_EQ(grids.grid1.Text(3, 2), "01");
}

TEST_F(RaceDetailTest, TwelveRunnersAfterEighteenLeaveRowsThirteenToEighteenEmptyAndWhite) {
  std::vector<Horse> eighteen(18);
  for (int j = 0; j < 18; ++j) eighteen[j].rank = (j + 1 < 10 ? " " : "") + std::to_string(j + 1);
  WriteRace(eighteen);
  ShowRaceDetail(grids, state, kKey);
  ASSERT_EQ(grids.grid1.Text(18, 0), "8    18");
  ASSERT_EQ(grids.grid1.BackColour(18, 2), kWhite);
  ASSERT_EQ(grids.grid1.BackColour(1, 2), 14);
  std::vector<Horse> twelve(12);
  WriteRace(twelve);
  ShowRaceDetail(grids, state, kKey);
  for (int r = 13; r <= 18; ++r) {
    EXPECT_EQ(grids.grid1.Text(r, 0), "");
    EXPECT_EQ(grids.grid2.Text(r, 0), "");
    for (int c = 1; c < 25; ++c) EXPECT_EQ(grids.grid1.Text(r, c), "") << r << c;
    for (int c = 1; c < 25; ++c) EXPECT_EQ(grids.grid1.BackColour(r, c), kWhite) << r << c;
    for (int c = 1; c < 80; ++c) EXPECT_EQ(grids.grid2.Text(r, c), "") << r << c;
    for (int c = 1; c < 80; ++c) EXPECT_EQ(grids.grid2.BackColour(r, c), kWhite) << r << c;
  }
  for (int j = 1; j <= 12; ++j) EXPECT_EQ(grids.grid1.Text(j, 2), "06") << j;
  for (int j = 13; j <= 18; ++j) EXPECT_EQ(state.YosoJuni[j], "") << j;
}

TEST_F(RaceDetailTest, CellsThatCannotBeFormedStayEmptyAndTheRestIsDrawn) {
  std::vector<Horse> horses(4);
  horses[0].extended = false;  // no extended records
  horses[0].bamei = "";
  horses[1].x6 = 0.0f;  // speed 0: its times cannot be formed
  horses[1].x3 = 0.0f;
  horses[2].kohan = "   ";
  horses[2].soha = "    ";
  horses[2].odds = "    ";
  horses[3].ninki = "  ";
  WriteRace(horses);
  ShowRaceDetail(grids, state, kKey);
  // Without extended records: the entry's own fields only.
  EXPECT_EQ(grids.grid1.Text(1, 6), std::string(18, ' ') + "2021000001EX.dat");
  for (int c : {5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(grids.grid1.Text(1, c), "") << c;
  for (int c = 6; c < 80; ++c) EXPECT_EQ(grids.grid2.Text(1, c), "") << c;
  EXPECT_EQ(grids.grid1.Text(1, 7), "騎A・調A・父父A・母父A・生A");
  // Speed 0.
  EXPECT_EQ(grids.grid1.Text(2, 10), "");
  EXPECT_EQ(grids.grid1.Text(2, 11), "");
  EXPECT_EQ(grids.grid1.Text(2, 12), "0.45.00");
  EXPECT_EQ(grids.grid2.Text(2, 7), "");
  EXPECT_EQ(grids.grid2.Text(2, 6), "0");
  // Blank fields.
  for (int c : {5, 8, 9}) EXPECT_EQ(grids.grid1.Text(3, c), "") << c;
  EXPECT_EQ(grids.grid1.Text(3, 10), "1.30.00");
  EXPECT_EQ(grids.grid1.Text(4, 4), "");
  EXPECT_EQ(grids.grid1.Text(4, 3), "  ");
}

TEST_F(RaceDetailTest, MissingFilesAreNotCreatedAndLeaveTheFramedGrids) {
  const DetailReport report = ShowRaceDetail(grids, state, kKey);
  EXPECT_TRUE(report.sort_file_missing);
  EXPECT_TRUE(report.runner_file_missing);
  EXPECT_FALSE(folder.Exists("RACE/" + kKey + ".dat"));
  EXPECT_FALSE(folder.Exists("KAIME/" + kKey + "SORT.dat"));
  EXPECT_EQ(grids.grid1.Text(0, 1), "入線");
  EXPECT_EQ(grids.grid1.Text(1, 1), "");
  EXPECT_EQ(state.Tousu, 0);
}

TEST(DetailTexts, TimesOfTheDetailGrids) {
  EXPECT_EQ(ActualTimeText("1345"), "1.34.50");
  EXPECT_EQ(ActualTimeText("    "), "");
  EXPECT_EQ(ActualTimeText(std::string(4, '\0')), "");
  struct Case { float speed; const char* text; };
  const Case cases[] = {{57.6f, "37.50"}, {60.0f, "36.00"}, {70.0f, "30.85"}, {20.0f, "108.00"}, {216.0f, "10.00"},
                        {400.0f, "5.40"}, {0.0f, ""}, {-5.0f, ""},
                        // Damaged runner files: no number a cell could show.
                        {1e-30f, ""}, {std::numeric_limits<float>::denorm_min(), ""},
                        {std::numeric_limits<float>::infinity(), ""}, {std::numeric_limits<float>::quiet_NaN(), ""}};
  for (const Case& c : cases) EXPECT_EQ(EstimatedLast3FText(c.speed), c.text) << c.speed;
}

}  // namespace
}  // namespace kov
