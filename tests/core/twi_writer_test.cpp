// The short-text file: whole blocks byte for byte in both modes, and its hit
// lines. Expected bytes are written out from the file's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "outputs/twi_writer.h"
#include "hand_race.h"
#include "test_folder.h"

namespace kov {
namespace {

using namespace testing;  // the hand-made race

// The file's bytes from its lines written in UTF-8: CP932, each ended by CR LF.
std::string FileOf(std::initializer_list<std::string> utf8_lines) {
  std::string bytes;
  for (const std::string& line : utf8_lines) bytes += Jp(line) + "\r\n";
  return bytes;
}

class TwiFile : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_ / "TEKICHU"); }
  std::string Twi(bool results) const {
    return folder_.Read(std::string("TEKICHU/20261212050108") + (results ? "twiRCM.txt" : "twi.txt"));
  }
  testing::TempAppFolder folder_;
};

// Horse j of the hand-made race as its HS cells after the number n and the
// rank, before the results (trainer cut to 3 characters) or with them (4).
std::string Horse(int j, bool results) {
  const std::string r = "\"" + R2(j) + "\"";
  if (!results)
    return ",\"1\"," + r + ",*,\"牡\",\" 3\",\"アイウエオカキクケ\",\"56.0\",\"武豊  \",\"藤沢和\",\"1.34.50\",\"34.20\"";
  return ",\"1\"," + r + ",*," + r + "," + r +
         ",\"牡\",\" 3\",\"アイウエオカキクケ\",\"56.0\",\"武豊  \",\"藤沢和雄\",\"1.34.50\",\"1.34.5 \",\"34.20\",\"34.5 \"";
}
// The HS line of horse j with predicted rank text `rank` in place n.
std::string Hs(int n, int j, const std::string& rank, bool results) {
  std::string cells = Horse(j, results);
  cells.replace(cells.find('*'), 1, "\"" + rank + "\"");
  return "\"HS\",\"" + std::to_string(n) + "\"" + cells;
}

TEST_F(TwiFile, EntriesBlockWithTiedRanksAndTheRaceName) {
  PredictionState s = MakeRace(5);
  RaceInHand race = HandRace("05", false, "01");
  s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
  s.RaceSyosai[1][4] = "c4";
  // Ranks 2, 1, 2, 4, 5: horses 1 and 3 share rank 2, nobody holds rank 3.
  s.YosoJuni[1] = " 2"; s.YosoJuni[2] = " 1"; s.YosoJuni[3] = " 2"; s.YosoJuni[4] = " 4"; s.YosoJuni[5] = " 5";
  s.HrRec = PackHrRecord(BlankPayout(race.race_id.Text()));  // before the results it is never looked at
  WriteTwiFile(race, s);
  const std::string expected = FileOf({
      "\"DY\",\"1\",\"20261212\"",
      "\"PL\",\"1\",\"1\",\"東京\",\"8\",\"11\"",
      "\"RC\",\"c1\",\"c2\",\"c3\",\"\",\"c4\",\"c5c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\"",
      "\"RR\",\"連番\",\"枠番\",\"馬番\",\"予順\",\"性\",\"齢\",\"馬名　　　　　　　\",\"負担\",\"騎手名　\",\"調教師名\","
      "\"推定タイム\",\"推定上3F\"",
      Hs(1, 2, " 1", false),
      Hs(2, 1, " 2", false),
      Hs(2, 3, " 2", false),
      Hs(4, 4, " 4", false),
      Hs(5, 5, " 5", false),
  });
  EXPECT_EQ(Twi(false), expected);
  EXPECT_FALSE(folder_.Exists("TEKICHU/20261212050108twiRCM.txt"));

  // The next race of the day appends its block without start lines.
  WriteTwiFile(HandRace("05", false, "02"), s);
  EXPECT_EQ(Twi(false).substr(0, expected.size()), expected);
  EXPECT_EQ(Lines(Twi(false)).size(), 9u + 7);
  EXPECT_EQ(Lines(Twi(false))[9].substr(0, 4), "\"RC\"");

  // A second run of the window starts the day's file anew.
  PredictionState again = s;
  again.CreatedDayFiles.clear();
  WriteTwiFile(race, again);
  EXPECT_EQ(Twi(false), expected);
}

TEST_F(TwiFile, ResultsBlocksOfAHurdleDayAtAnUnknownCourse) {
  // Race 1: hurdle, no race name, a course the code table lacks, its own
  // payouts with zero entries beside blank ones.
  PredictionState s = MakeRace(3);
  RaceInHand race = HandRace("03", true, "01", "53");
  s.RaceSyosai[1][4] = "";
  HrFields hr = BlankPayout(race.race_id.Text());
  hr.PayTansyo[0] = {"02", "000000150", "01"};
  hr.PayTansyo[1] = {"00", "000000000", "00"};  // zeros read as numbers; blanks give ""
  hr.PayFukusyo[0] = {"02", "000000110", "01"};
  hr.PayFukusyo[1] = {"01", "000000120", "02"};
  hr.PayWakuren[0] = {"11", "000000300", "01"};
  hr.PayUmaren[0] = {"0102", "000000500", "001"};
  hr.PayWide[0] = {"0102", "000000200", "001"};
  hr.PayWide[1] = {"0000", "000000000", "000"};
  hr.PayUmatan[0] = {"0201", "000000900", "002"};
  hr.PaySanrenpuku[0] = {"010203", "000001000", "001"};
  hr.PaySanrentan[0] = {"020103", "000012340", "0004"};
  s.HrRec = PackHrRecord(hr);
  WriteTwiFile(race, s);

  // Race 2: the payout record in hand is another race's: no AT, KK or KS.
  race = HandRace("03", true, "02", "53");
  s.HrRec = PackHrRecord(BlankPayout("2026121205010803"));
  WriteTwiFile(race, s);

  // Race 3, flat: its own payouts without 3連単 (blank 3連単 entries).
  race = HandRace("03", true, "03", "49");
  HrFields no_santan = BlankPayout("2026121205010803");
  no_santan.PayUmaren[0] = {"0203", "000000700", "002"};
  for (auto& e : no_santan.PaySanrentan) e = {"      ", "         ", "    "};
  s.HrRec = PackHrRecord(no_santan);
  WriteTwiFile(race, s);

  const std::string rr_hurdle =
      "\"RR\",\"連番\",\"枠番\",\"馬番\",\"予順\",\"人気\",\"入線\",\"性\",\"齢\",\"馬名　　　　　　　\",\"負担\","
      "\"騎手名　\",\"調教師名\",\"推定タイム\",\"実タイム\",\"推定平1F\",\"実平1F\"";
  std::string rr_flat = rr_hurdle;
  rr_flat.replace(rr_flat.find("推定平1F"), std::string("推定平1F").size(), "推定上3F");
  rr_flat.replace(rr_flat.find("実平1F"), std::string("実平1F").size(), "実上3F");
  const std::string rc = "\"RC\",\"c1\",\"c2\",\"c3\",\"\",\"c5c6\",\"c5c6\",\"c7\",\"c8\",\"c9\",\"c10\",\"c11\"";
  const std::string e2 = ",\"\",\"\"";
  const std::string expected = FileOf({
      "\"DY\",\"1\",\"20261212\"",
      "\"PL\",\"1\",\"1\",,\"8\",\"11\"",
      rc,
      rr_hurdle,
      Hs(1, 1, " 1", true),
      Hs(2, 2, " 2", true),
      Hs(3, 3, " 3", true),
      "\"AT\",\"1\",\"馬連\",\"本線1点目 的中\",\" 1- 2\",\"500\"",
      "\"AT\",\"2\",\"ワイド\",\"本線1点目 的中\",\" 1- 2\",\"200\"",
      "\"AT\",\"3\",\"馬単\",\"本線1逆順 的中\",\" 2→ 1\",\"900\"",
      "\"AT\",\"4\",\"3連複\",\"本線1点目 的中\",\" 1- 2- 3\",\"1000\"",
      "\"AT\",\"5\",\"3連単\",\"本線1第3順的中 \",\" 2→ 1→ 3\",\"12340\"",
      "\"KK\",\"1\",\" 2\",\"150\",\" 0\",\"0\"",
      "\"KK\",\"2\",\" 2\",\"110\",\" 1\",\"120\"" + e2 + e2,
      "\"KK\",\"3\",\"1-1\",\"300\"" + e2,
      "\"KK\",\"4\",\" 1- 2\",\"500\"" + e2,
      "\"KK\",\"5\",\" 1- 2\",\"200\",\" 0- 0\",\"0\"" + e2 + e2 + e2,
      "\"KS\",\"1\",\" 2→ 1\",\"900\"" + e2 + e2 + e2 + e2 + e2,
      "\"KS\",\"2\",\" 1- 2- 3\",\"1000\"" + e2 + e2,
      "\"KS\",\"3\",\" 2→ 1→ 3\",\"12340\",\" 0→ 0→ 0\",\"0\",\" 0→ 0→ 0\",\"0\",\" 0→ 0→ 0\",\"0\","
      "\" 0→ 0→ 0\",\"0\",\" 0→ 0→ 0\",\"0\"",
      rc,
      rr_hurdle,
      Hs(1, 1, " 1", true),
      Hs(2, 2, " 2", true),
      Hs(3, 3, " 3", true),
      rc,
      rr_flat,
      Hs(1, 1, " 1", true),
      Hs(2, 2, " 2", true),
      Hs(3, 3, " 3", true),
      "\"AT\",\"1\",\"馬連\",\"本線3点目 的中\",\" 2- 3\",\"700\"",
      "\"KK\",\"1\"" + e2 + e2,
      "\"KK\",\"2\"" + e2 + e2 + e2 + e2,
      "\"KK\",\"3\"" + e2 + e2,
      "\"KK\",\"4\",\" 2- 3\",\"700\"" + e2,
      "\"KK\",\"5\"" + e2 + e2 + e2 + e2 + e2,
      "\"KS\",\"1\"" + e2 + e2 + e2 + e2 + e2 + e2,
      "\"KS\",\"2\"" + e2 + e2 + e2,
  });
  EXPECT_EQ(Twi(true), expected);
  EXPECT_FALSE(folder_.Exists("TEKICHU/20261212050108twi.txt"));
}

TEST_F(TwiFile, AHorseWithoutItsRecordAndDamagedPayoutFieldsGiveBlankCells) {
  PredictionState s = MakeRace(2);
  RaceInHand race = HandRace("02", true, "01");
  s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
  for (auto* texts : {&s.Wakuban, &s.Bamei, &s.Futan, &s.KishuName, &s.ChokyoName, &s.SexName, &s.Barei,
                      &s.SuiteiTime, &s.SuiteiAgari, &s.JitsuTime, &s.JitsuAgari})
    (*texts)[2].clear();  // horse 2 never had a runner record
  HrFields hr = BlankPayout(race.race_id.Text());
  hr.PayTansyo[0] = {"0x", "00000015x", "01"};
  hr.PayUmaren[0] = {"0102", "0000005x0", "001"};  // a paid point with a damaged payout
  s.HrRec = PackHrRecord(hr);
  WriteTwiFile(race, s);
  const auto lines = Lines(Twi(true));
  ASSERT_EQ(lines.size(), 2u + 2 + 2 + 1 + 7);
  EXPECT_EQ(lines[5], "\"HS\",\"2\",\"\",\" 2\",\" 2\",\" 2\",\" 2\",\"\",\"  \",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
  EXPECT_EQ(lines[6], Jp("\"AT\",\"1\",\"馬連\",\"本線1点目 的中\",\" 1- 2\",\"\""));
  EXPECT_EQ(lines[7], "\"KK\",\"1\",\"\",\"\",\"\",\"\"");
  EXPECT_EQ(lines[10], "\"KK\",\"4\",\" 1- 2\",\"\",\"\",\"\"");
}

// ------------------------------------------------------------------ hit lines

// Every point of a list set to one code that no payout holds.
void Unpaid(std::vector<std::string>& points, const std::string& code) {
  for (std::size_t k = 1; k < points.size(); ++k) points[k] = code;
}

class TwiHitLines : public TwiFile {
 protected:
  // The AT lines of a race of 18 horses in results mode whose payouts `pay` sets.
  template <class Pay>
  std::vector<std::string> HitLines(Pay pay, PredictionState* out = nullptr) {
    PredictionState s = MakeRace(18);
    RaceInHand race = HandRace("18", true);
    HrFields hr = BlankPayout(race.race_id.Text());
    pay(s, hr);
    std::set<std::filesystem::path> created;
    DayFile file("TEKICHU", "t.txt", "t.txt", created);
    file.Begin("20261212050108", true);
    WriteTwiHitLines(s, hr, file);
    file.Commit();
    auto lines = Lines(folder_.Read("TEKICHU/20261212050108t.txt"));
    std::filesystem::remove(folder_ / "TEKICHU/20261212050108t.txt");
    if (out) *out = s;
    return lines;
  }
  static std::string At(int hit, const std::string& bet, const std::string& label, const std::string& kumi,
                        const std::string& pay) {
    return Jp("\"AT\",\"" + std::to_string(hit) + "\",\"" + bet + "\",\"" + label + "\",\"" + kumi + "\",\"" + pay + "\"");
  }
};

TEST_F(TwiHitLines, UmarenBeyondTheTiersUsesUpItsNumber) {
  PredictionState s;
  const auto lines = HitLines(
      [](PredictionState& race, HrFields& hr) {
        race.TekichuSummary[kSummaryUmaren] = {"x", "y", "z", "w"};
        hr.PayUmaren[0] = {race.UmarenPoints[40], "000003500", "020"};  // (3, 10)
        hr.PayWide[0] = {race.UmarenPoints[3], "000000150", "001"};     // (1, 4)
      },
      &s);
  EXPECT_EQ(lines, std::vector<std::string>{At(2, "ワイド", "本線3点目 的中", " 1- 4", "150")});
  // The summary is left reset and no totals are kept.
  for (const TekichuSummaryRecord& r : s.TekichuSummary) {
    EXPECT_EQ(r.Tekichu, std::string(10, ' '));
    EXPECT_EQ(r.Atarime + r.Haito + r.Yonin, "");
  }
  EXPECT_EQ(s.TekichuTotals[kTotalsUmaren].AllTierHits, 0);
  EXPECT_EQ(s.TekichuTotals[kTotalsWide].AllTierHits, 0);
}

TEST_F(TwiHitLines, UmatanReversedAndSantanOrdersByTier) {
  const auto lines = HitLines([](PredictionState& s, HrFields& hr) {
    Unpaid(s.UmatanPoints, "1817");
    s.UmatanPoints[8] = "0705";
    hr.PayUmatan[0] = {"0507", "000002300", "006"};
    Unpaid(s.SantanPoints, "181716");
    s.SantanPoints[5] = "010203";   // 本線5, paid in order 3 (bac)
    s.SantanPoints[16] = "040506";  // 伏兵2, paid in order 4 (bca)
    s.SantanPoints[9] = "070809";   // 準本線2, paid in order 6 (cba)
    s.SantanPoints[2] = "101112";   // 本線2, paid in order 1
    hr.PaySanrentan[0] = {"050604", "000045600", "0012"};
    hr.PaySanrentan[1] = {"020103", "000012300", "0003"};
    hr.PaySanrentan[2] = {"090807", "000078900", "0020"};
    hr.PaySanrentan[3] = {"101112", "000001000", "0001"};
  });
  EXPECT_EQ(lines, (std::vector<std::string>{
                       At(1, "馬単", "準本線2逆順 的中", " 5→ 7", "2300"),
                       At(2, "3連単", "本線2第1順 的中", "10→11→12", "1000"),
                       At(3, "3連単", "本線5第3順的中 ", " 2→ 1→ 3", "12300"),
                       At(4, "3連単", "準本線2第6順 的中", " 9→ 8→ 7", "78900"),
                       At(5, "3連単", "伏兵2第4順 的中", " 5→ 6→ 4", "45600"),
                   }));
}

TEST_F(TwiHitLines, DeadHeatsAndTheEndOf3Rentan) {
  const auto lines = HitLines([](PredictionState& s, HrFields& hr) {
    // Two 3連複 payouts, both listed: by point, not by entry.
    hr.PaySanrenpuku[0] = {s.SanpukuPoints[15], "000004000", "010"};  // (1, 2, 17)
    hr.PaySanrenpuku[1] = {s.SanpukuPoints[3], "000003000", "008"};   // (1, 2, 5)
    // "000000" after a real entry ends the entries, also for later points.
    Unpaid(s.SantanPoints, "181716");
    s.SantanPoints[1] = "010203";
    s.SantanPoints[2] = "040506";
    hr.PaySanrentan[0] = {"040506", "000009000", "0030"};
    hr.PaySanrentan[1] = {"000000", "000000000", "0000"};
    hr.PaySanrentan[2] = {"010203", "000008000", "0025"};
  });
  EXPECT_EQ(lines, (std::vector<std::string>{
                       At(1, "3連複", "本線3点目 的中", " 1- 2- 5", "3000"),
                       At(2, "3連複", "伏兵1点目 的中", " 1- 2-17", "4000"),
                       At(3, "3連単", "本線2第1順 的中", " 4→ 5→ 6", "9000"),
                   }));

  // Entry 0 "000000": no 3連単 line at all.
  const auto none = HitLines([](PredictionState& s, HrFields& hr) {
    s.SantanPoints[1] = "010203";
    hr.PaySanrentan[1] = {"010203", "000012300", "0003"};
  });
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace kov
