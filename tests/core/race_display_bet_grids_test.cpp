// The four bet grids and the payout grid of the race display, built from
// hand-made point files, odds tables and payout records, cell by cell.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "jv_record_builder.h"
#include "prediction/race_display_bet_grids.h"
#include "prediction/race_display_payouts.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::TempAppFolder;

const std::string kKey = "202612130511";
constexpr int kWhite = 15, kYellow = 14, kGreen = 10, kMagenta = 13;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Every pair / trio of horses 1..n in ascending number order.
std::vector<std::string> Pairs(int n) {
  std::vector<std::string> v;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) v.push_back(Two(a) + Two(b));
  return v;
}
std::vector<std::string> Trios(int n) {
  std::vector<std::string> v;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int c = b + 1; c <= n; ++c) v.push_back(Two(a) + Two(b) + Two(c));
  return v;
}
// The ordered forms: the higher numbers taken as the faster horses.
std::string Reversed(const std::string& code) {
  std::string out;
  for (std::size_t i = code.size(); i >= 2; i -= 2) out += code.substr(i - 2, 2);
  return out;
}

class BetGridsTest : public ::testing::Test {
 protected:
  BetGridsTest() { std::filesystem::create_directories(folder / "KAIME"); }

  void WritePoints(const std::string& suffix, const std::string& word, const std::vector<std::string>& codes) {
    std::string text;
    float score = 500;
    for (const std::string& c : codes) text += "\"" + kKey + "\",\"" + word + "\",\"" + c + "\"," + std::to_string(score--) + "\r\n";
    folder.Write("KAIME/" + kKey + suffix, text);
  }
  void WriteRace(int n) {
    std::vector<std::string> umatan, santan;
    for (const std::string& c : Pairs(n)) umatan.push_back(Reversed(c));
    for (const std::string& c : Trios(n)) santan.push_back(Reversed(c));
    WritePoints("UMARENSORT.dat", "Umaren", Pairs(n));
    WritePoints("UMATANSORT.dat", "Umatan", umatan);
    WritePoints("SANRENSORT.dat", "Sanrenpuke", Trios(n));
    WritePoints("SANRENTANSORT.dat", "sanrentan", santan);
  }
  // Pair table (i, j) = (10 i + j) / 10 written plainly ("3.5", "4"); trio
  // table (i, j, k) = 100 i + 10 j + k. Cells (1, 2) and (1, 2, 3) hold 0.
  void WriteOdds() {
    std::string pairs, trios;
    for (int i = 0; i <= 18; ++i)
      for (int j = 0; j <= 18; ++j) {
        pairs += PairOdds(i, j) + "\r\n";
        for (int k = 0; k <= 18; ++k) trios += TrioOdds(i, j, k) + "\r\n";
      }
    for (const char* s : {"UMARENODDS.dat", "UMATANODDS.dat"}) folder.Write("KAIME/" + kKey + s, pairs);
    for (const char* s : {"SANRENODDS.dat", "SANRENTANODDS.dat"}) folder.Write("KAIME/" + kKey + s, trios);
  }
  static std::string PairOdds(int i, int j) {
    if (i == 1 && j == 2) return "0";
    const int tenths = 10 * i + j;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
  }
  static std::string TrioOdds(int i, int j, int k) {
    return i == 1 && j == 2 && k == 3 ? "0" : std::to_string(100 * i + 10 * j + k);
  }
  static int N(const std::string& code, int part) { return std::stoi(code.substr(2 * part, 2)); }

  // Checks every cell of the point area of all four grids for a race whose
  // point files list `n` runners, without hits; odds present or not.
  void ExpectPlainGrids(int n, bool odds) {
    const std::vector<std::string> pairs = Pairs(n), trios = Trios(n);
    for (int r = 1; r <= kPairPointRows; ++r) {
      const bool point = r <= static_cast<int>(pairs.size());
      const std::string up = point ? pairs[r - 1] : "", down = point ? Reversed(up) : "";
      EXPECT_EQ(grids.umaren.Text(r, 1), point ? up.substr(0, 2) + "-" + up.substr(2, 2) : "") << r;
      EXPECT_EQ(grids.umaren.Text(r, 2), point && odds ? PairOdds(N(up, 0), N(up, 1)) : "") << r;
      EXPECT_EQ(grids.umatan.Text(r, 1), point ? down.substr(0, 2) + "→" + down.substr(2, 2) : "") << r;
      EXPECT_EQ(grids.umatan.Text(r, 2), point && odds ? PairOdds(N(down, 0), N(down, 1)) : "") << r;
      EXPECT_EQ(grids.umatan.Text(r, 3), point && odds ? PairOdds(N(down, 1), N(down, 0)) : "") << r;
      for (int c = 1; c <= 2; ++c) EXPECT_EQ(grids.umaren.BackColour(r, c), kWhite);
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(grids.umatan.BackColour(r, c), kWhite);
    }
    for (int r = kPairPointRows + 1; r < grids.umatan.Rows(); ++r)
      for (int c = 0; c < 4; ++c) ASSERT_EQ(grids.umatan.Text(r, c), "") << r;
    for (int r = 1; r <= kTrioPointRows; ++r) {
      const bool point = r <= static_cast<int>(trios.size());
      const std::string up = point ? trios[r - 1] : "", down = point ? Reversed(up) : "";
      ASSERT_EQ(grids.sanren.Text(r, 1), point ? up.substr(0, 2) + "-" + up.substr(2, 2) + "-" + up.substr(4, 2) : "");
      ASSERT_EQ(grids.sanren.Text(r, 2), point && odds ? TrioOdds(N(up, 0), N(up, 1), N(up, 2)) : "") << r;
      ASSERT_EQ(grids.santan.Text(r, 1), point ? down.substr(0, 2) + "→" + down.substr(2, 2) + "→" + down.substr(4, 2) : "");
      if (point) {
        const int a = N(down, 0), b = N(down, 1), c = N(down, 2);
        const std::array<std::string, 6> six = {TrioOdds(a, b, c), TrioOdds(a, c, b), TrioOdds(b, a, c),
                                                TrioOdds(b, c, a), TrioOdds(c, a, b), TrioOdds(c, b, a)};
        for (int o = 0; o < 6; ++o) ASSERT_EQ(grids.santan.Text(r, 2 + o), odds ? six[o] : "") << r << " " << o;
      } else {
        for (int o = 0; o < 6; ++o) ASSERT_EQ(grids.santan.Text(r, 2 + o), "") << r;
      }
      for (int c = 1; c <= 2; ++c) ASSERT_EQ(grids.sanren.BackColour(r, c), kWhite);
      for (int c = 1; c <= 7; ++c) ASSERT_EQ(grids.santan.BackColour(r, c), kWhite);
    }
  }

  HrFields Payout(const std::string& key = kKey) {
    HrFields hr = testing::NewForm<HrFields>(
        "HR", testing::MakeRaceId(key.substr(0, 4), key.substr(4, 4), key.substr(8, 2), "05", "03", key.substr(10, 2)), "2");
    HrRecord image = PackHrRecord(hr);  // every field blank-filled to its width
    ParseHR(image, hr);
    return hr;
  }
  static void Pay(PayEntry& e, const std::string& kumi, const std::string& pay, const std::string& ninki) {
    e.Kumi = kumi;
    e.Pay = pay;
    e.Ninki = ninki;
  }

  TempAppFolder folder;
  BetGrids grids = BetGridsDesign();
};


TEST_F(BetGridsTest, EighteenRunnersFillEveryPointRowWithItsOddsAndTheFixedColumn) {
  WriteRace(18);
  WriteOdds();
  ShowKaimeGrids(grids, kKey, nullptr);
  ExpectPlainGrids(18, true);
  // Captions, widths, tier labels and the recommendation text.
  const std::vector<std::string> umaren = {"馬連", "買い目", "実オッズ"};
  const std::vector<std::string> umatan = {"馬単", "買い目", "正順オッズ", "逆順オッズ"};
  const std::vector<std::string> sanren = {"３連複", "買い目", "実オッズ"};
  const std::vector<std::string> santan = {"３連単", "買い目", "第1順Odds", "第2順Odds", "第3順Odds",
                                           "第4順Odds", "第5順Odds", "第6順Odds"};
  const std::pair<const GridCells*, const std::vector<std::string>*> captions[] = {
      {&grids.umaren, &umaren}, {&grids.umatan, &umatan}, {&grids.sanren, &sanren}, {&grids.santan, &santan}};
  for (const auto& [g, words] : captions)
    for (std::size_t c = 0; c < words->size(); ++c) EXPECT_EQ(g->Text(0, static_cast<int>(c)), (*words)[c]);
  EXPECT_EQ(grids.umaren.Rows(), 154);
  EXPECT_EQ(grids.umatan.Rows(), 517);
  EXPECT_EQ(grids.sanren.Rows(), 817);
  EXPECT_EQ(grids.santan.Rows(), 817);
  EXPECT_EQ(grids.santan.Cols(), 8);
  for (const GridCells* g : {&grids.umaren, &grids.umatan, &grids.sanren, &grids.santan}) EXPECT_EQ(g->ColWidth(0), 1200);
  EXPECT_EQ(grids.umatan.ColWidth(1), 1500);
  EXPECT_EQ(grids.santan.ColWidth(1), 1500);
  for (const GridCells* g : {&grids.umaren, &grids.umatan}) {
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(g->Text(k, 0), "本線　" + std::to_string(k) + " 点目");
      EXPECT_EQ(g->Text(k + 6, 0), "準本線 " + std::to_string(k) + " 点目");
      EXPECT_EQ(g->Text(k + 12, 0), "伏兵　" + std::to_string(k) + " 点目");
    }
    EXPECT_EQ(g->Text(19, 0), "買い目として");
    EXPECT_EQ(g->Text(20, 0), "強く推奨でき");
    EXPECT_EQ(g->Text(21, 0), "るには本線の");
    EXPECT_EQ(g->Text(22, 0), "みです。");
    EXPECT_EQ(g->Text(23, 0), "");
  }
  for (const GridCells* g : {&grids.sanren, &grids.santan}) {
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(g->Text(k, 0), "本線　" + std::to_string(k) + " 点目");
      EXPECT_EQ(g->Text(k + 7, 0), "準本線 " + std::to_string(k) + " 点目");
      EXPECT_EQ(g->Text(k + 14, 0), "伏兵　" + std::to_string(k) + " 点目");
    }
    EXPECT_EQ(g->Text(22, 0), "買い目として");
    EXPECT_EQ(g->Text(23, 0), "強く推奨でき");
    EXPECT_EQ(g->Text(24, 0), "るのは本線の");
    EXPECT_EQ(g->Text(25, 0), "みです。");
    EXPECT_EQ(g->Text(26, 0), "");
  }
}

TEST_F(BetGridsTest, FiveRunnersAfterEighteenLeaveNothingOfTheEarlierRace) {
  WriteRace(18);
  WriteOdds();
  HrFields hr = Payout();
  Pay(hr.PayUmaren[0], "0102", "000000500", "001");
  ShowKaimeGrids(grids, kKey, &hr);
  ASSERT_EQ(grids.umaren.BackColour(1, 1), kGreen);
  WriteRace(5);
  ShowKaimeGrids(grids, kKey, nullptr);
  ExpectPlainGrids(5, true);
  EXPECT_EQ(grids.umaren.Text(18, 0), "伏兵　6 点目");  // the labels stand beside empty rows
  EXPECT_EQ(grids.santan.Text(21, 0), "伏兵　7 点目");
}

TEST_F(BetGridsTest, OddsNeverFetchedLeaveEveryOddsCellEmpty) {
  WriteRace(5);
  ShowKaimeGrids(grids, kKey, nullptr);
  ExpectPlainGrids(5, false);
}

TEST_F(BetGridsTest, MissingPointFilesShowTheFrameAndNoPoint) {
  WriteOdds();
  ShowKaimeGrids(grids, kKey, nullptr);
  ExpectPlainGrids(0, true);
  EXPECT_EQ(grids.umaren.Text(1, 0), "本線　1 点目");
}

TEST_F(BetGridsTest, PointFileReadUpToTheGridsCapacityAndUnreadableNumbersShowNoOdds) {
  WriteOdds();
  std::vector<std::string> codes = Pairs(18);
  codes[0] = "1920";  // beyond the odds table
  codes[1] = "0x12";
  for (int extra = 0; extra < 20; ++extra) codes.push_back("0102");
  WritePoints("UMARENSORT.dat", "Umaren", codes);
  ShowKaimeGrids(grids, kKey, nullptr);
  EXPECT_EQ(grids.umaren.Text(1, 1), "19-20");
  EXPECT_EQ(grids.umaren.Text(1, 2), "");
  EXPECT_EQ(grids.umaren.Text(2, 1), "0x-12");
  EXPECT_EQ(grids.umaren.Text(2, 2), "");
  EXPECT_EQ(grids.umaren.Text(3, 2), PairOdds(1, 4));
  EXPECT_EQ(grids.umaren.Text(153, 1), "17-18");
}

TEST_F(BetGridsTest, WideAndUmarenHitsEndYellowAndGreen) {
  WriteRace(18);
  WriteOdds();
  HrFields hr = Payout();
  Pay(hr.PayUmaren[0], "0305", "000001230", "004");
  Pay(hr.PayWide[0], "0305", "000000450", "003");
  Pay(hr.PayWide[1], "0311", "000000980", "010");
  Pay(hr.PayWide[2], "0511", "000001500", "015");
  Pay(hr.PaySanrenpuku[0], "030511", "000004560", "012");
  ShowKaimeGrids(grids, kKey, &hr);
  const std::vector<std::string> pairs = Pairs(18), trios = Trios(18);
  for (int r = 1; r <= 153; ++r) {
    const std::string& c = pairs[r - 1];
    const int want = c == "0305" ? kGreen : (c == "0311" || c == "0511") ? kYellow : kWhite;
    EXPECT_EQ(grids.umaren.BackColour(r, 1), want) << c;
    EXPECT_EQ(grids.umaren.BackColour(r, 2), want) << c;
  }
  for (int r = 1; r <= 816; ++r) {
    const int want = trios[r - 1] == "030511" ? kGreen : kWhite;
    ASSERT_EQ(grids.sanren.BackColour(r, 1), want) << trios[r - 1];
    ASSERT_EQ(grids.sanren.BackColour(r, 2), want);
  }
}

TEST_F(BetGridsTest, UmatanInOrderInReverseAndInADeadHeat) {
  WritePoints("UMATANSORT.dat", "Umatan", {"0703", "0501", "0204"});
  struct Case {
    const char* name;
    std::vector<std::string> kumi;
    // Row 1 (point 07→03): text of column 1 and colours of columns 1-3.
    std::string text;
    std::array<int, 3> colours;
  };
  const Case cases[] = {
      {"in order", {"0703"}, "　　正順　　07→03", {kGreen, kGreen, kWhite}},
      {"reversed", {"0307"}, "　　逆順　　07→03", {kMagenta, kWhite, kMagenta}},
      {"dead heat, reversed entry first", {"0307", "0703"}, "　　正順　　07→03", {kGreen, kGreen, kMagenta}},
      {"dead heat, in-order entry first", {"0703", "0307"}, "　　逆順　　07→03", {kMagenta, kGreen, kMagenta}},
  };
  for (const Case& c : cases) {
    HrFields hr = Payout();
    for (std::size_t i = 0; i < c.kumi.size(); ++i) Pay(hr.PayUmatan[i], c.kumi[i], "000002000", "005");
    ShowKaimeGrids(grids, kKey, &hr);
    EXPECT_EQ(grids.umatan.Text(1, 1), c.text) << c.name;
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(grids.umatan.BackColour(1, col), c.colours[col - 1]) << c.name << col;
    EXPECT_EQ(grids.umatan.Text(2, 1), "05→01") << c.name;
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(grids.umatan.BackColour(2, col), kWhite);
  }
}

TEST_F(BetGridsTest, SantanHitInEachOrderLabelsAndColoursThatOrdersOddsCell) {
  WriteOdds();
  WritePoints("SANRENTANSORT.dat", "sanrentan", {"030107", "020405"});
  // A = 03, B = 01, C = 07: the finishing order of orders 1 to 6.
  const std::array<std::string, 6> finish = {"030107", "030701", "010307", "010703", "070301", "070103"};
  for (int o = 0; o < 6; ++o) {
    HrFields hr = Payout();
    Pay(hr.PaySanrentan[0], finish[o], "000123450", "0123");
    ShowKaimeGrids(grids, kKey, &hr);
    EXPECT_EQ(grids.santan.Text(1, 1), " 第" + std::to_string(o + 1) + "順03→01→07");
    EXPECT_EQ(grids.santan.BackColour(1, 1), o == 0 ? kGreen : kMagenta);
    for (int col = 2; col <= 7; ++col)
      EXPECT_EQ(grids.santan.BackColour(1, col), col == o + 2 ? (o == 0 ? kGreen : kMagenta) : kWhite) << o << col;
    EXPECT_EQ(grids.santan.Text(1, 2), TrioOdds(3, 1, 7));
    EXPECT_EQ(grids.santan.Text(1, 7), TrioOdds(7, 1, 3));
    EXPECT_EQ(grids.santan.Text(2, 1), "02→04→05");
  }
}

TEST_F(BetGridsTest, APayoutRecordOfAnotherRaceColoursNothing) {
  WriteRace(6);
  HrFields hr = Payout("202612130512");
  Pay(hr.PayUmaren[0], "0102", "000000500", "001");
  Pay(hr.PayUmatan[0], "0201", "000000900", "001");
  Pay(hr.PaySanrentan[0], "030201", "000009000", "0001");
  ShowKaimeGrids(grids, kKey, &hr);
  ExpectPlainGrids(6, false);
}

TEST(HaitoGridTest, FrameThenEveryBetTypeAsItsRowShowsIt) {
  GridCells grid = HaitoGridDesign();
  EXPECT_EQ(grid.Rows(), 10);
  EXPECT_EQ(grid.Cols(), 22);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 21; ++c) grid.SetText(r, c, "old");
  FrameHaitoGrid(grid);
  const std::array<std::string, 9> labels = {"券種", "単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};
  for (int r = 0; r <= 8; ++r) EXPECT_EQ(grid.Text(r, 0), labels[r]);
  for (int g = 0; g <= 4; ++g) {
    EXPECT_EQ(grid.Text(0, 3 * g + 1), "当り目");
    EXPECT_EQ(grid.Text(0, 3 * g + 2), "配当(円)");
    EXPECT_EQ(grid.Text(0, 3 * g + 3), "人気");
  }
  for (int c = 16; c <= 21; ++c) EXPECT_EQ(grid.Text(0, c), "");
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 21; ++c) EXPECT_EQ(grid.Text(r, c), "");

  HrFields hr = testing::NewForm<HrFields>("HR");
  ParseHR(PackHrRecord(hr), hr);
  auto pay = [](PayEntry& e, std::string k, std::string p, std::string n) { e = PayEntry{k, p, n}; };
  pay(hr.PayTansyo[0], "07", "000000310", "02");        // dead heat: two winners
  pay(hr.PayTansyo[1], "11", "000000550", "03");
  pay(hr.PayFukusyo[0], "07", "000000000", "01");       // a horse number with no payout is shown
  pay(hr.PayFukusyo[2], "11", "000000150", "03");       // after an entry that reads as zero
  pay(hr.PayWakuren[0], "36", "000001230", "05");
  pay(hr.PayUmaren[0], "0711", "000000000", "001");     // no payout: not shown
  pay(hr.PayUmaren[1], "0307", "000002000", "007");
  for (int i = 0; i < 7; ++i) pay(hr.PayWide[i], "0" + std::to_string(i + 1) + "1" + std::to_string(i), "00000010" + std::to_string(i), "  " + std::to_string(i));
  pay(hr.PayUmatan[0], "1103", "000004560", "012");
  pay(hr.PaySanrenpuku[0], "030711", "000012340", "040");
  pay(hr.PaySanrentan[5], "110307", "001234560", "0123");
  ShowHaitoGrid(grid, hr);

  const std::vector<std::vector<std::string>> want = {
      {"07", "310", "2", "11", "550", "3"},
      {"07", "0", "1", "", "", "", "11", "150", "3"},
      {"3-6", "1230", "5"},
      {"", "", "", "03-07", "2000", "7"},
      {"01-10", "100", "0", "02-11", "101", "1", "03-12", "102", "2", "04-13", "103", "3", "05-14", "104", "4",
       "06-15", "105", "5", "07-16", "106", "6"},
      {"11→03", "4560", "12"},
      {"03-07-11", "12340", "40"},
      {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "11→03→07", "1234560", "123"},
  };
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 21; ++c) {
      const auto& row = want[r - 1];
      EXPECT_EQ(grid.Text(r, c), c <= static_cast<int>(row.size()) ? row[c - 1] : "") << r << "," << c;
    }

  // A second record of the race replaces the first one's payouts completely.
  HrFields second = testing::NewForm<HrFields>("HR");
  ParseHR(PackHrRecord(second), second);
  pay(second.PayTansyo[0], "05", "000000200", "01");
  ShowHaitoGrid(grid, second);
  const std::vector<std::string> tansho = {"05", "200", "1"};
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 21; ++c) EXPECT_EQ(grid.Text(r, c), r == 1 && c <= 3 ? tansho[c - 1] : "") << r << c;
}

TEST(HaitoGridTest, AnExponentInADamagedPayoutFieldReadsAsNoNumber) {
  GridCells grid = HaitoGridDesign();
  FrameHaitoGrid(grid);
  HrFields hr = testing::NewForm<HrFields>("HR");
  ParseHR(PackHrRecord(hr), hr);
  hr.PayTansyo[0] = PayEntry{"07", "1e300    ", "02"};   // the horse is shown, its payout reads 0
  hr.PayUmaren[0] = PayEntry{"0711", "-1e300   ", "001"}; // a pair is shown only with a payout
  hr.PayUmaren[1] = PayEntry{"0307", "000002000", "007"};
  ShowHaitoGrid(grid, hr);
  EXPECT_EQ(grid.Text(1, 1), "07");
  EXPECT_EQ(grid.Text(1, 2), "0");
  EXPECT_EQ(grid.Text(1, 3), "2");
  EXPECT_EQ(grid.Text(4, 1), "");
  EXPECT_EQ(grid.Text(4, 4), "03-07");
  EXPECT_EQ(grid.Text(4, 5), "2000");
  EXPECT_EQ(grid.Text(4, 6), "7");
}

}  // namespace
}  // namespace kov
