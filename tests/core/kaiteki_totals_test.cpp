// Hit-rate and return-rate totals of a course-day and their two files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/text/cp932.h"
#include "prediction/kaiteki_totals.h"
#include "prediction/prediction_state.h"
#include "test_folder.h"

namespace kov {
namespace {

// The expected file: UTF-8 lines joined with CR LF, then in CP932.
std::string File(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return EncodeCp932(text);
}

CodeTable Courses() {
  CodeTable codes;
  codes.rows[0] = {"2001", "04", "新潟", "", "新潟", "", "", ""};
  return codes;
}

PredictionState StateAtRace() {
  PredictionState state;
  state.Codes = Courses();
  return state;
}

RaceInHand Race(const char* race_id16) { return MakeRaceInHand(keys::RaceId::Checked(race_id16), "10", "16", true); }

TEST(KaitekiTotals, FirstRaceOfTheDayWithOneHonsenUmarenHit) {
  // Race 01 of meeting 2, day 3 at 新潟 on 2020-07-25: one 本線 馬連 hit paying 1,230 yen.
  PredictionState state = StateAtRace();
  const RaceInHand race = Race("2020072504020301");
  state.TekichuTotals[kTotalsUmaren].TierHits[0] = 1;
  state.TekichuTotals[kTotalsUmaren].AllTierHits = 1;
  state.TekichuTotals[kTotalsUmaren].TierPaySums[0] = 1230;
  // The second scheme: 単勝2 and 馬連F hit; 馬連F bought 5 points, the other
  // six point bets none yet.
  state.PcBetSlots[kPcTansho2].HitCount = 1;
  state.PcBetSlots[kPcTansho2].PaySum = 350;
  state.PcBetSlots[kPcUmarenF].HitCount = 1;
  state.PcBetSlots[kPcUmarenF].PaySum = 1230;
  state.PcBetSlots[kPcUmarenF].PointSum = 5;
  testing::TempAppFolder folder;
  std::filesystem::create_directories(folder / "TEKICHU");
  WriteKaitekiTotals(race, state);
  EXPECT_EQ(state.YosoRaceCount, 1.0f);
  // 本線 hit rate Int(1 x 1000 / 1) x 0.1 = 100, return rate Int(1230 x 1000 / (1 x 600)) x 0.1 = 205.
  EXPECT_EQ(folder.Read("TEKICHU/20200725040203kaiteki.txt"),
            File({"\"2020年\",\"07月\",\"25日\",\"2回\",\"新潟\",\"3日目\"",
                  "\"　　\",\"回収率\",\"％\",\"　　\",\"的中率\",\"％\",\"　　\"",
                  "\"券種\",\"本線\",\"準本線\",\"伏兵\",\"本線\",\"準本線\",\"伏兵\"",
                  "\"馬連\",205,0,0,100,0,0",
                  "\"馬単表\",0,0,0,0,0,0",
                  "\"馬単裏\",0,0,0,0,0,0",
                  "\"３連複\",0,0,0,0,0,0",
                  "\"３連単\",0,0,0,0,0,0",
                  "\"ワイド\",0,0,0,0,0,0"}));
  // Columns 単勝1, 複勝1, 単勝2, 複勝2, ...; line 6 shows the race count in
  // its first four cells; a point bet with no point bought yet has no return
  // rate (empty cells), 馬連F Int(1230 x 10 / 5) x 0.1 = 246.
  EXPECT_EQ(folder.Read("TEKICHU/20200725040203kaitekiPC.txt"),
            File({"\"2020年\",\"07月\",\"25日\",\"2回\",\"新潟\",\"3日目\"",
                  "\"券種\",\"単勝1\",\"複勝1\",\"単勝2\",\"複勝2\",\"馬連F\",\"馬連B\",\"馬単F\",\"  3連複B\","
                  "\"  3連単12\",\"  3連単23\",\"  3連単13\"",
                  "\"予想R数\",1,1,1,1,1,1,1,1,1,1,1",
                  "\"的中R数\",0,0,1,0,1,0,0,0,0,0,0",
                  "\"的中率\",0,0,100,0,100,0,0,0,0,0,0",
                  "\"購入点数\",1,1,1,1,5,0,0,0,0,0,0",
                  "\"回収金額\",0,0,350,0,1230,0,0,0,0,0,0",
                  "\"回収率\",0,0,350,0,246,,,,,,"}));
}

TEST(KaitekiTotals, RatesAreWholeTenthsWrittenWithoutBinaryNoise) {
  // Race 11 with 3 本線 ３連単 hits so far: Int(3000 / 11) x 0.1 = 27.2
  // (27.200000000000003 in binary, written as 27.2).
  PredictionState state = StateAtRace();
  const RaceInHand race = Race("2020072504020311");
  state.TekichuTotals[kTotalsSantan].TierHits[0] = 3;
  state.TekichuTotals[kTotalsSantan].TierPaySums[0] = 98760;
  state.TekichuTotals[kTotalsSanpuku].TierHits[2] = 1;
  state.TekichuTotals[kTotalsSanpuku].TierPaySums[2] = 1000;
  state.PcBetSlots[kPcSantan13].HitCount = 1;
  state.PcBetSlots[kPcSantan13].PaySum = 2000;
  state.PcBetSlots[kPcSantan13].PointSum = 30;
  testing::TempAppFolder folder;
  std::filesystem::create_directories(folder / "TEKICHU");
  WriteKaitekiTotals(race, state);
  EXPECT_EQ(state.YosoRaceCount, 11.0f);
  std::string kaiteki = DecodeCp932(folder.Read("TEKICHU/20200725040203kaiteki.txt"));
  // ３連複 伏兵: Int(1000 x 1000 / (11 x 700)) x 0.1 = 12.9, hit rate Int(1000 / 11) x 0.1 = 9
  EXPECT_NE(kaiteki.find("\"３連複\",0,0,12.9,0,0,9\r\n"), std::string::npos) << kaiteki;
  // ３連単 本線: Int(98760000 / (11 x 4200)) x 0.1 = 213.7
  EXPECT_NE(kaiteki.find("\"３連単\",213.7,0,0,27.2,0,0\r\n"), std::string::npos) << kaiteki;
  std::string pc = DecodeCp932(folder.Read("TEKICHU/20200725040203kaitekiPC.txt"));
  // 3連単13: hit rate Int(1000 / 11) x 0.1 = 9, return Int(20000 / 30) x 0.1 = 66.6
  EXPECT_NE(pc.find("\"的中率\",0,0,0,0,0,0,0,0,0,0,9\r\n"), std::string::npos) << pc;
  EXPECT_NE(pc.find("\"回収率\",0,0,0,0,,,,,,,66.6\r\n"), std::string::npos) << pc;
}

TEST(KaitekiTotals, AFailedDivisionKeepsThePreviousRate) {
  std::array<TekichuTotalsGroupCounts, kTotalsGroupCount> totals{};
  std::array<PcBetSlot, kPcBetSlotCount> slots{};
  KaitekiRateTable rates{};
  totals[kTotalsWide].TierHits[1] = 2;
  slots[kPcUmarenB].HitCount = 1;
  slots[kPcUmarenB].PaySum = 500;
  slots[kPcUmarenB].PointSum = 4;
  ComputeKaitekiRates(4.0f, totals, slots, rates);
  EXPECT_DOUBLE_EQ(*rates[kTotalsWide][1].HitRate, 50.0);
  EXPECT_DOUBLE_EQ(*slots[kPcUmarenB].ReturnRate, 125.0);
  // No race count (a race number that is not one) and no points: nothing moves.
  totals[kTotalsWide].TierHits[1] = 3;
  slots[kPcUmarenB].PointSum = 0;
  ComputeKaitekiRates(0.0f, totals, slots, rates);
  EXPECT_DOUBLE_EQ(*rates[kTotalsWide][1].HitRate, 50.0);
  EXPECT_DOUBLE_EQ(*slots[kPcUmarenB].ReturnRate, 125.0);
  EXPECT_DOUBLE_EQ(*slots[kPcUmarenB].HitRate, 25.0);
  // A hit count whose x 1000 passes 32 bits keeps its rate as well.
  slots[kPcUmarenB].HitCount = 3'000'000;
  ComputeKaitekiRates(4.0f, totals, slots, rates);
  EXPECT_DOUBLE_EQ(*slots[kPcUmarenB].HitRate, 25.0);
  EXPECT_DOUBLE_EQ(*rates[kTotalsWide][1].HitRate, 75.0);
  // Rates never computed stay empty.
  std::array<PcBetSlot, kPcBetSlotCount> fresh{};
  KaitekiRateTable fresh_rates{};
  ComputeKaitekiRates(0.0f, totals, fresh, fresh_rates);
  EXPECT_FALSE(fresh[kPcTansho1].HitRate.has_value());
  EXPECT_FALSE(fresh_rates[kTotalsUmaren][0].ReturnRate.has_value());
  EXPECT_NE(DecodeCp932(KaitekiFileText(keys::DayKey::Checked("20200725040203"), Courses(), fresh_rates)).find("\"馬連\",,,,,,\r\n"),
            std::string::npos);
}

TEST(KaitekiTotals, ACourseTheCodeTableLacksLeavesNoCellInTheDayLine) {
  EXPECT_EQ(KaitekiDayLine(keys::DayKey::Checked("20200725990203"), Courses()).Bytes(),
            File({"\"2020年\",\"07月\",\"25日\",\"2回\",,\"3日目\""}));
}

TEST(KaitekiTotals, ResetClearsCountsAndSumsButKeepsRates) {
  PredictionState state = StateAtRace();
  state.TekichuTotals[kTotalsSantan].AllTierHits = 4;
  state.TekichuTotals[kTotalsSantan].TierPaySums[2] = 10;
  state.PcBetSlots[kPcSantan12].HitCount = 2;
  state.PcBetSlots[kPcSantan12].PaySum = 20;
  state.PcBetSlots[kPcSantan12].PointSum = 30;
  state.PcBetSlots[kPcSantan12].Points = 6;
  state.PcBetSlots[kPcSantan12].HitRate = 12.5;
  state.KaitekiRates[kTotalsSantan][2].HitRate = 33.3;
  ResetCourseDayTotals(state);
  EXPECT_EQ(state.TekichuTotals[kTotalsSantan].AllTierHits, 0);
  EXPECT_EQ(state.TekichuTotals[kTotalsSantan].TierPaySums[2], 0);
  EXPECT_EQ(state.PcBetSlots[kPcSantan12].HitCount, 0);
  EXPECT_EQ(state.PcBetSlots[kPcSantan12].PaySum, 0);
  EXPECT_EQ(state.PcBetSlots[kPcSantan12].PointSum, 0);
  EXPECT_EQ(state.PcBetSlots[kPcSantan12].HitRate, 12.5);
  EXPECT_EQ(state.KaitekiRates[kTotalsSantan][2].HitRate, 33.3);
}

TEST(KaitekiTotals, AMissingFolderLeavesTheFilesUnwrittenButTheRatesComputed) {
  PredictionState state = StateAtRace();
  const RaceInHand race = Race("2020072504020302");
  state.TekichuTotals[kTotalsUmaren].TierHits[0] = 1;
  testing::TempAppFolder folder;
  EXPECT_THROW(WriteKaitekiTotals(race, state), std::runtime_error);
  EXPECT_DOUBLE_EQ(*state.KaitekiRates[kTotalsUmaren][0].HitRate, 50.0);
  EXPECT_FALSE(folder.Exists("TEKICHU/20200725040203kaiteki.txt"));
}

}  // namespace
}  // namespace kov
