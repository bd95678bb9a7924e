// The second bet scheme: its size cases and rank-set lines, the reach and
// points of every bet, the hit test, and the line-up file and hit table of a
// whole results day. Expected lines are written out from the files' rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "hand_race.h"
#include "outputs/pc_bet_evaluation.h"
#include "outputs/pc_bet_scheme.h"
#include "outputs/pc_tekichu_writer.h"
#include "outputs/race_writers.h"
#include "prediction/kaiteki_totals.h"
#include "prediction/race_stages.h"
#include "test_folder.h"

namespace kov {
namespace {

using namespace testing;  // the hand-made race

// The predicted order P(1), P(2), ... as horse numbers.
void SetOrder(PredictionState& s, const std::vector<int>& order) {
  s.SortUmaban.assign(1, "");
  for (int horse : order) s.SortUmaban.push_back(Two(horse));
  for (std::size_t k = 1; k <= order.size(); ++k) s.YosoJuni[static_cast<std::size_t>(order[k - 1])] = R2(static_cast<int>(k));
}

// A line of cells " 5", "12" ... after its code.
std::string BetLine(const std::string& code, const std::vector<int>& horses) {
  std::string line = Q(code);
  for (int h : horses) line += "," + Q(R2(h));
  return line;
}

// The fifteen lines by the rank-set table, for P(k) = order[k-1], with the
// set's ranks beyond the order left out.
std::vector<std::string> ExpectedBetLines(const std::vector<int>& order, int formation, int box, int partners) {
  auto ranks = [&](int first, int last) {
    std::vector<int> horses;
    for (int k = first; k <= last && k <= static_cast<int>(order.size()); ++k) horses.push_back(order[k - 1]);
    return horses;
  };
  return {BetLine("TF1", ranks(1, 1)),        BetLine("TF2", ranks(2, 2)),        BetLine("UF1", ranks(1, 3)),
          BetLine("UF2", ranks(1, formation)), BetLine("UBX", ranks(1, box)),      BetLine("S11", ranks(1, 1)),
          BetLine("S12", ranks(2, 2)),        BetLine("S1A", ranks(3, partners)), BetLine("S21", ranks(2, 2)),
          BetLine("S22", ranks(3, 3)),        BetLine("S2A", ranks(4, partners)), BetLine("S31", ranks(1, 1)),
          BetLine("S32", ranks(3, 3)),        BetLine("S3A", ranks(4, partners)), BetLine("SBX", ranks(1, box))};
}

std::vector<std::string> Written(const std::vector<RecordCodeLine>& lines) {
  std::string bytes;
  for (const RecordCodeLine& line : lines) bytes += line.Bytes();
  return Lines(bytes);
}

// 18 horses in the order 5, 10, 15, 1, 6, 11, 16, 2, 7, ... (5k mod 19).
const std::vector<int> kOrder18 = [] {
  std::vector<int> order;
  for (int k = 1; k <= 18; ++k) order.push_back(5 * k % 19);
  return order;
}();

// The state of a race of 18 horses in kOrder18 with the given spread.
PredictionState Race18(float spread) {
  PredictionState s = MakeRace(18);
  SetOrder(s, kOrder18);
  s.RaceSD = spread;
  s.RaceSyosai[1][10] = R2(static_cast<int>(spread));
  return s;
}

// ------------------------------------------------------------------ size cases and lines

TEST(PcBetLines, CaseOneWrittenOut) {
  const std::vector<std::string> expected = {
      "\"TF1\",\" 5\"", "\"TF2\",\"10\"", "\"UF1\",\" 5\",\"10\",\"15\"", "\"UF2\",\" 5\",\"10\",\"15\",\" 1\"",
      "\"UBX\",\" 5\",\"10\",\"15\",\" 1\"", "\"S11\",\" 5\"", "\"S12\",\"10\"", "\"S1A\",\"15\",\" 1\"",
      "\"S21\",\"10\"", "\"S22\",\"15\"", "\"S2A\",\" 1\"", "\"S31\",\" 5\"", "\"S32\",\"15\"", "\"S3A\",\" 1\"",
      "\"SBX\",\" 5\",\"10\",\"15\",\" 1\""};
  EXPECT_EQ(Written(PcBetLines(HandRace("04", false), Race18(50))), expected);
}

TEST(PcBetLines, SizeCasesByEntryCountAndSpread) {
  struct Case {
    const char* entry;
    float spread;
    int size_case, formation, box, partners;
  };
  // The variable lines per case: UF2 P1..formation, UBX and SBX P1..box,
  // S1A P3..partners, S2A and S3A P4..partners.
  const std::vector<Case> cases = {
      {"04", 30, 1, 4, 4, 4}, {" 4", 99, 1, 4, 4, 4}, {"05", 31, 2, 5, 5, 5}, {"06", 31, 3, 6, 5, 6},
      {"07", 20, 4, 6, 5, 7}, {"08", 30, 5, 7, 6, 8}, {"08", 31, 6, 6, 5, 8}, {"16", 30, 7, 7, 6, 9},
      {"16", 31, 8, 6, 5, 8}, {"  ", 30, 7, 7, 6, 9}, {"  ", 31, 8, 6, 5, 8}, {"00", 30, 7, 7, 6, 9},
      {"00", 31, 8, 6, 5, 8}, {"09", 0, 7, 7, 6, 9},
      // The spread is read as a number: 101 is over 30 though its cell shows "01".
      {"08", 101, 6, 6, 5, 8}, {"16", 101, 8, 6, 5, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("entry \"") + c.entry + "\" spread " + std::to_string(c.spread));
    PredictionState s = Race18(c.spread);
    const RaceInHand race = HandRace(c.entry, false);
    EXPECT_EQ(PcBetSizeCase(race, s).size_case, c.size_case);
    EXPECT_EQ(Written(PcBetLines(race, s)), ExpectedBetLines(kOrder18, c.formation, c.box, c.partners));
  }
  EXPECT_EQ(Race18(101).RaceSyosai[1][10], "01");
}

TEST(PcBetLines, RanksTheRaceLacksAreLeftOutAndEveryLineStays) {
  // Three runners, four entered: P4 is left out, S2A and S3A keep their code.
  PredictionState s = MakeRace(3);
  RaceInHand race = HandRace("04", false);
  SetOrder(s, {2, 3, 1});
  const std::vector<std::string> expected = {
      "\"TF1\",\" 2\"", "\"TF2\",\" 3\"", "\"UF1\",\" 2\",\" 3\",\" 1\"", "\"UF2\",\" 2\",\" 3\",\" 1\"",
      "\"UBX\",\" 2\",\" 3\",\" 1\"", "\"S11\",\" 2\"", "\"S12\",\" 3\"", "\"S1A\",\" 1\"", "\"S21\",\" 3\"",
      "\"S22\",\" 1\"", "\"S2A\"", "\"S31\",\" 2\"", "\"S32\",\" 1\"", "\"S3A\"", "\"SBX\",\" 2\",\" 3\",\" 1\""};
  EXPECT_EQ(Written(PcBetLines(race, s)), expected);
  // No race at all: fifteen codes alone.
  const auto lines = Written(PcBetLines(HandRace("  ", false), MakeRace(0)));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "\"TF1\"");
  EXPECT_EQ(lines[14], "\"SBX\"");
}

// ------------------------------------------------------------------ reach and points

TEST(PcBetReach, EveryBetByRunnerCountAndSpread) {
  // (L, points): spread <= 30, spread > 30, V 1-4, V 5, V 6, V 7, V 8 (none: the spread decides).
  using Reach = std::pair<int, int>;
  struct Row {
    PcBetSlotIndex bet;
    Reach narrow, wide_spread, v1_4, v5, v6, v7;
    std::optional<Reach> v8;
  };
  const std::vector<Row> table = {
      {kPcUmarenF, {7, 15}, {6, 12}, {4, 6}, {5, 9}, {6, 12}, {6, 12}, std::nullopt},
      {kPcUmarenB, {6, 15}, {5, 10}, {4, 6}, {5, 10}, {5, 10}, {5, 10}, std::nullopt},
      {kPcUmatanF, {7, 18}, {6, 15}, {4, 9}, {5, 12}, {5, 12}, {5, 12}, std::nullopt},
      {kPcSanpukuB, {6, 20}, {5, 10}, {4, 4}, {5, 10}, {5, 10}, {5, 10}, std::nullopt},
      {kPcSantan12, {9, 42}, {8, 36}, {4, 12}, {5, 18}, {6, 24}, {7, 30}, Reach{8, 36}},
      {kPcSantan23, {9, 36}, {8, 30}, {4, 6}, {5, 12}, {6, 18}, {7, 24}, Reach{8, 30}},
      {kPcSantan13, {9, 36}, {8, 30}, {4, 6}, {5, 12}, {6, 18}, {7, 24}, Reach{8, 30}},
  };
  for (const Row& row : table) {
    for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) {
      for (long long spread : {30LL, 31LL}) {
        Reach expected = spread <= 30 ? row.narrow : row.wide_spread;
        if (v >= 1 && v <= 4) expected = row.v1_4;
        if (v == 5) expected = row.v5;
        if (v == 6) expected = row.v6;
        if (v == 7) expected = row.v7;
        if (v == 8 && row.v8) expected = *row.v8;
        const PcBetReach reach = PcBetReachOf(row.bet, v, spread);
        EXPECT_EQ(Reach(reach.last_rank, reach.points), expected)
            << "bet " << row.bet << " V " << v << " spread " << spread;
      }
    }
  }
  EXPECT_EQ(PcRunnerCount(" 4"), 4);
  EXPECT_EQ(PcRunnerCount("  "), 0);
  EXPECT_EQ(PcRunnerCount("00"), 0);
}

// ------------------------------------------------------------------ hit test

// A race of `tousu` horses in horse-number order with official positions
// `fin` (horse -> "01".."05"; every other horse "**").
PredictionState Settled(int tousu, float spread, const std::map<int, std::string>& fin) {
  PredictionState s = MakeRace(tousu);
  s.RaceSD = spread;
  for (int j = 1; j <= tousu; ++j) s.KakuteiJuni[static_cast<std::size_t>(j)] = "**";
  for (const auto& [horse, position] : fin) s.KakuteiJuni[static_cast<std::size_t>(horse)] = position;
  return s;
}

// A fresh state's tallies start at 0: a hit is a count of 1.
bool Hits(const PcBetSlotArray& slots, PcBetSlotIndex bet) { return slots[bet].HitCount == 1; }

TEST(PcBetHits, SingleHorseBetsNameTheRanksHorseAndItsOwnPayout) {
  PredictionState s = Settled(8, 20, {{5, "01"}, {1, "02"}, {3, "03"}});
  const RaceInHand race = HandRace("08", true);
  SetOrder(s, {5, 1, 2, 3, 4, 6, 7, 8});
  HrFields hr = BlankPayout(race.race_id);
  hr.PayTansyo[0] = {"05", "000000350", "01"};
  hr.PayFukusyo[0] = {"01", "000000150", "02"};
  hr.PayFukusyo[1] = {"05", "000000140", "01"};
  hr.PayFukusyo[2] = {"03", "000000420", "07"};
  const PcBetSlotArray slots = EvaluatePcBets(race, s, hr);
  EXPECT_EQ(slots[kPcTansho1].HitKumi, "05");
  EXPECT_EQ(slots[kPcTansho1].Payout, "350");
  EXPECT_EQ(slots[kPcFukusho1].HitKumi, "05");
  EXPECT_EQ(slots[kPcFukusho1].Payout, "140");
  EXPECT_EQ(slots[kPcTansho2].HitKumi, "");
  EXPECT_EQ(slots[kPcFukusho2].HitKumi, "01");
  EXPECT_EQ(slots[kPcFukusho2].Payout, "150");
  EXPECT_EQ(slots[kPcFukusho1].HitCount, 1);
  EXPECT_EQ(slots[kPcFukusho1].PaySum, 140);
  EXPECT_EQ(s.PcBetSlots[kPcFukusho1].HitCount, 0) << "the state keeps its tallies until the rows are out";
}

TEST(PcBetHits, PlacingsAgainstTheRankSets) {
  struct Case {
    const char* what;
    int tousu;
    const char* entry;
    float spread;
    std::map<int, std::string> fin;  // horse (= rank) -> position
    PcBetSlotIndex bet;
    bool hit;
  };
  const std::vector<Case> cases = {
      {"馬連F L=7: winner rank 2, second rank 6", 9, "08", 30, {{2, "01"}, {6, "02"}}, kPcUmarenF, true},
      {"馬連F L=7: winner rank 4, second rank 5", 9, "08", 30, {{4, "01"}, {5, "02"}}, kPcUmarenF, false},
      {"馬連F L=7: second beyond rank 7", 9, "08", 30, {{1, "01"}, {8, "02"}}, kPcUmarenF, false},
      {"馬単F: winner rank 3, second rank 1", 9, "08", 30, {{3, "01"}, {1, "02"}}, kPcUmatanF, true},
      {"馬単F: winner rank 4, second rank 1", 9, "08", 30, {{4, "01"}, {1, "02"}}, kPcUmatanF, false},
      {"馬連B: positions 01, 02, 02 (dead heat)", 9, "08", 30, {{1, "01"}, {2, "02"}, {3, "02"}}, kPcUmarenB, false},
      {"馬連F: positions 01, 02, 02 (dead heat)", 9, "08", 30, {{1, "01"}, {2, "02"}, {3, "02"}}, kPcUmarenF, false},
      {"3連複B L=6: ranks 2, 4, 6", 9, "08", 30, {{2, "01"}, {4, "03"}, {6, "02"}}, kPcSanpukuB, true},
      {"3連複B L=5: ranks 2, 4, 6", 9, "08", 31, {{2, "01"}, {4, "03"}, {6, "02"}}, kPcSanpukuB, false},
      {"3連単12 L=8: rank 1 third, rank 2 first, rank 5 second", 9, "08", 31, {{1, "03"}, {2, "01"}, {5, "02"}},
       kPcSantan12, true},
      {"3連単12 L=8: rank 1 first, rank 2 fourth", 9, "08", 31, {{1, "01"}, {2, "04"}, {5, "02"}, {6, "03"}},
       kPcSantan12, false},
      {"3連単12 L=8: the third at rank 9", 9, "08", 31, {{1, "01"}, {2, "02"}, {9, "03"}}, kPcSantan12, false},
      {"3連単23: ranks 3 and 2 first and third, rank 4 second", 9, "08", 31, {{3, "01"}, {2, "03"}, {4, "02"}},
       kPcSantan23, true},
      {"3連単13: ranks 1 and 3 first and second, rank 2 third", 9, "08", 31, {{1, "01"}, {3, "02"}, {2, "03"}},
       kPcSantan13, false},
      {"3連単13: ranks 1 and 3, rank 8 third", 9, "08", 31, {{1, "02"}, {3, "01"}, {8, "03"}}, kPcSantan13, true},
      // Three runners, four entered: rank 4 is not there and counts as not placed.
      {"3連複B with three runners", 3, "04", 0, {{1, "01"}, {2, "02"}, {3, "03"}}, kPcSanpukuB, true},
      {"3連単23 with three runners", 3, "04", 0, {{1, "01"}, {2, "02"}, {3, "03"}}, kPcSantan23, false},
  };
  for (const Case& c : cases) {
    PredictionState s = Settled(c.tousu, c.spread, c.fin);
    const RaceInHand race = HandRace(c.entry, true);
    EXPECT_EQ(Hits(EvaluatePcBets(race, s, BlankPayout(race.race_id)), c.bet), c.hit) << c.what;
  }
}

TEST(PcBetHits, AHitTakesTheFirstPayoutEntryAndTheTalliesGrow) {
  PredictionState s = Settled(9, 30, {{1, "01"}, {2, "02"}, {3, "02"}});
  const RaceInHand race = HandRace("08", true);
  s.PcBetSlots[kPcSanpukuB].HitCount = 2;
  s.PcBetSlots[kPcSanpukuB].PaySum = 700;
  s.PcBetSlots[kPcSanpukuB].PointSum = 40;
  s.PcBetSlots[kPcUmarenB].HitKumi = "earlier";
  HrFields hr = BlankPayout(race.race_id);
  hr.PaySanrenpuku[0] = {"010203", "000001230", "001"};
  hr.PaySanrenpuku[1] = {"010204", "000009990", "002"};
  const PcBetSlotArray slots = EvaluatePcBets(race, s, hr);
  EXPECT_EQ(slots[kPcSanpukuB].HitKumi, " 1- 2- 3");
  EXPECT_EQ(slots[kPcSanpukuB].Payout, "1230");
  EXPECT_EQ(slots[kPcSanpukuB].HitCount, 3);
  EXPECT_EQ(slots[kPcSanpukuB].PaySum, 1930);
  EXPECT_EQ(slots[kPcSanpukuB].Points, 20);
  EXPECT_EQ(slots[kPcSanpukuB].PointSum, 60);
  EXPECT_EQ(slots[kPcUmarenB].HitKumi, "") << "a race settles every bet afresh";
  EXPECT_EQ(slots[kPcUmarenB].Points, 15);
}

// ------------------------------------------------------------------ the files

class PcFiles : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_ / "TEKICHU"); }
  std::string Read(const std::string& name) { return folder_.Read("TEKICHU/20261212050108" + name); }
  TempAppFolder folder_;
};

const std::string kRR = Jp("\"RR\",\"n\",\"w\",\"馬\",\"予\",\"人\",\"入\",\"性\",\"齢\",\"馬名　　　　　　　\",\"負担\","
                           "\"騎手名　\",\"推定タイム\",\"実タイム\"");

// The HS line of horse j of the hand-made race in results mode.
std::string ResultsHs(int n, int j) {
  return "\"HS\"," + Q(std::to_string(n)) + ",\"1\"," + Q(R2(j)) + "," + Q(R2(j)) + "," + Q(R2(j)) + "," + Q(R2(j)) +
         "," + Q(Jp("牡")) + ",\" 3\"," + Q(Jp("アイウエオカキクケ")) + ",\"56.0\"," + Q(Jp("武豊") + "  ") +
         ",\"1.34.50\",\"1.34.5 \"";
}

// One race of the fixture day: entry count, spread, and the horses that
// finished first, second and third.
struct DayRace {
  const char* entry;
  int spread;
  int first, second, third;
  int formation, box, partners;  // the race's size case
};

TEST_F(PcFiles, ATwelveRaceResultsDay) {
  const std::vector<DayRace> day = {
      {"04", 20, 1, 2, 3, 4, 4, 4},  {"05", 20, 7, 8, 9, 5, 5, 5},   {"06", 20, 2, 6, 1, 6, 5, 6},
      {"07", 20, 4, 5, 6, 6, 5, 7},  {"08", 30, 3, 1, 2, 7, 6, 8},   {"08", 31, 1, 2, 2, 6, 5, 8},
      {"16", 31, 9, 8, 7, 6, 5, 8},  {"00", 101, 1, 2, 9, 6, 5, 8},  {"  ", 12, 1, 2, 9, 7, 6, 9},
      {"09", 31, 5, 4, 3, 6, 5, 8},  {"16", 30, 2, 1, 3, 7, 6, 9},   {"16", 25, 3, 9, 2, 7, 6, 9},
  };
  PredictionState s = MakeRace(9);
  RaceInHand race;
  s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
  s.RaceSyosai.resize(13);
  std::string expected_lup = "\"DY\",\"1\",\"20261212\"\r\n\"PL\",\"1\",\"1\"," + Q(Jp("東京")) + ",\"8\",\"11\"\r\n";
  for (int r = 1; r <= 12; ++r) {
    const DayRace& listed = day[static_cast<std::size_t>(r - 1)];
    s.RaceIndex = r;
    race = HandRace(listed.entry, true, Two(r));
    s.RaceSD = static_cast<float>(listed.spread);
    auto& row = s.RaceSyosai[static_cast<std::size_t>(r)];
    for (int c = 0; c < kRaceSyosaiColumns; ++c) row[static_cast<std::size_t>(c)] = "r" + std::to_string(r) + "c" + std::to_string(c);
    row[10] = R2(listed.spread);
    for (int j = 1; j <= 9; ++j) s.KakuteiJuni[static_cast<std::size_t>(j)] = "**";
    s.KakuteiJuni[static_cast<std::size_t>(listed.first)] = "01";
    s.KakuteiJuni[static_cast<std::size_t>(listed.second)] = "02";
    // Race 6 has a dead heat for second.
    s.KakuteiJuni[static_cast<std::size_t>(listed.third)] = r == 6 ? "02" : "03";
    if (r == 6) s.KakuteiJuni[3] = "02";
    // The race's payouts: 単勝 110 + r, 複勝 100 + r, 200 + r and 300 + r by
    // position, 馬連 1000 + r, 馬単 2000 + r, 3連複 3000 + r, 3連単 10000 + r.
    // The record's meeting number and day differ from the race's; it is still its own.
    HrFields hr = BlankPayout(race.race_id);
    const int a = listed.first, b = listed.second, c = r == 6 ? 3 : listed.third;
    auto pay = [](int yen) { std::string t = "000000000" + std::to_string(yen); return t.substr(t.size() - 9); };
    auto sorted = [](std::vector<int> v) { std::sort(v.begin(), v.end()); std::string k; for (int h : v) k += Two(h); return k; };
    hr.PayTansyo[0] = {Two(a), pay(110 + r), "01"};
    hr.PayFukusyo[0] = {Two(a), pay(100 + r), "01"};
    hr.PayFukusyo[1] = {Two(b), pay(200 + r), "02"};
    hr.PayFukusyo[2] = {Two(c), pay(300 + r), "03"};
    hr.PayUmaren[0] = {sorted({a, b}), pay(1000 + r), "001"};
    hr.PayUmatan[0] = {Two(a) + Two(b), pay(2000 + r), "001"};
    hr.PaySanrenpuku[0] = {sorted({a, b, c}), pay(3000 + r), "001"};
    hr.PaySanrentan[0] = {Two(a) + Two(b) + Two(c), pay(10000 + r), "0001"};
    s.HrRec = PackHrRecord(hr);
    WritePcTekichuFiles(race, s);

    expected_lup += "\"RC\"";
    for (int col = 1; col <= 11; ++col)
      expected_lup += "," + Q(col == 10 ? R2(listed.spread) : "r" + std::to_string(r) + "c" + std::to_string(col));
    expected_lup += ",\"\"\r\n" + kRR + "\r\n";
    for (int j = 1; j <= 9; ++j) expected_lup += ResultsHs(j, j) + "\r\n";
    for (const std::string& line : ExpectedBetLines({1, 2, 3, 4, 5, 6, 7, 8, 9}, listed.formation, listed.box, listed.partners))
      expected_lup += line + "\r\n";
  }
  EXPECT_EQ(Lines(Read("lupRCMPC.txt")).size(), 2u + 12 * (2 + 9 + 15));
  EXPECT_EQ(Read("lupRCMPC.txt"), expected_lup);
  EXPECT_FALSE(folder_.Exists("TEKICHU/20261212050108lupPC.txt"));

  const std::string none = ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"";
  const std::vector<std::string> expected_table = {
      "\"2026年\",\"12月\",\"12日\",\"1回\",\"東京\",\"8日目\"",
      "\" R番号\",\"単勝1\",\"複勝1\",\"単勝2\",\"複勝2\",\"馬連F\",\"馬連B\",\"馬単F\",\"  3連複B\",\"  3連単12\","
      "\"  3連単23\",\"  3連単13\"",
      "\"01R点数  \",\"1\",\"1\",\"1\",\"1\",6,6,9,4,12,6,6",
      "\"  的中目\",\"01\",\"01\",\"\",\"02\",\" 1- 2\",\" 1- 2\",\" 1→ 2\",\" 1- 2- 3\",\" 1→ 2→ 3\",\"\",\"\"",
      "\"  配当\",\"111\",\"101\",\"\",\"201\",\"1001\",\"1001\",\"2001\",\"3001\",\"10001\",\"\",\"\"",
      "\"02R点数  \",\"1\",\"1\",\"1\",\"1\",9,10,12,10,18,12,12",
      "\"  的中目\"" + none,
      "\"  配当\"" + none,
      "\"03R点数  \",\"1\",\"1\",\"1\",\"1\",12,10,12,10,24,18,18",
      "\"  的中目\",\"\",\"01\",\"02\",\"02\",\" 2- 6\",\"\",\"\",\"\",\" 2→ 6→ 1\",\"\",\"\"",
      "\"  配当\",\"\",\"303\",\"113\",\"103\",\"1003\",\"\",\"\",\"\",\"10003\",\"\",\"\"",
      "\"04R点数  \",\"1\",\"1\",\"1\",\"1\",12,10,12,10,30,24,24",
      "\"  的中目\",\"\",\"\",\"\",\"\",\"\",\" 4- 5\",\"\",\"\",\"\",\"\",\"\"",
      "\"  配当\",\"\",\"\",\"\",\"\",\"\",\"1004\",\"\",\"\",\"\",\"\",\"\"",
      "\"05R点数  \",\"1\",\"1\",\"1\",\"1\",15,15,18,20,36,30,30",
      "\"  的中目\",\"\",\"01\",\"\",\"02\",\" 1- 3\",\" 1- 3\",\" 3→ 1\",\" 1- 2- 3\",\" 3→ 1→ 2\",\"\",\"\"",
      "\"  配当\",\"\",\"205\",\"\",\"305\",\"1005\",\"1005\",\"2005\",\"3005\",\"10005\",\"\",\"\"",
      "\"06R点数  \",\"1\",\"1\",\"1\",\"1\",12,10,15,10,36,30,30",
      "\"  的中目\",\"01\",\"01\",\"\",\"02\",\"\",\"\",\"\",\" 1- 2- 3\",\"\",\"\",\"\"",
      "\"  配当\",\"116\",\"106\",\"\",\"206\",\"\",\"\",\"\",\"3006\",\"\",\"\",\"\"",
      "\"07R点数  \",\"1\",\"1\",\"1\",\"1\",12,10,15,10,36,30,30",
      "\"  的中目\"" + none,
      "\"  配当\"" + none,
      "\"08R点数  \",\"1\",\"1\",\"1\",\"1\",12,10,15,10,36,30,30",
      "\"  的中目\",\"01\",\"01\",\"\",\"02\",\" 1- 2\",\" 1- 2\",\" 1→ 2\",\"\",\"\",\"\",\"\"",
      "\"  配当\",\"118\",\"108\",\"\",\"208\",\"1008\",\"1008\",\"2008\",\"\",\"\",\"\",\"\"",
      "\"09R点数  \",\"1\",\"1\",\"1\",\"1\",15,15,18,20,42,36,36",
      "\"  的中目\",\"01\",\"01\",\"\",\"02\",\" 1- 2\",\" 1- 2\",\" 1→ 2\",\"\",\" 1→ 2→ 9\",\"\",\"\"",
      "\"  配当\",\"119\",\"109\",\"\",\"209\",\"1009\",\"1009\",\"2009\",\"\",\"10009\",\"\",\"\"",
      "\"10R点数  \",\"1\",\"1\",\"1\",\"1\",12,10,15,10,36,30,30",
      "\"  的中目\",\"\",\"\",\"\",\"\",\"\",\" 4- 5\",\"\",\" 3- 4- 5\",\"\",\"\",\"\"",
      "\"  配当\",\"\",\"\",\"\",\"\",\"\",\"1010\",\"\",\"3010\",\"\",\"\",\"\"",
      "\"11R点数  \",\"1\",\"1\",\"1\",\"1\",15,15,18,20,42,36,36",
      "\"  的中目\",\"\",\"01\",\"02\",\"02\",\" 1- 2\",\" 1- 2\",\" 2→ 1\",\" 1- 2- 3\",\" 2→ 1→ 3\",\"\",\"\"",
      "\"  配当\",\"\",\"211\",\"121\",\"111\",\"1011\",\"1011\",\"2011\",\"3011\",\"10011\",\"\",\"\"",
      "\"12R点数  \",\"1\",\"1\",\"1\",\"1\",15,15,18,20,42,36,36",
      "\"  的中目\",\"\",\"\",\"\",\"02\",\"\",\"\",\"\",\"\",\"\",\" 3→ 9→ 2\",\"\"",
      "\"  配当\",\"\",\"\",\"\",\"312\",\"\",\"\",\"\",\"\",\"\",\"10012\",\"\"",
  };
  std::string expected_bytes;
  for (const std::string& line : expected_table) expected_bytes += Jp(line) + "\r\n";
  const std::string table = Read("tekichuPC.txt");
  EXPECT_EQ(Lines(table).size(), 38u);
  EXPECT_EQ(table, expected_bytes);

  // The day's tallies reach the rate step: hits, points and payouts per column.
  WriteKaitekiTotals(race, s);
  const auto rates = Lines(DecodeCp932(Read("kaitekiPC.txt")));
  ASSERT_EQ(rates.size(), 8u);
  EXPECT_EQ(rates[3], "\"的中R数\",4,7,2,8,6,7,5,5,5,1,0");
  EXPECT_EQ(rates[4], "\"的中率\",33.3,58.3,16.6,66.6,50,58.3,41.6,41.6,41.6,8.3,0");
  EXPECT_EQ(rates[5], "\"購入点数\",12,12,12,12,147,136,177,154,390,318,318");
  EXPECT_EQ(rates[6], "\"回収金額\",464,1143,234,1655,6037,7048,10034,15033,50029,10012,0");
}

TEST_F(PcFiles, EntriesModeWritesTheLineUpFileAloneWithTheSameBetLines) {
  PredictionState s = MakeRace(5);
  RaceInHand race = MakeRaceInHand("2026121205030803", "10", "05", false);  // meeting "03", day "08"
  s.HrRec = PackHrRecord(BlankPayout(race.race_id));
  SetOrder(s, {4, 1, 5, 2, 3});
  s.Bamei[4] = Jp("アイウエオカキクケコサシ");
  WritePcTekichuFiles(race, s);
  const auto lines = Lines(folder_.Read("TEKICHU/20261212050308lupPC.txt"));
  ASSERT_EQ(lines.size(), 2u + 2 + 5 + 15);
  // A course the code table lacks: no cell at all between the commas.
  EXPECT_EQ(lines[0], "\"DY\",\"1\",\"20261212\"");
  EXPECT_EQ(lines[1], "\"PL\",\"1\",\"3\",,\"8\",\"11\"");
  EXPECT_EQ(lines[2], "\"RC\",\"c1\",\"c2\",\"c3\",\"c4\",\"c5\",\"c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\"");
  EXPECT_EQ(lines[3], Jp("\"RR\",\"n\",\"w\",\"馬\",\"予\",\"性\",\"齢\",\"馬名　　　　　　　\",\"負担\",\"騎手名　\","
                         "\"推定タイム\""));
  // Rank 1 is horse 4, its name cut to nine characters.
  EXPECT_EQ(lines[4], "\"HS\",\"1\",\"1\",\" 4\",\" 1\"," + Q(Jp("牡")) + ",\" 3\"," + Q(Jp("アイウエオカキクケ")) +
                          ",\"56.0\"," + Q(Jp("武豊") + "  ") + ",\"1.34.50\"");
  EXPECT_EQ(lines[5].substr(0, 18), "\"HS\",\"2\",\"1\",\" 1\",");
  EXPECT_EQ(lines[8].substr(0, 18), "\"HS\",\"5\",\"1\",\" 3\",");
  const std::vector<std::string> bets(lines.begin() + 9, lines.end());
  EXPECT_EQ(bets, ExpectedBetLines({4, 1, 5, 2, 3}, 5, 5, 5));
  EXPECT_FALSE(folder_.Exists("TEKICHU/20261212050308tekichuPC.txt"));
  EXPECT_FALSE(folder_.Exists("TEKICHU/20261212050308lupRCMPC.txt"));

  // The same race in results mode writes the same bet lines.
  race.results = true;
  WritePcTekichuFiles(race, s);
  const auto results = Lines(folder_.Read("TEKICHU/20261212050308lupRCMPC.txt"));
  ASSERT_EQ(results.size(), lines.size());
  EXPECT_EQ(std::vector<std::string>(results.begin() + 9, results.end()), bets);
  EXPECT_EQ(results[2], "\"RC\",\"c1\",\"c2\",\"c3\",\"c4\",\"c5\",\"c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\",\"\"");
  // A later run starts the day's file anew.
  PredictionState again = s;
  again.CreatedDayFiles.clear();
  WritePcTekichuFiles(race, again);
  EXPECT_EQ(Lines(folder_.Read("TEKICHU/20261212050308lupRCMPC.txt")), results);
}

TEST_F(PcFiles, AnotherRacesPayoutRecordGivesNoRowsAndKeepsTheTallies) {
  PredictionState s = Settled(5, 20, {{1, "01"}, {2, "02"}, {3, "03"}});
  s.HrRec = PackHrRecord(BlankPayout("2026121205010802"));
  s.PcBetSlots[kPcTansho1].HitCount = 3;
  s.PcBetSlots[kPcTansho1].HitKumi = "07";
  WritePcTekichuFiles(HandRace("05", true, "01"), s);
  // A day without a settled race: the two header lines alone.
  auto table = Lines(Read("tekichuPC.txt"));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0], Jp("\"2026年\",\"12月\",\"12日\",\"1回\",,\"8日目\""));
  EXPECT_EQ(s.PcBetSlots[kPcTansho1].HitCount, 3);
  EXPECT_EQ(s.PcBetSlots[kPcTansho1].HitKumi, "07");
  EXPECT_EQ(s.PcBetSlots[kPcUmarenF].PointSum, 0);
  EXPECT_EQ(Lines(Read("lupRCMPC.txt")).size(), 2u + 2 + 5 + 15);

  // The next race is its record's own: its rows follow the header directly.
  WritePcTekichuFiles(HandRace("05", true, "02"), s);
  table = Lines(Read("tekichuPC.txt"));
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[2], Jp("\"02R点数  \",\"1\",\"1\",\"1\",\"1\",9,10,12,10,18,12,12"));
  EXPECT_EQ(s.PcBetSlots[kPcTansho1].HitCount, 3);
  EXPECT_EQ(s.PcBetSlots[kPcTansho1].HitKumi, "");
  EXPECT_EQ(s.PcBetSlots[kPcUmarenF].PointSum, 9);
  EXPECT_EQ(Lines(Read("lupRCMPC.txt")).size(), 2u + 2 * (2 + 5 + 15));
}

TEST_F(PcFiles, ARaceThatCannotBeWrittenLeavesTheTalliesAsTheyWere) {
  PredictionState s = Settled(5, 20, {{1, "01"}, {2, "02"}, {3, "03"}});
  const RaceInHand race = HandRace("05", true);
  HrFields hr = BlankPayout(race.race_id);
  hr.PayTansyo[0] = {"01", "000000150", "01"};
  s.HrRec = PackHrRecord(hr);
  std::filesystem::remove_all(folder_ / "TEKICHU");
  EXPECT_THROW(WritePcTekichuFiles(race, s), std::runtime_error);
  EXPECT_EQ(s.PcBetSlots[kPcTansho1].HitCount, 0);
  EXPECT_EQ(s.PcBetSlots[kPcUmarenF].PointSum, 0);
  std::filesystem::create_directories(folder_ / "TEKICHU");
  WritePcTekichuFiles(race, s);
  EXPECT_EQ(s.PcBetSlots[kPcTansho1].HitCount, 1);
  EXPECT_EQ(s.PcBetSlots[kPcTansho1].PaySum, 150);
  EXPECT_EQ(Lines(Read("tekichuPC.txt")).size(), 5u);
}

TEST_F(PcFiles, FringeRacesWriteTheirBlocksAndTheNextWriterRuns) {
  // The program's table with a probe in the next writer's slot.
  RaceWriterTable writers = StandardRaceWriters();
  ASSERT_TRUE(writers[kWritePcTekichuFiles]);
  writers[kWriteTwiFile] = [this](const RaceInHand& race, PredictionState&) {
    std::ofstream(folder_ / ("TEKICHU/" + race.race_num + "next.txt")) << "ok";
  };
  auto run_writers = [&](const RaceInHand& race, PredictionState& s) {
    for (const RaceStage& stage : LaterRaceStages(writers)) {
      if (stage.name == RaceWriterName(kWritePcTekichuFiles) || stage.name == RaceWriterName(kWriteTwiFile)) {
        EXPECT_NO_THROW(stage.run(race, s)) << stage.name;
      }
    }
  };

  // Three runners, four entered.
  PredictionState three = Settled(3, 20, {{1, "01"}, {2, "02"}, {3, "03"}});
  HrFields hr = BlankPayout("2026121205010801");
  hr.PayTansyo[0] = {"01", "000000150", "01"};
  hr.PayFukusyo[0] = {"01", "000000110", "01"};
  hr.PayFukusyo[1] = {"02", "000000120", "02"};
  hr.PayUmaren[0] = {"0102", "000000300", "001"};
  hr.PayUmatan[0] = {"0102", "000000400", "001"};
  hr.PaySanrenpuku[0] = {"010203", "000000500", "001"};
  hr.PaySanrentan[0] = {"010203", "000000900", "0001"};
  three.HrRec = PackHrRecord(hr);
  run_writers(HandRace("04", true, "01"), three);
  EXPECT_TRUE(folder_.Exists("TEKICHU/01next.txt"));

  // Horse 3 has no runner record: blank fields, no speed, the last rank.
  three.HrRec = PackHrRecord(BlankPayout("2026121205010802"));
  PredictionState gap = Settled(4, 20, {{1, "01"}, {2, "02"}, {4, "03"}});
  gap.HrRec = three.HrRec;
  gap.CreatedDayFiles = three.CreatedDayFiles;
  gap.PcBetSlots = three.PcBetSlots;
  gap.Wakuban[3] = " ";
  gap.SexName[3] = "";
  gap.Barei[3] = "  ";
  gap.Bamei[3] = std::string(36, ' ');
  gap.Futan[3] = "";
  gap.KishuName[3] = std::string(8, ' ');
  gap.SuiteiTime[3] = "";
  gap.JitsuTime[3] = "    ";
  SetOrder(gap, {1, 2, 4, 3});
  run_writers(HandRace("04", true, "02"), gap);
  EXPECT_TRUE(folder_.Exists("TEKICHU/02next.txt"));

  const auto lup = Lines(Read("lupRCMPC.txt"));
  ASSERT_EQ(lup.size(), 2u + (2 + 3 + 15) + (2 + 4 + 15));
  EXPECT_EQ(lup[4 + 3 + 10], "\"S2A\"");
  const std::size_t second = 2 + 2 + 3 + 15;
  EXPECT_EQ(lup[second + 2 + 3], "\"HS\",\"4\",\" \",\" 3\",\" 4\",\" 3\",\" 3\",\"\",\"  \",\"" + std::string(9, ' ') +
                                     "\",\"\",\"    \",\"\",\"    \"");
  EXPECT_EQ(lup[second + 2 + 4 + 10], "\"S2A\",\" 3\"");
  const auto table = Lines(Read("tekichuPC.txt"));
  ASSERT_EQ(table.size(), 2u + 3 + 3);
  // Race 1: ranks 1 to 3 placed, rank 4 missing: 3連複B hits, 3連単23 does not.
  EXPECT_EQ(table[2], Jp("\"01R点数  \",\"1\",\"1\",\"1\",\"1\",6,6,9,4,12,6,6"));
  EXPECT_EQ(table[3], Jp("\"  的中目\",\"01\",\"01\",\"\",\"02\",\" 1- 2\",\" 1- 2\",\" 1→ 2\",\" 1- 2- 3\","
                         "\" 1→ 2→ 3\",\"\",\"\""));
}

}  // namespace
}  // namespace kov
