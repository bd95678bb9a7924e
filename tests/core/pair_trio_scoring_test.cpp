// Pair and trio scores, their order after the sort, and the speed orders of
// 馬単 and 3連単 points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prediction/pair_trio_scoring.h"
#include "prediction/point_codes.h"

namespace kov {
namespace {

// Per-horse speeds indexed by horse number (element 0 unused).
std::vector<float> Speeds(std::vector<float> by_horse) {
  by_horse.insert(by_horse.begin(), 0.0f);
  return by_horse;
}

std::vector<std::string> Codes(const ScoredPoints& points) {
  return {points.codes.begin() + 1, points.codes.begin() + 1 + points.count};
}

TEST(PointCodes, TwoDigitsWithLeadingZero) {
  EXPECT_EQ(HorseCode(1), "01");
  EXPECT_EQ(HorseCode(18), "18");
  EXPECT_EQ(PairCode(1, 5), "0105");
  EXPECT_EQ(TrioCode(1, 5, 7), "010507");
  EXPECT_EQ(HorseAt("031507", 2), 15);
  EXPECT_THROW(HorseAt("03", 2), std::invalid_argument);
  EXPECT_THROW(HorseAt("0a15", 0), std::invalid_argument);
}

TEST(PairTrioScoring, CountsAndGenerationOrder) {
  struct Case {
    int runners, pairs, trios;
  };
  for (Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 1, 0}, Case{3, 3, 1}, Case{4, 6, 4}, Case{5, 10, 10},
                 Case{18, 153, 816}}) {
    std::vector<float> g(static_cast<std::size_t>(c.runners) + 1, 60.0f), z(g.size(), 0.0f);
    ScoredPoints pairs = GeneratePairs(c.runners, g, z);
    ScoredPoints trios = GenerateTrios(c.runners, g, z);
    EXPECT_EQ(pairs.count, c.pairs) << c.runners;
    EXPECT_EQ(trios.count, c.trios) << c.runners;
    EXPECT_EQ(pairs.codes.size(), static_cast<std::size_t>(c.pairs) + 1);
    EXPECT_EQ(trios.score.size(), static_cast<std::size_t>(c.trios) + 1);
  }
  std::vector<float> g = Speeds({60, 61, 62, 63}), z = Speeds({0, 0, 0, 0});
  EXPECT_EQ(Codes(GeneratePairs(4, g, z)), (std::vector<std::string>{"0102", "0103", "0104", "0203", "0204", "0304"}));
  EXPECT_EQ(Codes(GenerateTrios(4, g, z)), (std::vector<std::string>{"010203", "010204", "010304", "020304"}));
}

TEST(PairTrioScoring, SumsInSinglePrecisionLeftToRight) {
  // 2^24 + 1 is not a single: each 1 added to 2^24 alone is lost, while 1 + 1
  // added first survives. So the order of the additions shows in the result.
  const float big = 16777216.0f;
  std::vector<float> g = Speeds({big, 1.0f, 1.0f}), z = Speeds({1.0f, 1.0f, 0.0f});
  ScoredPoints pairs = GeneratePairs(3, g, z);
  // Pair 0102: G1 + Z1 + G2 + Z2 from the left: every 1 is lost.
  EXPECT_EQ(pairs.score[1], big);
  EXPECT_EQ(pairs.gousei_sum[1], big);      // G1 + G2
  EXPECT_EQ(pairs.zansa_sum[1], 2.0f);      // Z1 + Z2
  EXPECT_EQ(pairs.score[3], 3.0f);          // 0203: 1 + 1 + 1 + 0

  ScoredPoints trios = GenerateTrios(3, g, z);
  // Trio 010203: gousei 2^24 + 1 + 1 from the left loses both; zansa 2; the
  // score is the two sums added: 2^24 + 2.
  EXPECT_EQ(trios.gousei_sum[1], big);
  EXPECT_EQ(trios.zansa_sum[1], 2.0f);
  EXPECT_EQ(trios.score[1], big + 2.0f);
}

TEST(PairTrioScoring, EqualScoresComeOutInTheSortsOwnOrder) {
  std::vector<float> z(6, 0.0f);
  ScoredPoints four = GeneratePairs(4, Speeds({60, 60, 60, 60}), z);
  SortByScore(four);
  EXPECT_EQ(Codes(four), (std::vector<std::string>{"0203", "0204", "0304", "0102", "0103", "0104"}));

  // Five equal horses: worked by hand through the quick sort's exchanges from
  // the generation order 010203, 010204, ... 030405.
  ScoredPoints five = GenerateTrios(5, Speeds({60, 60, 60, 60, 60}), z);
  SortByScore(five);
  EXPECT_EQ(Codes(five), (std::vector<std::string>{"020304", "010405", "020305", "030405", "020405", "010204",
                                                   "010203", "010205", "010305", "010304"}));
  // The sums stay in generation order.
  EXPECT_EQ(five.gousei_sum.size(), 11u);
}

TEST(PairTrioScoring, SortPutsTheBestScoreFirstAndKeepsCodesWithTheirScores) {
  std::vector<float> speed(19, 0.0f);
  for (int j = 1; j <= 18; ++j) speed[j] = 50.0f + static_cast<float>((j * 7) % 18) * 0.25f;
  std::vector<float> z(19, 0.0f);
  ScoredPoints pairs = GeneratePairs(18, speed, z);
  ScoredPoints trios = GenerateTrios(18, speed, z);
  SortByScore(pairs);
  SortByScore(trios);
  for (int k = 1; k <= pairs.count; ++k) {
    const std::string& c = pairs.codes[k];
    EXPECT_EQ(pairs.score[k], speed[HorseAt(c, 0)] + speed[HorseAt(c, 2)]) << c;
    if (k > 1) {
      EXPECT_GE(pairs.score[k - 1], pairs.score[k]);
    }
  }
  for (int k = 2; k <= trios.count; ++k) EXPECT_GE(trios.score[k - 1], trios.score[k]);
  // One point or none needs no sort.
  ScoredPoints one = GeneratePairs(2, Speeds({1, 2}), Speeds({0, 0}));
  SortByScore(one);
  EXPECT_EQ(Codes(one), std::vector<std::string>{"0102"});
  ScoredPoints none = GenerateTrios(2, Speeds({1, 2}), Speeds({0, 0}));
  SortByScore(none);
  EXPECT_EQ(none.count, 0);
}

TEST(PairTrioScoring, UmatanOrderPutsOnlyAStrictlyFasterHorseFirst) {
  std::vector<float> speed = Speeds({60, 61, 60, 59});
  std::vector<std::string> codes{"", "0102", "0103", "0304", "0204"};
  OrderPairsBySpeed(codes, 4, speed);
  EXPECT_EQ(codes, (std::vector<std::string>{"", "0201", "0103", "0304", "0204"}));
}

TEST(PairTrioScoring, TrioSpeedOrder) {
  struct Case {
    std::vector<float> speeds;  // horses 1..3
    std::array<std::string, 3> expected;
  };
  for (const Case& c : {
           Case{{60, 60, 60}, {"01", "02", "03"}},  // all equal: ascending
           Case{{59, 60, 60}, {"02", "03", "01"}},  // B and C equal, faster than A
           Case{{58, 59, 60}, {"03", "02", "01"}},
           Case{{60, 58, 59}, {"01", "03", "02"}},
           Case{{59, 60, 58}, {"02", "01", "03"}},
           Case{{60, 59, 60}, {"01", "03", "02"}},  // A and C equal: C passes B, not A
       }) {
    EXPECT_EQ(OrderTrioBySpeed("010203", Speeds(c.speeds)), c.expected);
  }
  EXPECT_EQ(OrderTrioBySpeed("031507", [] {
              std::vector<float> s(19, 50.0f);
              s[15] = 70.0f;
              s[7] = 60.0f;
              return s;
            }()),
            (std::array<std::string, 3>{"15", "07", "03"}));
  EXPECT_THROW(OrderTrioBySpeed("0102", Speeds({1, 2})), std::invalid_argument);
}

}  // namespace
}  // namespace kov
