#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "prediction/prediction_state.h"
#include "prediction/race_estimates.h"

namespace kov {
namespace {

TEST(SpeedToTime, TruncatesEachPartInSinglePrecision) {
  EXPECT_EQ(SpeedToTime(60.0f, "1200"), "1.12.00");
  EXPECT_EQ(SpeedToTime(57.6f, "2000"), "2.04.99");  // not 2.05.00
  EXPECT_THROW(SpeedToTime(0.0f, "1200"), std::domain_error);
  EXPECT_THROW(SpeedToTime(60.0f, "    "), std::invalid_argument);
}

TEST(SuiteiAgari, LastThreeFurlongsFlatOneFurlongHurdle) {
  struct Case { float v; const char* track; const char* out; };
  const Case cases[] = {
      {60.0f, "24", "36.00"}, {60.0f, "00", "36.00"}, {60.0f, "49", "36.00"},
      {60.0f, "53", "12.00"},
      {0.0f, "10", "0."},
      // 216000 / v is a double division of the single v: 4284.99.., not the single 4285.
      {50.4084015f, "10", "42.84"},
  };
  for (const Case& c : cases) EXPECT_EQ(SuiteiAgariText(c.v, c.track), c.out) << c.v << " " << c.track;
}

TEST(ActualTimes, TimeWithTenthsOrFourBlanks) {
  std::string time, agari;
  ActualTimeTexts("1345", "345", time, agari);
  EXPECT_EQ(time, "1.34.5 ");
  EXPECT_EQ(agari, "34.5 ");
  for (const char* none : {"    ", "0000"}) {
    std::string t, a;
    ActualTimeTexts(none, "345", t, a);
    EXPECT_EQ(t, "    ");
    EXPECT_EQ(a, "");
  }
}

TEST(RankText, NumbersRightAlignedOtherTextKeptOrBlank) {
  struct Case { std::string in; const char* out; };
  const Case cases[] = {{"05", " 5"}, {"12", "12"}, {"00", " 0"}, {"**", "**"},
                        {"--", "--"}, {std::string(2, '\0'), "  "}, {"  ", "  "}};
  for (const Case& c : cases) EXPECT_EQ(RankText(c.in), c.out);
}

TEST(Spread, MetresPerMinuteByTheDoubleFactor) {
  struct Case { double sd; long long metres; const char* cell; };
  const Case cases[] = {{1.5, 24, "24"}, {0.3, 4, " 4"}, {6.1, 101, "01"}, {0.0, 0, " 0"},
                        {50.04, 833, "33"}};  // 1000/60 would give 834
  for (const Case& c : cases) {
    EXPECT_EQ(SpreadMetres(c.sd), c.metres) << c.sd;
    EXPECT_EQ(SpreadCell(SpreadMetres(c.sd)), c.cell) << c.sd;
  }
  EXPECT_EQ(SpreadMetres(std::nullopt), 0);
}

TEST(Spread, PopulationDeviationInSinglePrecision) {
  EXPECT_DOUBLE_EQ(*StdDevP({0.0f, 58.5f, 61.5f}, 2), 1.5);
  EXPECT_FALSE(StdDevP({0.0f}, 0).has_value());
  // Equal speeds: the single-precision variance may fall a hair below zero; the spread is 0.
  for (float v : {57.3f, 61.7f, 0.1f, 59.99f}) {
    std::vector<float> speeds{0.0f};
    speeds.insert(speeds.end(), 7, v);
    ASSERT_TRUE(StdDevP(speeds, 7).has_value());
    EXPECT_EQ(SpreadMetres(StdDevP(speeds, 7)), 0) << v;
  }
}

// Ranks a race of the given speeds (horses 1..n) through the state.
PredictionState Ranked(const std::vector<float>& speeds) {
  PredictionState s;
  s.Tousu = static_cast<int32_t>(speeds.size());
  s.RaceIndex = 1;
  s.RaceSyosai.resize(2);
  ResetRaceArrays(s);
  for (std::size_t j = 0; j < speeds.size(); ++j) s.SuiteiJisoku[j + 1] = speeds[j];
  RankRace(s);
  return s;
}

TEST(Ranking, QuickSortDescDecidesTheOrderOfTies) {
  struct Case { std::vector<float> speeds; std::vector<std::string> order; std::vector<std::string> ranks; };
  const Case cases[] = {
      {{60, 60, 60, 60}, {"03", "04", "01", "02"}, {" 3", " 4", " 1", " 2"}},
      {{60, 60}, {"02", "01"}, {" 2", " 1"}},
      {{61, 60, 60, 59}, {"01", "03", "02", "04"}, {" 1", " 3", " 2", " 4"}},
      {{55, 57, 56}, {"02", "03", "01"}, {" 3", " 1", " 2"}},
  };
  for (const Case& c : cases) {
    PredictionState s = Ranked(c.speeds);
    for (std::size_t k = 0; k < c.order.size(); ++k) {
      EXPECT_EQ(s.SortUmaban[k + 1], c.order[k]) << "rank " << k + 1;
      EXPECT_EQ(s.YosoJuni[k + 1], c.ranks[k]) << "horse " << k + 1;
    }
  }
}

TEST(Ranking, TwelveHorsesGetTwoDigitRanksAndTheSpreadCell) {
  std::vector<float> speeds;
  for (int j = 1; j <= 12; ++j) speeds.push_back(50.0f + static_cast<float>(j));  // horse 12 fastest
  PredictionState s = Ranked(speeds);
  EXPECT_EQ(s.SortUmaban[1], "12");
  EXPECT_EQ(s.YosoJuni[1], "12");
  EXPECT_EQ(s.YosoJuni[12], " 1");
  EXPECT_EQ(s.SortSpeed[1], 62.0f);
  // SD of 51..62 is 3.452 km/h: 57 metres per minute.
  EXPECT_EQ(s.RaceSyosai[1][10], "57");
}

TEST(Ranking, RaceWithoutRunnersHasSpreadZero) {
  PredictionState s = Ranked({});
  EXPECT_EQ(s.RaceSyosai[1][10], " 0");
}

TEST(EstimateHorse, FieldsOfSlotZeroIntoTheArrays) {
  PredictionState s;
  s.Codes.rows[0] = {"2202", "1", "牡", "", "", "", "", ""};
  s.RaceKeys = {"", "202612130511"};
  s.RaceIndex = 1;
  s.Tousu = 2;
  ResetRaceArrays(s);
  RaceHorseRecord r;
  r.SetSpeedSingle(0, 6, 60.0f);
  r.SetSpeedSingle(0, 2, 59.5f);
  r.SetSpeedSingle(0, 3, 60.0f);
  r.Set(runner::Kyori, 0, "1200");
  r.Set(runner::TrackCD, 0, "10");
  r.Set(runner::SohaTime, 0, "1123");
  r.Set(runner::Kohan3F, 0, "345");
  r.Set(runner::Wakuban, 0, "2");
  r.Set(runner::Bamei, EncodeCp932("テストホース"));
  r.Set(runner::Futanjuryou, "560");
  r.Set(runner::SexCD, "1");
  r.Set(runner::Barei, "03");
  r.Set(runner::NyusenJuni, 0, "03");
  r.Set(runner::KakuteiJuni, 0, "03");
  r.Set(runner::TanshoNinki, 0, "**");
  EstimateHorse(s, r, 2);
  EXPECT_EQ(s.SuiteiJisoku[2], 60.0f);
  EXPECT_EQ(s.GouseiJisoku[2], 60.0f);
  EXPECT_EQ(s.ZansaHeikin[2], 0.0f);
  EXPECT_EQ(s.JitsuJisoku[2], 59.5f);
  EXPECT_EQ(s.SuiteiTime[2], "1.12.00");
  EXPECT_EQ(s.SuiteiAgari[2], "36.00");
  EXPECT_EQ(s.JitsuTime[2], "1.12.3 ");
  EXPECT_EQ(s.JitsuAgari[2], "34.5 ");
  EXPECT_EQ(s.Futan[2], "56.0");
  EXPECT_EQ(s.SexName[2], EncodeCp932("牡"));
  EXPECT_EQ(s.Barei[2], "03");
  EXPECT_EQ(s.Bamei[2].size(), 36u);
  for (int f = 0; f < 5; ++f) EXPECT_EQ(s.Shinraido[f][2], "A");
  EXPECT_EQ(s.NyusenJuni[2], " 3");
  EXPECT_EQ(s.KakuteiJuni[2], "03");
  EXPECT_EQ(s.TanshoNinki[2], "**");
  // Fields nothing wrote print as blanks, never NUL.
  EXPECT_EQ(s.KishuName[2], std::string(8, ' '));
  EXPECT_EQ(s.KaimeRawLines, "\"202612130511\",2,60,60,0\r\n");
}

TEST(EstimateHorse, RunnerWithoutExtendedRecords) {
  PredictionState s;
  s.RaceKeys = {"", "202612130511"};
  s.RaceIndex = 1;
  s.Tousu = 1;
  ResetRaceArrays(s);
  s.YosoJuni[1] = "xx";
  RaceHorseRecord r;
  r.Set(runner::Umaban, 0, "01");
  EstimateHorse(s, r, 1);
  EXPECT_EQ(s.SuiteiJisoku[1], 0.0f);
  EXPECT_EQ(s.SuiteiTime[1], "");      // no speed: no time
  EXPECT_EQ(s.SuiteiAgari[1], "0.");
  EXPECT_EQ(s.JitsuTime[1], "    ");   // a NUL time reads as blank
  EXPECT_EQ(s.NyusenJuni[1], "  ");
  EXPECT_EQ(s.KakuteiJuni[1], "**");
  EXPECT_EQ(s.Futan[1], "  . ");
  EXPECT_EQ(s.SexName[1], "");
}

}  // namespace
}  // namespace kov

namespace kov {
namespace {

TEST(EstimateHorse, DamagedSpeedsLeaveTheTimesEmptyAndAreNamed) {
  PredictionState s;
  s.RaceKeys = {"", "202612130511"};
  s.RaceIndex = 1;
  s.Tousu = 1;
  ResetRaceArrays(s);
  s.NyusenJuni[1] = "xx";
  RaceHorseRecord r;
  r.SetSpeedSingle(0, 6, std::numeric_limits<float>::quiet_NaN());
  r.SetSpeedSingle(0, 3, 1e-30f);
  r.Set(runner::Kyori, 0, "1600");
  r.Set(runner::NyusenJuni, 0, "04");
  const std::vector<std::string> damaged = EstimateHorse(s, r, 1);
  EXPECT_EQ(damaged.size(), 2u);
  EXPECT_EQ(s.SuiteiTime[1], "");
  EXPECT_EQ(s.SuiteiAgari[1], "");
  EXPECT_EQ(s.NyusenJuni[1], " 4");  // the rest of the horse is still filled
  EXPECT_THROW(SpeedToTime(1e-30f, "1600"), std::range_error);
  EXPECT_THROW(SpreadMetres(1e300), std::range_error);
}

}  // namespace
}  // namespace kov
