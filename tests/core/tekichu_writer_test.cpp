// The result file and the hit table: rank groups, point lines, the hit
// evaluation and the whole race block. Expected lines are written out from
// the files' rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "outputs/tekichu_writer.h"
#include "hand_race.h"
#include "test_folder.h"

namespace kov {
namespace {

using namespace testing;  // the hand-made race

class TekichuLines : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_ / "TEKICHU"); }
  // The lines one part writes into a fresh day file.
  template <class Part>
  std::vector<std::string> Written(Part part) {
    std::set<std::filesystem::path> created;
    DayFile file("TEKICHU", "t.txt", "t.txt", created);
    file.Begin("20261212050108", false);
    part(file);
    file.Commit();
    auto lines = Lines(folder_.Read("TEKICHU/20261212050108t.txt"));
    std::filesystem::remove(folder_ / "TEKICHU/20261212050108t.txt");
    return lines;
  }
  testing::TempAppFolder folder_;
};

// ------------------------------------------------------------------ rank groups

TEST_F(TekichuLines, RankGroupsOfTheExampleRace) {
  PredictionState s = MakeRace(7);
  RaceInHand race = HandRace("07", true);
  const int order[] = {3, 7, 1, 5, 2, 6, 4};
  for (int k = 1; k <= 7; ++k) s.SortUmaban[static_cast<std::size_t>(k)] = Two(order[k - 1]);
  const int finish[] = {3, 5, 1, 6, 4};
  for (int j = 1; j <= 7; ++j) s.KakuteiJuni[static_cast<std::size_t>(j)] = "**";
  for (int p = 0; p < 5; ++p) s.KakuteiJuni[static_cast<std::size_t>(finish[p])] = Two(p + 1);
  auto lines = Written([&](DayFile& f) { WriteRankGroupLines(race, s, f); });
  EXPECT_EQ(lines, (std::vector<std::string>{"\"Q1\",\" 3\",\" 7\",\" 1\",\" 5\",\" 2\"", "\"Q2\",\" 6\",\" 4\"",
                                             "\"ATQ1\",\"01\",\"**\",\"03\",\"02\",\"**\"", "\"ATQ2\",\"04\",\"05\""}));
  race.results = false;
  EXPECT_EQ(Written([&](DayFile& f) { WriteRankGroupLines(race, s, f); }).size(), 2u);
}

TEST_F(TekichuLines, RankGroupsByEntryCount) {
  struct Case { std::string entry_count; int tousu; std::vector<int> cells; };
  // An entry count that is no number from 1 to 18 falls back to the runner
  // count; ranks beyond the runners are never written.
  const Case cases[] = {
      {"05", 18, {5}},          {"06", 18, {5, 1}},   {"10", 18, {5, 5}},     {"12", 18, {5, 5, 2}},
      {"16", 18, {5, 5, 5, 1}}, {"18", 18, {5, 5, 5, 3}}, {"04", 18, {4}},   {"00", 7, {5, 2}},
      {"  ", 7, {5, 2}},        {"19", 7, {5, 2}},    {"00", 0, {}},          {"10", 7, {5, 2}},
      {"16", 7, {5, 2}},        {"03", 3, {3}},       {"04", 2, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.entry_count + "\" with " + std::to_string(c.tousu) + " runners");
    PredictionState s = MakeRace(c.tousu);
    RaceInHand race = HandRace(c.entry_count, true);
    auto lines = Written([&](DayFile& f) { WriteRankGroupLines(race, s, f); });
    ASSERT_EQ(lines.size(), 2 * c.cells.size());
    int rank = 1;
    for (std::size_t g = 0; g < c.cells.size(); ++g) {
      std::string q = "\"Q" + std::to_string(g + 1) + "\"", atq = "\"ATQ" + std::to_string(g + 1) + "\"";
      for (int i = 0; i < c.cells[g]; ++i, ++rank) {
        q += "," + Q(R2(rank));
        atq += "," + Q(rank <= 5 ? Two(rank) : "**");
      }
      EXPECT_EQ(lines[g], q);
      EXPECT_EQ(lines[c.cells.size() + g], atq);
    }
  }
}

// ------------------------------------------------------------------ point lines

TEST_F(TekichuLines, PointLinesOfTheExample) {
  PredictionState s = MakeRace(10);
  RaceInHand race = HandRace("10", false, "11");
  s.UmatanPoints[1] = "0703";
  s.UmarenPoints[1] = "0307";
  s.SantanPoints[9] = "100205";
  s.SanpukuPoints[9] = "020510";
  auto combo = Written([&](DayFile& f) { WriteKaimeComboLines(race, s, f); });
  auto order = Written([&](DayFile& f) { WriteKaimeOrderLines(race, s, f); });
  ASSERT_EQ(combo.size(), 18u + 21u);
  ASSERT_EQ(order.size(), 18u + 21u);
  EXPECT_EQ(combo[0], "\"MUH1\",\"1\",\" 7- 3\"");
  EXPECT_EQ(order[0], Jp("\"PUH1\",\"1\",\" 3- 7\",\" 7→ 3\",\" 3→ 7\""));
  EXPECT_EQ(combo[18 + 8], "\"MSJ2\",\"9\",\"10- 2- 5\"");
  EXPECT_EQ(order[18 + 8], Jp("\"PSJ2\",\"9\",\" 2- 5-10\",\"10→ 2→ 5\",\"10→ 5→ 2\",\" 2→10→ 5\",\" 2→ 5→10\","
                              "\" 5→10→ 2\",\" 5→ 2→10\""));
  // Codes and numbers: pair 7 and 13, trio 8 and 15 start their tiers.
  EXPECT_EQ(combo[6].substr(0, 12), "\"MUJ1\",\"7\",\"");
  EXPECT_EQ(combo[12].substr(0, 13), "\"MUF1\",\"13\",\"");
  EXPECT_EQ(combo[18 + 7].substr(0, 12), "\"MSJ1\",\"8\",\"");
  EXPECT_EQ(order[18 + 14].substr(0, 13), "\"PSF1\",\"15\",\"");
  EXPECT_EQ(order.back().substr(0, 13), "\"PSF7\",\"21\",\"");
}

TEST_F(TekichuLines, PointCountsByEntryCountAndTheListsOwnCount) {
  struct Case { std::string entry_count; int tousu; int pairs; int trios; };
  const Case cases[] = {{"04", 18, 6, 4},   {"05", 18, 6, 7},   {"06", 18, 12, 14}, {"07", 18, 18, 21},
                        {"18", 18, 18, 21}, {"00", 5, 6, 7},    {"  ", 6, 12, 14},  {"18", 4, 6, 4},
                        {"05", 3, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.entry_count + "\" with " + std::to_string(c.tousu) + " runners");
    PredictionState s = MakeRace(c.tousu);
    RaceInHand race = HandRace(c.entry_count, false);
    auto combo = Written([&](DayFile& f) { WriteKaimeComboLines(race, s, f); });
    auto order = Written([&](DayFile& f) { WriteKaimeOrderLines(race, s, f); });
    ASSERT_EQ(combo.size(), static_cast<std::size_t>(c.pairs + c.trios));
    ASSERT_EQ(order.size(), static_cast<std::size_t>(c.pairs + c.trios));
    EXPECT_EQ(combo[static_cast<std::size_t>(c.pairs)].substr(0, 6), "\"MSH1\"");
    EXPECT_EQ(order[static_cast<std::size_t>(c.pairs)].substr(0, 6), "\"PSH1\"");
  }
}

TEST_F(TekichuLines, RaceNumberChoosesTheTrioOrderAndTheOrderCells) {
  for (const std::string race_num : {"08", "09", "00", "13"}) {
    SCOPED_TRACE(race_num);
    PredictionState s = MakeRace(7);
    RaceInHand race = HandRace("07", false, race_num);
    for (std::size_t k = 1; k < s.SantanPoints.size(); ++k) {
      const std::string& p = s.SanpukuPoints[k];
      s.SantanPoints[k] = p.substr(4, 2) + p.substr(0, 4);  // the last horse the fastest
    }
    auto combo = Written([&](DayFile& f) { WriteKaimeComboLines(race, s, f); });
    auto order = Written([&](DayFile& f) { WriteKaimeOrderLines(race, s, f); });
    const bool in_day = race_num <= "12" && race_num >= "01";
    for (int k = 1; k <= 21; ++k) {
      const std::string& p = s.SanpukuPoints[static_cast<std::size_t>(k)];
      const std::string ascending = R2(std::stoi(p.substr(0, 2))) + "-" + R2(std::stoi(p.substr(2, 2))) + "-" +
                                    R2(std::stoi(p.substr(4, 2)));
      const std::string fastest = R2(std::stoi(p.substr(4, 2))) + "-" + R2(std::stoi(p.substr(0, 2))) + "-" +
                                  R2(std::stoi(p.substr(2, 2)));
      const bool fast = k <= 14 ? in_day : (race_num >= "09" && race_num <= "12");
      const std::string& ms = combo[static_cast<std::size_t>(18 + k - 1)];
      EXPECT_EQ(ms.substr(ms.rfind(',') + 1), Q(fast ? fastest : ascending)) << k;
      const std::string& ps = order[static_cast<std::size_t>(18 + k - 1)];
      EXPECT_EQ(std::count(ps.begin(), ps.end(), ','), in_day ? 8 : 2) << k;
    }
  }
}

// ------------------------------------------------------------------ hit evaluation

// Every point of a list set to one code that no payout holds.
void Unpaid(std::vector<std::string>& points, const std::string& code) {
  for (std::size_t k = 1; k < points.size(); ++k) points[k] = code;
}

struct Evaluated {
  std::vector<std::string> lines;
  PredictionState state;
};

class HitEvaluation : public TekichuLines {
 protected:
  // A race of 18 horses in results mode whose payouts are set by `pay`.
  template <class Pay>
  Evaluated Evaluate(Pay pay, int tousu = 18) {
    Evaluated e{{}, MakeRace(tousu)};
    HrFields hr = BlankPayout(HandRace(Two(tousu), true).race_id.Text());
    pay(e.state, hr);
    e.lines = Written([&](DayFile& f) { EvaluateTekichu(e.state, hr, f); });
    return e;
  }
  static std::string At(int hit, const std::string& code, const std::string& label, const std::string& kumi,
                        const std::string& pay) {
    return "\"AT\"," + Q(std::to_string(hit)) + "," + Q(code) + "," + Q(Jp(label)) + "," + Q(Jp(kumi)) + "," + Q(pay);
  }
  static void ExpectRecord(const TekichuSummaryRecord& r, const std::string& tekichu, const std::string& atarime,
                           const std::string& haito, const std::string& yonin) {
    EXPECT_EQ(r.Tekichu, Jp(tekichu));
    EXPECT_EQ(r.Atarime, Jp(atarime));
    EXPECT_EQ(r.Haito, haito);
    EXPECT_EQ(r.Yonin, yonin);
  }
};

TEST_F(HitEvaluation, UmarenExampleLineRecordAndTotals) {
  Evaluated e = Evaluate([](PredictionState& s, HrFields& hr) {
    std::swap(s.UmarenPoints[2], s.UmarenPoints[37]);  // (3, 7) is point 37 in generation order
    ASSERT_EQ(s.UmarenPoints[2], "0307");
    hr.PayUmaren[0] = {"0307", "000001250", "004"};
  });
  ASSERT_EQ(e.lines.size(), 1u);
  EXPECT_EQ(e.lines[0], At(1, "1", "本線2点目 的中", " 3- 7", "1250"));
  ExpectRecord(e.state.TekichuSummary[kSummaryUmaren], "本線2点目", " 3- 7", "1250", "2 4");
  const TekichuTotalsGroupCounts& t = e.state.TekichuTotals[kTotalsUmaren];
  EXPECT_EQ(t.TierHits, (std::array<int32_t, 3>{1, 0, 0}));
  EXPECT_EQ(t.AllTierHits, 1);
  EXPECT_EQ(t.TierPaySums, (std::array<int64_t, 3>{1250, 0, 0}));
  for (std::size_t r = kSummaryWide1; r < kSummaryRowCount; ++r) ExpectRecord(e.state.TekichuSummary[r], "          ", "", "", "");
}

TEST_F(HitEvaluation, AHitOutsideTheTiersUsesANumberButWritesNoLine) {
  Evaluated e = Evaluate([](PredictionState& s, HrFields& hr) {
    hr.PayUmaren[0] = {s.UmarenPoints[20], "000000500", "012"};
    hr.PayWide[0] = {s.UmarenPoints[1], "000000150", "001"};
  });
  ASSERT_EQ(e.lines.size(), 1u);
  EXPECT_EQ(e.lines[0], At(2, "2", "本線1点目 的中", " 1- 2", "150"));
  ExpectRecord(e.state.TekichuSummary[kSummaryUmaren], "          ", " 2- 5", "500", "20 12");
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmaren].AllTierHits, 1);
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmaren].TierHits, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmaren].TierPaySums, (std::array<int64_t, 3>{0, 0, 0}));
}

TEST_F(HitEvaluation, WideHitsTakeCodesTwoToFourAndADeadHeatStillCounts) {
  Evaluated e = Evaluate([](PredictionState& s, HrFields& hr) {
    hr.PayWide[0] = {s.UmarenPoints[9], "000000300", "005"};
    hr.PayWide[1] = {s.UmarenPoints[1], "000000100", "001"};
    hr.PayWide[2] = {s.UmarenPoints[5], "000000200", "003"};
    hr.PayWide[3] = {s.UmarenPoints[11], "000000400", "007"};  // a dead heat: the fourth ワイド
  });
  ASSERT_EQ(e.lines.size(), 4u);
  EXPECT_EQ(e.lines[0], At(1, "2", "本線1点目 的中", " 1- 2", "100"));
  EXPECT_EQ(e.lines[1], At(2, "3", "本線5点目 的中", " 1- 6", "200"));
  EXPECT_EQ(e.lines[2], At(3, "4", "準本線3点目 的中", " 1-10", "300"));
  EXPECT_EQ(e.lines[3], At(4, "5", "準本線5点目 的中", " 1-12", "400"));
  ExpectRecord(e.state.TekichuSummary[kSummaryWide1], "本線1点目", " 1- 2", "100", "1 1");
  ExpectRecord(e.state.TekichuSummary[kSummaryWide2], "本線5点目", " 1- 6", "200", "5 3");
  ExpectRecord(e.state.TekichuSummary[kSummaryWide3], "準本3点目", " 1-10", "300", "9 5");
  const TekichuTotalsGroupCounts& t = e.state.TekichuTotals[kTotalsWide];
  EXPECT_EQ(t.TierHits, (std::array<int32_t, 3>{2, 2, 0}));
  EXPECT_EQ(t.AllTierHits, 4);
  EXPECT_EQ(t.TierPaySums, (std::array<int64_t, 3>{300, 700, 0}));
}

TEST_F(HitEvaluation, UmatanAsListedAndReversed) {
  // Point 3 listed as 7 before 5 and paid as 5 before 7; point 20 (outside
  // the tiers) matched as listed, then point 21 reversed.
  Evaluated e = Evaluate([](PredictionState& s, HrFields& hr) {
    Unpaid(s.UmatanPoints, "1817");
    s.UmatanPoints[3] = "0705";
    hr.PayUmatan[0] = {"0507", "000002300", "006"};
    s.UmatanPoints[20] = "1112";
    s.UmatanPoints[21] = "1413";
    hr.PayUmatan[1] = {"1112", "000009900", "040"};
    hr.PayUmatan[2] = {"1314", "000008800", "030"};
  });
  ASSERT_EQ(e.lines.size(), 1u);
  EXPECT_EQ(e.lines[0], At(1, "5", "本線3逆順 的中", " 5→ 7", "2300"));
  ExpectRecord(e.state.TekichuSummary[kSummaryUmatan], "          ", "13→14", "8800", "42 30");
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmatanUra].TierHits[0], 1);
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmatanUra].AllTierHits, 2);
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmatanOmote].AllTierHits, 1);
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmatanOmote].TierHits[0], 0);

  Evaluated listed = Evaluate([](PredictionState& s, HrFields& hr) {
    Unpaid(s.UmatanPoints, "1817");
    s.UmatanPoints[20] = "1112";
    hr.PayUmatan[0] = {"1112", "000009900", "040"};
  });
  EXPECT_TRUE(listed.lines.empty());
  ExpectRecord(listed.state.TekichuSummary[kSummaryUmatan], "           ", "11→12", "9900", "39 40");

  Evaluated inside = Evaluate([](PredictionState& s, HrFields& hr) {
    Unpaid(s.UmatanPoints, "1817");
    s.UmatanPoints[8] = "0402";
    hr.PayUmatan[0] = {"0402", "000001100", "002"};
  });
  EXPECT_EQ(inside.lines, std::vector<std::string>{At(1, "5", "準本線2正順 的中", " 4→ 2", "1100")});
  ExpectRecord(inside.state.TekichuSummary[kSummaryUmatan], "準本2点目表", " 4→ 2", "1100", "15 2");
  EXPECT_EQ(inside.state.TekichuTotals[kTotalsUmatanOmote].TierPaySums[1], 1100);
}

TEST_F(HitEvaluation, SantanOrdersAndTheRaceWithout3Rentan) {
  Evaluated e = Evaluate([](PredictionState& s, HrFields& hr) {
    Unpaid(s.SantanPoints, "181716");
    s.SantanPoints[8] = "010203";
    s.SantanPoints[1] = "040506";
    hr.PaySanrentan[0] = {"020103", "000045600", "0012"};
    hr.PaySanrentan[1] = {"050406", "000012300", "0003"};  // a dead heat: point 1 in order 3
  });
  ASSERT_EQ(e.lines.size(), 2u);
  EXPECT_EQ(e.lines[0], At(1, "7", "本線1第3順的中 ", " 5→ 4→ 6", "12300"));
  EXPECT_EQ(e.lines[1], At(2, "7", "準本線1第3順 的中", " 2→ 1→ 3", "45600"));
  ExpectRecord(e.state.TekichuSummary[kSummarySantan], "準本1第3順目", " 2→ 1→ 3", "45600", "45 12");
  const TekichuTotalsGroupCounts& t = e.state.TekichuTotals[kTotalsSantan];
  EXPECT_EQ(t.TierHits, (std::array<int32_t, 3>{1, 1, 0}));
  EXPECT_EQ(t.TierPaySums, (std::array<int64_t, 3>{12300, 45600, 0}));

  Evaluated none = Evaluate([](PredictionState& s, HrFields& hr) {
    Unpaid(s.SantanPoints, "181716");
    s.SantanPoints[1] = "010203";
    hr.PaySanrentan[1] = {"010203", "000012300", "0003"};  // entry 0 is "000000"
  });
  EXPECT_TRUE(none.lines.empty());
  ExpectRecord(none.state.TekichuSummary[kSummarySantan], "          ", "", "", "");
  EXPECT_EQ(none.state.TekichuTotals[kTotalsSantan].AllTierHits, 0);
}

TEST_F(HitEvaluation, DeadHeatsAreBothWrittenAndTheLaterFillsTheRecord) {
  Evaluated e = Evaluate([](PredictionState& s, HrFields& hr) {
    hr.PayUmaren[0] = {s.UmarenPoints[4], "000000800", "003"};
    hr.PayUmaren[1] = {s.UmarenPoints[2], "000000600", "002"};
    hr.PaySanrenpuku[0] = {s.SanpukuPoints[15], "000004000", "010"};  // (1, 2, 17)
    hr.PaySanrenpuku[1] = {s.SanpukuPoints[3], "000003000", "008"};
  });
  ASSERT_EQ(e.lines.size(), 4u);
  EXPECT_EQ(e.lines[0], At(1, "1", "本線2点目 的中", " 1- 3", "600"));
  EXPECT_EQ(e.lines[1], At(2, "1", "本線4点目 的中", " 1- 5", "800"));
  EXPECT_EQ(e.lines[2], At(3, "6", "本線3点目 的中", " 1- 2- 5", "3000"));
  EXPECT_EQ(e.lines[3], At(4, "6", "伏兵1点目 的中", " 1- 2-17", "4000"));
  ExpectRecord(e.state.TekichuSummary[kSummaryUmaren], "本線4点目", " 1- 5", "800", "4 3");
  ExpectRecord(e.state.TekichuSummary[kSummarySanpuku], "伏兵1点目", " 1- 2-17", "4000", "15 10");
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmaren].TierHits[0], 2);
  EXPECT_EQ(e.state.TekichuTotals[kTotalsUmaren].TierPaySums[0], 1400);
  EXPECT_EQ(e.state.TekichuTotals[kTotalsSanpuku].TierPaySums, (std::array<int64_t, 3>{3000, 0, 4000}));
}

TEST_F(HitEvaluation, NoPaidPointLeavesTheResetRecordsAndAPreviousHitIsCleared) {
  Evaluated e = Evaluate([](PredictionState& s, HrFields&) {
    s.TekichuSummary[kSummaryUmaren] = {"x", "y", "z", "w"};
  });
  EXPECT_TRUE(e.lines.empty());
  for (const TekichuSummaryRecord& r : e.state.TekichuSummary) ExpectRecord(r, "          ", "", "", "");
}

TEST_F(HitEvaluation, PayoutSumsHoldMoreThan32Bits) {
  Evaluated e = Evaluate([](PredictionState& s, HrFields& hr) {
    s.SantanPoints[1] = "010203";
    for (int i = 0; i < 6; ++i) hr.PaySanrentan[static_cast<std::size_t>(i)] = {"010203", "999999999", "0001"};
  });
  EXPECT_EQ(e.lines.size(), 6u);
  EXPECT_EQ(e.state.TekichuTotals[kTotalsSantan].TierPaySums[0], 6LL * 999999999);
}


// ------------------------------------------------------------------ the whole block

class TekichuFiles : public TekichuLines {
 protected:
  std::vector<std::string> Lup(bool results) {
    return Lines(folder_.Read(std::string("TEKICHU/20261212050108") + (results ? "lupRCM.txt" : "lup.txt")));
  }
  std::vector<std::string> Table() { return Lines(folder_.Read("TEKICHU/20261212050108tekichu.txt")); }
};

TEST_F(TekichuFiles, ResultsBlockAndHitTableRows) {
  PredictionState s = MakeRace(5);
  RaceInHand race = HandRace("05", true, "01", "53");  // hurdle: one-furlong columns
  s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
  s.RaceSyosai[1][4] = "";  // no race name: type and condition in its place
  s.YosoJuni = {};
  s.YosoJuni[1] = " 2"; s.YosoJuni[2] = " 1"; s.YosoJuni[3] = " 2"; s.YosoJuni[4] = "  ";  s.YosoJuni[5] = " 5";
  s.SortUmaban = {"", "02", "01", "03", "05", "04"};
  HrFields hr = BlankPayout(race.race_id.Text());
  hr.PayTansyo[0] = {"02", "000000150", "01"};
  hr.PayFukusyo[0] = {"02", "000000110", "01"};
  hr.PayWakuren[0] = {"12", "000000300", "01"};
  hr.PayUmaren[0] = {"0102", "000000500", "001"};
  hr.PayWide[0] = {"0102", "000000200", "001"};
  hr.PayUmatan[0] = {"0201", "000000900", "002"};
  hr.PaySanrenpuku[0] = {"010203", "000001000", "001"};
  hr.PaySanrentan[0] = {"020103", "000012340", "0004"};
  s.HrRec = PackHrRecord(hr);
  WriteTekichuFiles(race, s);

  auto lines = Lup(true);
  ASSERT_EQ(lines.size(), 2u + 2 + 4 + 2 + (6 + 7) * 2 + 5 + 5 + 3);
  EXPECT_EQ(lines[0], "\"DY\",\"1\",\"20261212\"");
  EXPECT_EQ(lines[1], "\"PL\",\"1\",\"1\"," + Q(Jp("東京")) + ",\"8\",\"11\"");
  EXPECT_EQ(lines[2], "\"RC\",\"c1\",\"c2\",\"c3\",\"\",\"c5c6\",\"c5c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\"");
  EXPECT_EQ(lines[3], Jp("\"RR\",\"n\",\"w\",\"馬\",\"予\",\"人\",\"入\",\"性\",\"齢\",\"馬名　　　　　　　\",\"負担\","
                         "\"騎手名　\",\"調教師名\",\"推定タイム\",\"実タイム\",\"推定平1F\",\"実平1F\""));
  // Rank 1: horse 2; rank 2: horses 1 and 3; horse 4 has no rank and is left out.
  auto hs = [&](int n, int j) {
    return "\"HS\"," + Q(std::to_string(n)) + ",\"1\"," + Q(R2(j)) + "," + Q(s.YosoJuni[static_cast<std::size_t>(j)]) +
           "," + Q(R2(j)) + "," + Q(R2(j)) + "," + Q(Jp("牡")) + ",\" 3\"," + Q(Jp("アイウエオカキクケ")) +
           ",\"56.0\"," + Q(Jp("武豊") + "  ") + "," + Q(Jp("藤沢和雄")) + ",\"1.34.50\",\"1.34.5 \",\"34.20\",\"34.5 \"";
  };
  EXPECT_EQ(lines[4], hs(1, 2));
  EXPECT_EQ(lines[5], hs(2, 1));
  EXPECT_EQ(lines[6], hs(2, 3));
  EXPECT_EQ(lines[7], hs(5, 5));
  EXPECT_EQ(lines[8], "\"Q1\",\" 2\",\" 1\",\" 3\",\" 5\",\" 4\"");
  EXPECT_EQ(lines[9], "\"ATQ1\",\"02\",\"01\",\"03\",\"05\",\"04\"");
  EXPECT_EQ(lines[10].substr(0, 6), "\"MUH1\"");
  EXPECT_EQ(lines[23].substr(0, 6), "\"PUH1\"");
  std::size_t at = 36;
  EXPECT_EQ(lines[at + 0], "\"AT\",\"1\",\"1\"," + Q(Jp("本線1点目 的中")) + ",\" 1- 2\",\"500\"");
  EXPECT_EQ(lines[at + 1], "\"AT\",\"2\",\"2\"," + Q(Jp("本線1点目 的中")) + ",\" 1- 2\",\"200\"");
  EXPECT_EQ(lines[at + 2], "\"AT\",\"3\",\"5\"," + Q(Jp("本線1逆順 的中")) + "," + Q(Jp(" 2→ 1")) + ",\"900\"");
  EXPECT_EQ(lines[at + 3], "\"AT\",\"4\",\"6\"," + Q(Jp("本線1点目 的中")) + ",\" 1- 2- 3\",\"1000\"");
  EXPECT_EQ(lines[at + 4], "\"AT\",\"5\",\"7\"," + Q(Jp("本線1第3順的中 ")) + "," + Q(Jp(" 2→ 1→ 3")) + ",\"12340\"");
  const std::string e2 = ",\"\",\"\"";
  EXPECT_EQ(lines[at + 5], "\"KK\",\"1\",\" 2\",\"150\"" + e2);
  EXPECT_EQ(lines[at + 6], "\"KK\",\"2\",\" 2\",\"110\"" + e2 + e2 + e2);
  EXPECT_EQ(lines[at + 7], "\"KK\",\"3\",\"1-2\",\"300\"" + e2);
  EXPECT_EQ(lines[at + 8], "\"KK\",\"4\",\" 1- 2\",\"500\"" + e2);
  EXPECT_EQ(lines[at + 9], "\"KK\",\"5\",\" 1- 2\",\"200\"" + e2 + e2 + e2 + e2);
  EXPECT_EQ(lines[at + 10], "\"KS\",\"1\"," + Q(Jp(" 2→ 1")) + ",\"900\"" + e2 + e2 + e2 + e2 + e2);
  EXPECT_EQ(lines[at + 11], "\"KS\",\"2\",\" 1- 2- 3\",\"1000\"" + e2 + e2);
  EXPECT_EQ(lines[at + 12], "\"KS\",\"3\"," + Q(Jp(" 2→ 1→ 3")) + ",\"12340\"" + [] {
    std::string zeros;  // unused entries hold zeros, which read as numbers
    for (int i = 0; i < 5; ++i) zeros += "," + Q(Jp(" 0→ 0→ 0")) + ",\"0\"";
    return zeros;
  }());

  auto table = Table();
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0], Jp("\"2026年\",\"12月\",\"12日\",\"1回\",\"東京\",\"8日目\""));
  EXPECT_EQ(table[1], Jp("\"R番号\",\"馬連\",\"馬単\",\"3連複\",\"3連単\",\"ワイド1\",\"ワイド2\",\"ワイド3\""));
  const std::string ten = Q(std::string(10, ' '));
  EXPECT_EQ(table[2], Jp("\"01R 的中\",\"本線1点目\",\"本線1点目裏\",\"本線1点目\",\"本線1第3順目\",\"本線1点目\",") +
                          ten + "," + ten);
  EXPECT_EQ(table[3], Jp("\"    当目\",\" 1- 2\",\" 2→ 1\",\" 1- 2- 3\",\" 2→ 1→ 3\",\" 1- 2\",\"\",\"\""));
  EXPECT_EQ(table[4], Jp("\"    配当\",\"500\",\"900\",\"1000\",\"12340\",\"200\",\"\",\"\""));
  EXPECT_EQ(table[5], Jp("\"    予人\",\"1 1\",\"2 2\",\"1 1\",\"3 4\",\"1 1\",\"\",\"\""));
  for (const TekichuSummaryRecord& r : s.TekichuSummary) EXPECT_EQ(r.Tekichu, std::string(10, ' '));

  // The next race of the day holds another race's payout record: its block
  // ends after the order lines, and its rows are the reset ones.
  race = HandRace("05", true, "02", "53");
  s.HrRec = PackHrRecord(BlankPayout("2026121205010803"));
  WriteTekichuFiles(race, s);
  auto more = Lup(true);
  ASSERT_EQ(more.size(), lines.size() + 2 + 4 + 2 + 26);
  EXPECT_EQ(more[lines.size()].substr(0, 4), "\"RC\"");
  EXPECT_EQ(more.back().substr(0, 6), "\"PSH7\"");
  auto rows = Table();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[6], Jp("\"02R 的中\",") + ten + "," + ten + "," + ten + "," + ten + "," + ten + "," + ten + "," + ten);
  EXPECT_EQ(rows[9], Jp("\"    予人\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
}

TEST_F(TekichuFiles, ACourseTheCodeTableLacksLeavesNoCellInTheTableHeader) {
  PredictionState s = MakeRace(5);
  RaceInHand race = HandRace("05", true, "03");
  WriteTekichuFiles(race, s);  // no payout record of the race: no hit or payout lines
  auto table = Table();
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0], Jp("\"2026年\",\"12月\",\"12日\",\"1回\",,\"8日目\""));
  EXPECT_EQ(table[2].substr(0, 10), Jp("\"03R 的中\""));
  for (const std::string& line : Lup(true)) EXPECT_NE(line.substr(0, 4), "\"AT\"");
  EXPECT_EQ(Lup(true).back().substr(0, 6), "\"PSH7\"");
}

TEST_F(TekichuFiles, RowsBeforeTheRunsFirstEvaluationHoldEmptyTextsAndNoRankCells) {
  // Nothing has been evaluated yet in this run: 的中, 当目 and 配当 are empty
  // texts and the 予人 cells are no cells at all.
  PredictionState s = MakeRace(5);
  RaceInHand race = HandRace("05", true, "01");
  s.HrRec = PackHrRecord(BlankPayout("2026121205010809"));  // another race's record
  WriteTekichuFiles(race, s);
  auto table = Table();
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[2], Jp("\"01R 的中\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
  EXPECT_EQ(table[3], Jp("\"    当目\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
  EXPECT_EQ(table[4], Jp("\"    配当\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
  EXPECT_EQ(table[5], Jp("\"    予人\",,,,,,,"));

  // The next race is evaluated (no paid point); a race after it without its
  // record shows the reset values: ten blanks and empty texts.
  race = HandRace("05", true, "02");
  s.HrRec = PackHrRecord(BlankPayout("2026121205010802"));
  WriteTekichuFiles(race, s);
  race = HandRace("05", true, "03");
  s.HrRec = PackHrRecord(BlankPayout("2026121205010809"));
  WriteTekichuFiles(race, s);
  table = Table();
  ASSERT_EQ(table.size(), 14u);
  const std::string ten = Q(std::string(10, ' '));
  for (std::size_t row : {6u, 10u}) {
    std::string expected = Jp(row == 6 ? "\"02R 的中\"" : "\"03R 的中\"");
    for (int c = 0; c < 7; ++c) expected += "," + ten;
    EXPECT_EQ(table[row], expected);
    EXPECT_EQ(table[row + 3], Jp("\"    予人\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
  }
}

TEST_F(TekichuFiles, EntriesModeWritesTheResultFileAloneWithoutPayoutsOrHits) {
  PredictionState s = MakeRace(6);
  RaceInHand race = HandRace("06", false);
  s.HrRec = PackHrRecord(BlankPayout(race.race_id.Text()));
  WriteTekichuFiles(race, s);
  auto lines = Lup(false);
  ASSERT_EQ(lines.size(), 2u + 2 + 6 + 2 + (12 + 14) * 2);
  EXPECT_EQ(lines[3], Jp("\"RR\",\"n\",\"w\",\"馬\",\"予\",\"性\",\"齢\",\"馬名　　　　　　　\",\"負担\",\"騎手名　\","
                         "\"調教師名\",\"推定タイム\",\"推定上3F\""));
  EXPECT_EQ(lines[4], "\"HS\",\"1\",\"1\",\" 1\",\" 1\"," + Q(Jp("牡")) + ",\" 3\"," + Q(Jp("アイウエオカキクケ")) +
                          ",\"56.0\"," + Q(Jp("武豊") + "  ") + "," + Q(Jp("藤沢和")) + ",\"1.34.50\",\"34.20\"");
  EXPECT_EQ(lines[10], "\"Q1\",\" 1\",\" 2\",\" 3\",\" 4\",\" 5\"");
  EXPECT_EQ(lines[11], "\"Q2\",\" 6\"");
  EXPECT_FALSE(folder_.Exists("TEKICHU/20261212050108tekichu.txt"));
  EXPECT_FALSE(folder_.Exists("TEKICHU/20261212050108lupRCM.txt"));
  // A second run of the window starts the day's file anew.
  PredictionState again = MakeRace(6);
  RaceInHand again_race = HandRace("06", false);
  WriteTekichuFiles(again_race, again);
  EXPECT_EQ(Lup(false), lines);
}

}  // namespace
}  // namespace kov
