// Categories of the factor codes and the weighted sums of a record, over small
// models built in memory. Expected sums use weights that are exact in binary,
// so that the texts can be written out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/factor_scoring.h"
#include "extended/first_of_code.h"
#include "extended/factor_weight_set.h"
#include "records/kakudai_kouzoutai.h"

namespace kov {
namespace {

namespace kk = kakudai;

struct Cat {
  std::string code;
  int32_t count;
  float agari, pace, soha;
};

void SetFactor(FactorWeightSet& set, int k, const std::vector<Cat>& cats) {
  const std::size_t n = cats.size() + 1;
  set.TotalData[k] = static_cast<int32_t>(cats.size());
  set.ItemCategory[k].assign(n, std::string());
  set.ItemCategoryCount[k].assign(n, 0);
  set.AgariWeight[k].assign(n, 0.0f);
  set.PaceWeight[k].assign(n, 0.0f);
  set.SohaWeight[k].assign(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) {
    set.ItemCategory[k][i] = cats[i - 1].code;
    set.ItemCategoryCount[k][i] = cats[i - 1].count;
    set.AgariWeight[k][i] = cats[i - 1].agari;
    set.PaceWeight[k][i] = cats[i - 1].pace;
    set.SohaWeight[k][i] = cats[i - 1].soha;
  }
}

// Every factor present and empty, as a load of files without categories leaves it.
FactorWeightSet EmptySet() {
  FactorWeightSet set;
  for (int k = 1; k <= kFactorCount; ++k) SetFactor(set, k, {});
  return set;
}

std::string Padded(std::string code, std::size_t width) {
  code.resize(width, ' ');
  return code;
}

TEST(FindItemCategory, FirstExactMatchAndTheFactor2SecondTry) {
  FactorWeightSet set = EmptySet();
  SetFactor(set, 2, {{"71234000000", 1, 0, 0, 0}, {"61234999999", 1, 0, 0, 0}, {"61234000000", 1, 0, 0, 0}});
  SetFactor(set, 3, {{"ABC      ", 1, 0, 0, 0}, {"ABC      ", 1, 0, 0, 0}, {"61234    ", 1, 0, 0, 0}});
  const RecordModelSet model(set);

  struct Case {
    int factor;
    std::string code;
    int category;
  };
  const Case cases[] = {
      {2, "71234000000", 1},
      {2, "61234000000", 3},                 // an exact match beats the first category of its head
      {2, "51234555555", 2},                 // "6" + "1234": the first category starting "61234"
      {2, "\x82\xa0" "1234000000", 2},       // characters, not bytes: あ is one character
      {2, "50000000000", 0},
      {3, "ABC      ", 1},                   // the first of two equal codes
      {3, "ABC", 0},                         // the whole text, blanks included
      {3, "51234    ", 0},                   // no second try outside factor 2
      {4, "", 0},                            // a factor without categories
      {4, "    ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + " '" + c.code + "'");
    EXPECT_EQ(model.FindItemCategory(c.factor, c.code), c.category);
  }
}

// The code index keeps the first category of each code, by all its bytes:
// codes that differ only in a trailing zero byte or in length are different,
// long codes as much as short ones, and many codes as much as a few.
TEST(FirstOfCode, KeepsTheFirstCategoryOfEveryCodeByAllItsBytes) {
  FirstOfCode index;
  const std::string sixteen = "0123456789ABCDEF", seventeen = sixteen + "G";
  const std::vector<std::pair<std::string, int>> added = {
      {"A", 1}, {std::string("A\0", 2), 2}, {"A ", 3}, {"A", 4}, {"", 5}, {sixteen, 6}, {seventeen, 7},
      {sixteen + "H", 8}, {seventeen, 9}};
  for (const auto& [code, category] : added) index.Add(code, category);
  // Enough more codes to make the table grow several times; none may hide another.
  for (int i = 0; i < 5000; ++i) index.Add("K" + std::to_string(i), 100 + i);
  const std::vector<std::pair<std::string, int>> found = {
      {"A", 1}, {std::string("A\0", 2), 2}, {"A ", 3}, {"", 5}, {sixteen, 6}, {seventeen, 7}, {sixteen + "H", 8},
      {"B", 0}, {std::string("\0", 1), 0}, {"0123456789ABCDE", 0}, {seventeen + "G", 0}, {"K0", 100},
      {"K4999", 5099}, {"K5000", 0}};
  for (const auto& [code, category] : found) EXPECT_EQ(index.Find(code), category) << "'" << code << "'";
  EXPECT_EQ(FirstOfCode().Find("A"), 0);
}

TEST(CategorizeFactors, StoredCodesAtFullWidthGiveTheIndexes) {
  FactorWeightSet set = EmptySet();
  SetFactor(set, 1, {{Padded("2015", 9), 1, 0, 0, 0}, {Padded("2016", 9), 1, 0, 0, 0}});
  SetFactor(set, 30, {{"00", 1, 0, 0, 0}, {"0001", 1, 0, 0, 0}});
  const RecordModelSet model(set);
  KakudaiKouzoutai r;
  r.SetFactorCode(1, "2016");  // stored blank-padded to 9
  r.SetFactorCode(30, "0001");
  // Factors 2..29 keep the NUL bytes of a record no pass 1 reached: no category.
  StoreCategoryIndexes(r, CategorizeFactors(model, r));
  EXPECT_EQ(r.CategoryIndex(1), "2   ");
  EXPECT_EQ(r.CategoryIndex(2), "0   ");
  EXPECT_EQ(r.CategoryIndex(30), "2   ");
  EXPECT_EQ(r.CategoryIndex(0), std::string(4, '\0'));  // entry 0 is never written

  StoreCategoryIndexes(r, std::nullopt);
  for (std::size_t k = 1; k <= 30; ++k) EXPECT_EQ(r.CategoryIndex(k), "    ");
}

TEST(ModelSurface, CourseAndTrackRangesAreTextRanges) {
  struct Case {
    const char* jyo;
    const char* track;
    std::optional<TrackSurface> surface;
  };
  // "1 " lies between "01" and "10" as a text, so it counts as a JRA course.
  const Case cases[] = {
      {"05", "10", TrackSurface::Siba}, {"10", "22", TrackSurface::Siba}, {"01", "23", TrackSurface::Dirt},
      {"01", "29", TrackSurface::Dirt}, {"01", "50", TrackSurface::Shog}, {"01", "59", TrackSurface::Shog},
      {"01", "30", std::nullopt},       {"01", "09", std::nullopt},       {"11", "11", std::nullopt},
      {"00", "11", std::nullopt},       {"1 ", "11", TrackSurface::Siba},     {"01", "5A", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.jyo) + "/" + c.track);
    KakudaiKouzoutai r;
    r.Set(kk::RaceId16, std::string("20240106") + c.jyo + "010101");
    r.Set(kk::TrackCD, c.track);
    EXPECT_EQ(ModelSurfaceOf(r), c.surface);
  }
}

// Factor 1: category 2 has no runs and scores like category 1. Factor 5 has
// weights of 25 and -25 (left out of the sums) and 20 (added). Factor 6 and 21
// carry the counts that go into figures 6 and 10.
FactorWeightSet ScoringSet() {
  FactorWeightSet set = EmptySet();
  SetFactor(set, 1, {{Padded("2015", 9), 10, 60.0f, 50.0f, 55.0f},
                     {Padded("2016", 9), 0, 70.0f, 71.0f, 72.0f},
                     {Padded("2017", 9), 5, 61.0f, 51.0f, 56.0f}});
  SetFactor(set, 5, {{"AAAAA", 3, 25.0f, -25.0f, 20.0f}});
  SetFactor(set, 6, {{"B     ", 7, 0.5f, 0.25f, 0.125f}});
  SetFactor(set, 7, {{"C    ", 0, 1.0f, 1.0f, 1.0f}});  // no runs, but not factor 1: its own weights
  SetFactor(set, 21, {{Padded("D", 10), 1234, -20.0f, 0.0f, 0.0f}});
  return set;
}

KakudaiKouzoutai ScoredRecord(const std::vector<std::pair<int, std::string>>& categories) {
  KakudaiKouzoutai r;
  for (std::size_t k = 1; k <= 30; ++k) r.SetCategoryIndex(k, "0");
  for (const auto& [k, c] : categories) r.SetCategoryIndex(static_cast<std::size_t>(k), c);
  r.SetSpeedFigure(0, "6000000");
  r.SetSpeedFigure(1, "5500000");
  r.SetSpeedFigure(2, "       ");  // blank: read as 0
  return r;
}

TEST(ScoreFactorWeights, SumsWeightsAndFigures) {
  const RecordModelSet model(ScoringSet());
  KakudaiKouzoutai r = ScoredRecord({{1, "2"}, {5, "1"}, {6, "1"}, {7, "1"}, {21, "1"}});
  ScoreFactorWeights(model, r);

  // Factor 1 at category 1's weights; 25 and -25 of factor 5 stay out; -20 of factor 21 counts.
  const float agari = 60.0f + 0.0f + 0.5f + 1.0f - 20.0f;  // 41.5
  const float pace = 50.0f + 0.25f + 1.0f;                  // 51.25
  const float soha = 55.0f + 20.0f + 0.125f + 1.0f;         // 76.125
  EXPECT_EQ(r.SpeedFigure(3), "4150000");
  EXPECT_EQ(r.SpeedFigure(4), "5125000");
  EXPECT_EQ(r.SpeedFigure(5), "7612500");
  EXPECT_EQ(r.SpeedFigure(6), "0000007");
  EXPECT_EQ(r.SpeedFigure(7), "0000000");  // factors 18, 19, 20 at category 0
  EXPECT_EQ(r.SpeedFigure(8), "0000000");
  EXPECT_EQ(r.SpeedFigure(9), "0000000");
  EXPECT_EQ(r.SpeedFigure(10), "0001234");
  EXPECT_EQ(r.SpeedFigure(11), std::string(7, '\0'));

  EXPECT_EQ(r.AgariFW(1), 60.0f);
  EXPECT_EQ(r.SohaFW(1), 55.0f);
  EXPECT_EQ(r.AgariFW(5), 25.0f);  // kept in the weight block though out of the sum
  EXPECT_EQ(r.PaceFW(5), -25.0f);
  EXPECT_EQ(r.SohaFW(5), 20.0f);
  EXPECT_EQ(r.AgariFW(21), -20.0f);
  EXPECT_EQ(r.AgariFW(2), 0.0f);
  EXPECT_EQ(r.Image().substr(kk::kAgariFWOffset, 4), std::string(4, '\0'));  // entry 0 not written

  EXPECT_EQ(r.SpeedSingle(0), 60.0f);
  EXPECT_EQ(r.SpeedSingle(1), 55.0f);
  EXPECT_EQ(r.SpeedSingle(2), 0.0f);
  EXPECT_EQ(r.SpeedSingle(3), agari);
  EXPECT_EQ(r.SpeedSingle(4), pace);
  EXPECT_EQ(r.SpeedSingle(5), soha);
  EXPECT_EQ(r.SpeedSingle(6), soha);  // the ranking speed is the running-speed sum
  EXPECT_EQ(r.SpeedSingle(7), 0.0f - soha);
  EXPECT_EQ(r.SpeedSingle(8), 0.0f);
  EXPECT_EQ(r.SpeedSingle(9), 60.0f - agari);
  EXPECT_EQ(r.SpeedSingle(10), 55.0f - pace);
  EXPECT_EQ(r.SpeedSingle(11), 0.0f - soha);
  // (X2 - X3) * 100 / (X4 - X3), each step a single: -4150 / 9.75
  EXPECT_EQ(r.SpeedSingle(12), static_cast<float>(-4150.0f / 9.75f));
  EXPECT_EQ(r.Image().substr(kk::kSpeedSinglesOffset + 13 * 4, 4), std::string(4, '\0'));
}

TEST(ScoreFactorWeights, Factor1WithoutCategoryOrRunsScoresLikeCategory1) {
  const RecordModelSet model(ScoringSet());
  for (const char* c : {"0", "1", "2"}) {
    SCOPED_TRACE(c);
    KakudaiKouzoutai r = ScoredRecord({{1, c}});
    ScoreFactorWeights(model, r);
    EXPECT_EQ(r.SpeedFigure(3), "6000000");
    EXPECT_EQ(r.SpeedFigure(4), "5000000");
    EXPECT_EQ(r.SpeedFigure(5), "5500000");
    EXPECT_EQ(r.PaceFW(1), 50.0f);
  }
  KakudaiKouzoutai third = ScoredRecord({{1, "3"}});
  ScoreFactorWeights(model, third);
  EXPECT_EQ(third.SpeedFigure(3), "6100000");
}

TEST(ScoreFactorWeights, EqualPredictedSpeedsGiveX12Zero) {
  FactorWeightSet set = EmptySet();
  SetFactor(set, 1, {{Padded("2015", 9), 1, 58.0f, 58.0f, 58.0f}});
  SetFactor(set, 3, {{"X", 1, 1.0f, 1.0f, 1.0f}});
  set.AgariWeight[3][0] = 9.0f;  // whatever category 0 holds, a code without category weighs 0
  const RecordModelSet model(set);
  KakudaiKouzoutai r = ScoredRecord({{1, "1"}});
  ScoreFactorWeights(model, r);
  EXPECT_EQ(r.SpeedSingle(3), 58.0f);
  EXPECT_EQ(r.SpeedSingle(4), 58.0f);
  EXPECT_EQ(r.SpeedSingle(12), 0.0f);
  EXPECT_EQ(r.AgariFW(3), 0.0f);
}

TEST(ScoreFactorWeights, OutsideTheModelBlanksCountsButNotFigure10) {
  const RecordModelSet model(ScoringSet());
  KakudaiKouzoutai r = ScoredRecord({{1, "1"}, {5, "1"}, {6, "1"}, {21, "1"}});
  ScoreFactorWeights(model, r);
  const std::string before = r.Image();
  ClearScoreOutsideModel(r);
  for (std::size_t figure = 6; figure <= 9; ++figure) EXPECT_EQ(r.SpeedFigure(figure), "       ");
  EXPECT_EQ(r.SpeedFigure(10), "0001234");
  for (std::size_t figure : {3u, 4u, 5u}) EXPECT_EQ(r.SpeedFigure(figure), KakudaiKouzoutai(before).SpeedFigure(figure));
  for (std::size_t k = 1; k <= 30; ++k) {
    EXPECT_EQ(r.AgariFW(k), 0.0f);
    EXPECT_EQ(r.PaceFW(k), 0.0f);
    EXPECT_EQ(r.SohaFW(k), 0.0f);
  }
  EXPECT_EQ(r.Image().substr(kk::kSpeedSinglesOffset, 80), before.substr(kk::kSpeedSinglesOffset, 80));
}

}  // namespace
}  // namespace kov
