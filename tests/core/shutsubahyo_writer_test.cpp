// The race-card file: one block per race, the K/S thresholds on the entry
// count's text, the payout and hit lines of results mode and the CM lines.
// Expected lines are written out from the file's rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "outputs/shutsubahyo_writer.h"
#include "prediction/kaime_files.h"
#include "hand_race.h"
#include "test_folder.h"

namespace kov {
namespace {

using namespace testing;  // the hand-made race

std::string PairCells(int first, int count, const std::vector<std::string>& points) {
  std::string out;
  for (int k = first; k < first + count; ++k) {
    const std::string& p = points[static_cast<std::size_t>(k)];
    out += "," + Q(R2(std::stoi(p.substr(0, 2))) + "-" + R2(std::stoi(p.substr(2, 2))));
  }
  return out;
}
std::string TrioCell(const std::string& p) {
  return R2(std::stoi(p.substr(0, 2))) + "-" + R2(std::stoi(p.substr(2, 2))) + "-" +
         R2(std::stoi(p.substr(4, 2)));
}
std::string Blanks(const char* cell, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "," + Q(cell);
  return out;
}

class RaceCard : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_ / "SHUTSUBAHYO"); }
  std::vector<std::string> Write(const RaceInHand& race, PredictionState& s) {
    WriteShutsubahyo(race, s);
    const char* base = race.results ? "mmkRCM.txt" : "mmk.txt";
    return Lines(folder_.Read(std::string("SHUTSUBAHYO/20261212050108") + base));
  }
  testing::TempAppFolder folder_;
};

TEST_F(RaceCard, EntriesBlockLineByLine) {
  PredictionState s = MakeRace(5);
  s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
  auto lines = Write(HandRace("05", false), s);
  ASSERT_EQ(lines.size(), 2u + 1 + 3 + 5 + 3);
  EXPECT_EQ(lines[0], "\"DY\",\"1\",\"20261212\"");
  EXPECT_EQ(lines[1], "\"PL\",\"1\",\"1\"," + Q(Jp("東京")) + ",\"8\",\"11\"");
  EXPECT_EQ(lines[2], "\"RC\",\"c1\",\"c2\",\"c3\",\"c4\",\"c5\",\"c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\"");
  EXPECT_EQ(lines[3], "\"K1\",\"1\"" + PairCells(1, 6, s.UmatanPoints));
  EXPECT_EQ(lines[4], "\"K2\",\"1\"" + Blanks("  -  ", 6));
  EXPECT_EQ(lines[5], "\"K3\",\"1\"" + Blanks("  -  ", 6));
  // 15 cells: number, bracket, number in two columns, rank, sex, age, 9 characters
  // of the name, weight, four grades, 4 characters of the jockey, time, m/min.
  EXPECT_EQ(lines[6], "\"HS\",\"1\",\"1\",\" 1\",\" 1\"," + Q(Jp("牡")) + ",\" 3\"," + Q(Jp("アイウエオカキクケ")) +
                          ",\"56.0\",\"A\",\"A\",\"A\",\"A\"," + Q(Jp("武豊") + "  ") + ",\"1.34.50\",\" 999\"");
  std::string s1 = "\"S1\",\"1\"";
  for (int k = 1; k <= 7; ++k) s1 += "," + Q(TrioCell(s.SantanPoints[static_cast<std::size_t>(k)]));
  EXPECT_EQ(lines[11], s1);
  EXPECT_EQ(lines[12], "\"S2\",\"1\"" + Blanks("  -  -  ", 7));
}

TEST_F(RaceCard, ThresholdsOnTheEntryCountText) {
  // K lines: 00..05 one line, 06 two, else three. S lines: 00..04 the first
  // four trios, 05 one line, 06 two, else three; a line left out is blank.
  struct Case { std::string entry_count; int k_filled; int s_filled; int s1_trios; };
  const Case cases[] = {{"04", 1, 1, 4}, {"05", 1, 1, 7}, {"06", 2, 2, 7}, {"16", 3, 3, 7}, {std::string(2, '\0'), 3, 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry_count);
    std::filesystem::remove_all(folder_ / "SHUTSUBAHYO");
    std::filesystem::create_directories(folder_ / "SHUTSUBAHYO");
    PredictionState s = MakeRace(18);
    auto lines = Write(HandRace(c.entry_count, false), s);
    for (int line = 0; line < 3; ++line) {
      std::string code = "\"K" + std::to_string(line + 1) + "\",\"1\"";
      EXPECT_EQ(lines[static_cast<std::size_t>(3 + line)],
                code + (line < c.k_filled ? PairCells(1 + 6 * line, 6, s.UmatanPoints) : Blanks("  -  ", 6)));
    }
    for (int line = 0; line < 3; ++line) {
      std::string expect = "\"S" + std::to_string(line + 1) + "\",\"1\"";
      const int trios = line >= c.s_filled ? 0 : line == 0 ? c.s1_trios : 7;
      for (int k = 1; k <= trios; ++k)
        expect += "," + Q(TrioCell(s.SantanPoints[static_cast<std::size_t>(7 * line + k)]));
      EXPECT_EQ(lines[lines.size() - 3 + static_cast<std::size_t>(line)], expect + Blanks("  -  -  ", 7 - trios));
    }
  }
}

TEST_F(RaceCard, SmallFieldKeepsItsCellCounts) {
  PredictionState s = MakeRace(3);  // three pairs, one trio
  auto lines = Write(HandRace("03", false), s);
  EXPECT_EQ(lines[3], "\"K1\",\"1\"" + PairCells(1, 3, s.UmatanPoints) + Blanks("  -  ", 3));
  EXPECT_EQ(lines[lines.size() - 3], "\"S1\",\"1\"," + Q(" 1- 2- 3") + Blanks("  -  -  ", 6));
}

HrFields PayoutOf(const std::string& race_id) {
  HrFields hr = BlankPayout(race_id);
  hr.PayTansyo[0] = {"01", "000000150", "01"};
  hr.PayWakuren[0] = {"12", "000000300", "01"};
  hr.PayUmaren[0] = {"0102", "000000500", "001"};
  hr.PayWide[0] = {"0102", "000000200", "001"};
  hr.PayWide[1] = {"0104", "000000210", "002"};
  hr.PayWide[2] = {"0203", "000000220", "003"};
  hr.PayUmatan[0] = {"0201", "000000900", "001"};
  hr.PaySanrenpuku[0] = {"010203", "000001000", "001"};
  hr.PaySanrentan[0] = {"020103", "000012340", "0001"};
  return hr;
}

TEST_F(RaceCard, ResultsBlockWithPayoutsHitsAndOrders) {
  PredictionState s = MakeRace(5);
  const RaceInHand race = HandRace("05", true);
  s.HrRec = PackHrRecord(PayoutOf(race.race_id.Text()));
  auto lines = Write(race, s);
  EXPECT_EQ(lines[2], "\"RC\",\"c1\",\"c2\",\"c3\",\"c4\",\"c5\",\"c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\",\"\"");
  std::string kk = "\"KK\",\"1\",\" 1\",\"150\",\"\",\"\"" + std::string() + ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"" +
                   ",\"1-2\",\"300\",\"\",\"\"" + ",\" 1- 2\",\"500\",\"\",\"\"" +
                   ",\" 1- 2\",\"200\",\" 1- 4\",\"210\",\" 2- 3\",\"220\",\"\",\"\",\"\",\"\"";
  EXPECT_EQ(lines[6], kk);
  EXPECT_EQ(lines[7], "\"KS\",\"1\",\" 2- 1\",\"900\"" + Blanks("", 10) + ",\" 1- 2- 3\",\"1000\"" + Blanks("", 4));
  EXPECT_EQ(lines[8], "\"AT\",\"1\",\"1\"," + Q(Jp("本線1 的中")) + ",\" 1- 2\",\"500\"");
  EXPECT_EQ(lines[9], "\"AT\",\"2\",\"2\"," + Q(Jp("本線1 的中")) + ",\" 1- 2\",\"200\"");
  EXPECT_EQ(lines[10], "\"AT\",\"3\",\"3\"," + Q(Jp("本線3 的中")) + ",\" 1- 4\",\"210\"");
  EXPECT_EQ(lines[11], "\"AT\",\"4\",\"4\"," + Q(Jp("本線5 的中")) + ",\" 2- 3\",\"220\"");
  EXPECT_EQ(lines[12], "\"AT\",\"5\",\"5\"," + Q(Jp("本線逆順的中")) + ",\" 2- 1\",\"900\"");
  EXPECT_EQ(lines[13], "\"AT\",\"6\",\"6\"," + Q(Jp("本線1 的中")) + ",\" 1- 2- 3\",\"1000\"");
  // Trio point 1 (1, 2, 3) matches the paid order 2, 1, 3 as order 3 (bac).
  EXPECT_EQ(lines[14], "\"CM\",\"1\"," + Q(Jp("本線1第3順的中") + " 2- 1- 3 12340" + Jp("円")));
  // 18 cells: the arrival order after the rank, the actual time, both speeds.
  EXPECT_EQ(lines[15], "\"HS\",\"1\",\"1\",\" 1\",\" 1\",\" 1\"," + Q(Jp("牡")) + ",\" 3\"," +
                           Q(Jp("アイウエオカキクケ")) + ",\"56.0\",\"A\",\"A\",\"A\",\"A\"," + Q(Jp("武豊") + "  ") +
                           ",\"1.34.50\",\"1.34.5 \",\" 999\",\" 959\"");
  // S lines come from the ascending trios in results mode.
  EXPECT_TRUE(lines[20].starts_with("\"S1\",\"1\",\" 1- 2- 3\",\" 1- 2- 4\","));
}

TEST_F(RaceCard, HitsOutsideTheTiersUseANumberAndAnotherRacesPayoutGivesNoHitLines) {
  PredictionState s = MakeRace(7);  // 21 pairs
  const RaceInHand race = HandRace("07", true);
  HrFields hr = PayoutOf(race.race_id.Text());
  hr.PayUmaren[0] = {s.UmarenPoints[20], "000000500", "001"};  // point 20: beyond the tiers
  hr.PayUmaren[1] = {s.UmarenPoints[2], "000000600", "002"};
  hr.PayWide = {};
  for (auto& e : hr.PayWide) e = {"    ", "         ", "   "};
  hr.PayWide[0] = {s.UmarenPoints[1], "000000100", "001"};
  hr.PayUmatan[0] = {"    ", "         ", "   "};
  hr.PaySanrenpuku[0] = {"      ", "         ", "   "};
  hr.PaySanrentan[0] = {"      ", "         ", "    "};  // blank: as "000000", no CM line
  s.HrRec = PackHrRecord(hr);
  auto lines = Write(race, s);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[8], "\"AT\",\"1\",\"1\"," + Q(Jp("本線2 的中")) + ",\" 1- 3\",\"600\"");
  EXPECT_EQ(lines[9], "\"AT\",\"3\",\"2\"," + Q(Jp("本線1 的中")) + ",\" 1- 2\",\"100\"");
  EXPECT_EQ(lines[10].substr(0, 4), "\"HS\"");

  std::filesystem::remove_all(folder_ / "SHUTSUBAHYO");
  std::filesystem::create_directories(folder_ / "SHUTSUBAHYO");
  PredictionState other = MakeRace(5);
  other.HrRec = PackHrRecord(PayoutOf("2026121205010810"));  // race 10's payouts
  auto other_lines = Write(HandRace("05", true), other);
  EXPECT_EQ(other_lines[6].substr(0, 4), "\"HS\"");
}

TEST(SantanOrders, TiersOrdersAndTheLineWithoutMatch) {
  testing::TempAppFolder folder;
  std::filesystem::create_directories(folder / "SHUTSUBAHYO");
  PredictionState s = MakeRace(7);  // 35 trios
  for (std::size_t k = 1; k < s.SantanPoints.size(); ++k) s.SantanPoints[k] = "181716";
  HrFields hr = PayoutOf(HandRace("07", true).race_id.Text());
  std::set<std::filesystem::path> created;
  DayFile file("SHUTSUBAHYO", "x.txt", "x.txt", created);
  file.Begin("20261212050108", true);
  // Point 8 (準本線 1) matched by order 1: the label keeps its trailing blank.
  s.SantanPoints[8] = "030104";
  hr.PaySanrentan[0] = {"030104", "000005000", "0001"};
  WriteSantanJunTekichu(s, hr, file);
  // Only point 22 matches: beyond the tiers, so no line at all.
  s.SantanPoints[8] = "181716";
  s.SantanPoints[22] = "050607";
  hr.PaySanrentan[0] = {"070605", "000098760", "0001"};
  WriteSantanJunTekichu(s, hr, file);
  // Nothing matches: the first payout alone.
  s.SantanPoints[22] = "181716";
  WriteSantanJunTekichu(s, hr, file);
  // No 3連単 result: nothing.
  hr.PaySanrentan[0] = {"000000", "000000000", "0000"};
  WriteSantanJunTekichu(s, hr, file);
  file.Commit();
  auto lines = Lines(folder.Read("SHUTSUBAHYO/20261212050108x.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "\"CM\",\"1\"," + Q(Jp("準本線1第1順的中 ") + " 3- 1- 4 5000" + Jp("円")));
  EXPECT_EQ(lines[1], "\"CM\",\"1\"," + Q(" 7- 6- 5 98760" + Jp("円")));
}

TEST(MetresPerMinute, LastFourCharactersOfTheFlooredProduct) {
  EXPECT_EQ(MetresPerMinuteCell(60.0f), " 999");   // 999.96
  EXPECT_EQ(MetresPerMinuteCell(50.04f), " 833");  // 833.96..., the double 16.666
  EXPECT_EQ(MetresPerMinuteCell(0.0f), " 0");
  EXPECT_EQ(MetresPerMinuteCell(70.0f), "1166");
}

}  // namespace
}  // namespace kov
