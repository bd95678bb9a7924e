// What the factor-weight windows show, built headless from a model: weights
// as text, the factor grids, the legend and the F12 age charts.
#include <gtest/gtest.h>

#include <set>

#include "common/files/app_folder.h"
#include "extended/factor_items.h"
#include "model_package_fixture.h"
#include "test_folder.h"
#include "viewers/factor_viewer_content.h"

namespace kov {
namespace {

using testing::FixtureModel;
using testing::TempAppFolder;

TEST(FactorViewerContentTest, FormatWeightCutsToThreeDecimalsTowardsMinusInfinity) {
  struct Case { float weight; const char* text; };
  for (Case c : {Case{-1.2345f, "-1.235"}, {1.9999f, "1.999"}, {-0.0004f, "-0.001"}, {0.0004f, "0"}, {2.5f, "2.5"},
                 {57.1234f, "57.123"}, {0.0f, "0"}, {-0.0f, "0"}, {1.005f, "1.004"}, {0.12349f, "0.123"},
                 {-2.0f, "-2"}, {60.25f, "60.25"}, {-0.001f, "-0.002"} /* held just below -0.001 */, {123.4567f, "123.456"}})
    EXPECT_EQ(FormatWeight(c.weight), c.text) << c.weight;
}

TEST(FactorViewerContentTest, FactorGridHasTheTitleRowAndOneRowPerCategoryInModelOrder) {
  TempAppFolder app;
  FixtureModel model;
  model[5] = {{"\x82\x60  ", -12, -1.2345f, 0.0004f, 1.9999f},  // "Ａ  " in CP932, blanks kept
              {"03", 7, 2.5f, -0.0004f, 0.0f},
              {"01", 123456, 57.1234f, 1.005f, -2.0f}};
  testing::WriteModel(app, TrackSurface::Siba, model);
  const FactorViewerLayout& layout = FactorViewerLayoutOf(TrackSurface::Siba);
  FactorViewerContent content = BuildFactorViewerContent(layout);
  EXPECT_TRUE(content.status.complete()) << content.status.Text();

  const GridCells& f5 = content.grids[5];
  ASSERT_EQ(f5.Rows(), 4);
  EXPECT_EQ(f5.Cols(), 6);
  EXPECT_EQ(f5.FixedRows(), 1);
  EXPECT_EQ(f5.FixedCols(), 1);
  const std::vector<std::vector<std::string>> expected = {
      {"コード番号", "上がり速度", "ペース速度", "走破速度", "延出走数", "参照番地"},
      {"Ａ  ", "-1.235", "0", "1.999", "-12", "1"},
      {"03", "2.5", "-0.001", "0", "7", "2"},
      {"01", "57.123", "1.004", "-2", "123456", "3"},
  };
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(f5.Text(r, c), expected[r][c]) << r << "," << c;

  // A factor without categories has the title row only; F2 has its wider first
  // column, F3 wraps its words, F6 has no fixed column.
  EXPECT_EQ(content.grids[27].Rows(), 1);
  EXPECT_EQ(content.grids[27].Text(0, 5), "参照番地");
  EXPECT_EQ(content.grids[2].ColWidth(0), 1200);
  EXPECT_EQ(content.grids[2].ColWidth(1), kDefaultSize);
  EXPECT_TRUE(content.grids[3].WordWrap());
  EXPECT_FALSE(content.grids[4].WordWrap());
  EXPECT_EQ(content.grids[6].FixedCols(), 0);
}

TEST(FactorViewerContentTest, SixThousandCategoriesGiveSixThousandAndOneRows) {
  TempAppFolder app;
  FixtureModel model;
  for (int i = 1; i <= 6000; ++i) model[13].push_back({std::to_string(i), i, 0.5f, -0.5f, 0.25f});
  testing::WriteModel(app, TrackSurface::Dirt, model);
  FactorViewerContent content = BuildFactorViewerContent(FactorViewerLayoutOf(TrackSurface::Dirt));
  EXPECT_TRUE(content.status.complete()) << content.status.Text();
  ASSERT_EQ(content.grids[13].Rows(), 6001);
  EXPECT_EQ(content.grids[13].Text(6000, 0), "6000");
  EXPECT_EQ(content.grids[13].Text(6000, 5), "6000");
  EXPECT_EQ(content.grids[13].Text(6000, 3), "0.25");
  // The dirt F6 grid has a seventh column that nothing fills.
  EXPECT_EQ(content.grids[6].Cols(), 7);
  EXPECT_EQ(content.grids[6].Text(0, 6), "");
}

TEST(FactorViewerContentTest, LegendNamesTheThreeWeightsInTheirColours) {
  GridCells turf = LegendCells(FactorViewerLayoutOf(TrackSurface::Siba));
  EXPECT_EQ(turf.Rows(), 1);
  EXPECT_EQ(turf.FixedRows(), 0);
  EXPECT_EQ(turf.FixedCols(), 0);
  const char* texts[4] = {"上がり(ゴール前3F）影響速度", "ペース(スタートから3F地点）影響速度",
                          "走破(スタートからゴール）影響速度", "縦軸の単位はKm/hr(時速)"};
  const int colours[4] = {12, 10, 9, kDefaultColour};
  const int widths[4] = {2500, 3000, 3000, 2500};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(turf.Text(0, c), texts[c]);
    EXPECT_EQ(turf.BackColour(0, c), colours[c]);
    EXPECT_EQ(turf.ColWidth(c), widths[c]);
  }
  GridCells hurdle = LegendCells(FactorViewerLayoutOf(TrackSurface::Shog));
  EXPECT_EQ(hurdle.Rows(), 2);
  EXPECT_EQ(hurdle.FixedRows(), 1);
  EXPECT_EQ(hurdle.FixedCols(), 1);
  const int hurdle_widths[4] = {2000, 2000, 2000, 6000};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(hurdle.Text(0, c), c < 3 ? "走破（１F平均）影響速度" : "単位はKm/hr(時速)、3つにしているのは計算精度チェックの為");
    EXPECT_EQ(hurdle.BackColour(0, c), colours[c]);
    EXPECT_EQ(hurdle.ColWidth(c), hurdle_widths[c]);
    EXPECT_EQ(hurdle.Text(1, c), "");
  }
}

// F12 with `n` categories; category p has the weights p/100, -p/100 and p/50.
FixtureModel AgeModel(int n) {
  FixtureModel model;
  for (int p = 1; p <= n; ++p)
    model[FactorBarei].push_back({std::to_string(p), p, p / 100.0f, -p / 100.0f, p / 50.0f});
  return model;
}

TEST(FactorViewerContentTest, AgeChartsTakeTheF12WeightsByPosition) {
  TempAppFolder app;
  FixtureModel model = AgeModel(70);
  model[FactorBarei][0].agari = 0.12349f;  // drawn at full precision
  model[FactorBarei][1].soha = 3.1f;       // outside the axis, which stays put
  testing::WriteModel(app, TrackSurface::Siba, model);
  FactorViewerContent content = BuildFactorViewerContent(FactorViewerLayoutOf(TrackSurface::Siba));

  for (const LineChartData* chart : {&content.male_chart, &content.female_chart}) {
    ASSERT_EQ(chart->row_labels.size(), 33u);
    EXPECT_EQ(chart->row_labels.front(), "27");
    EXPECT_EQ(chart->row_labels[15], "42");
    EXPECT_EQ(chart->row_labels.back(), "59");
    ASSERT_EQ(chart->series.size(), 3u);
    EXPECT_EQ(chart->series[0].name, "上がり");
    EXPECT_EQ(chart->series[1].name, "ペース");
    EXPECT_EQ(chart->series[2].name, "走破");
    EXPECT_EQ(chart->axis_minimum, -2.5);
    EXPECT_EQ(chart->axis_maximum, 2.5);
    EXPECT_EQ(chart->major_divisions, 10);
  }
  for (int r = 1; r <= 33; ++r) {
    const int male = r, female = r + 33;
    EXPECT_DOUBLE_EQ(content.female_chart.series[0].values[r - 1], female / 100.0) << r;
    EXPECT_DOUBLE_EQ(content.female_chart.series[1].values[r - 1], -female / 100.0) << r;
    EXPECT_DOUBLE_EQ(content.female_chart.series[2].values[r - 1], female / 50.0) << r;
    if (r > 2) {
      EXPECT_DOUBLE_EQ(content.male_chart.series[2].values[r - 1], male / 50.0) << r;
    }
  }
  EXPECT_DOUBLE_EQ(content.male_chart.series[0].values[0], 0.12349);
  EXPECT_EQ(content.grids[FactorBarei].Text(1, 1), "0.123");
  EXPECT_DOUBLE_EQ(content.male_chart.series[2].values[1], 3.1);
}

TEST(FactorViewerContentTest, AgeChartRowsBeyondTheModelShowZero) {
  TempAppFolder app;
  testing::WriteModel(app, TrackSurface::Dirt, AgeModel(40));
  FactorViewerContent content = BuildFactorViewerContent(FactorViewerLayoutOf(TrackSurface::Dirt));
  for (int r = 1; r <= 33; ++r)
    for (int c = 0; c < 3; ++c) {
      const double expected = r > 7 ? 0.0 : c == 0 ? (r + 33) / 100.0 : c == 1 ? -(r + 33) / 100.0 : (r + 33) / 50.0;
      EXPECT_DOUBLE_EQ(content.female_chart.series[c].values[r - 1], expected) << r << "," << c;
    }
  EXPECT_EQ(content.grids[FactorBarei].Rows(), 41);
}

TEST(FactorViewerContentTest, HurdleChartsHaveTwentyPointsFromAgeFortyAndEqualLines) {
  TempAppFolder app;
  testing::WriteModel(app, TrackSurface::Shog, AgeModel(60));
  FactorViewerContent content = BuildFactorViewerContent(FactorViewerLayoutOf(TrackSurface::Shog));
  EXPECT_TRUE(content.status.complete()) << content.status.Text();
  for (const LineChartData* chart : {&content.male_chart, &content.female_chart}) {
    ASSERT_EQ(chart->row_labels.size(), 20u);
    EXPECT_EQ(chart->row_labels.front(), "40");
    EXPECT_EQ(chart->row_labels.back(), "59");
    EXPECT_EQ(chart->series[0].values, chart->series[2].values);
    EXPECT_EQ(chart->series[1].values, chart->series[2].values);
  }
  // Running-speed weights only: p/50 at male positions 1..20, female 34..53.
  EXPECT_DOUBLE_EQ(content.male_chart.series[0].values[0], 1 / 50.0);
  EXPECT_DOUBLE_EQ(content.male_chart.series[0].values[19], 20 / 50.0);
  EXPECT_DOUBLE_EQ(content.female_chart.series[0].values[0], 34 / 50.0);
  EXPECT_DOUBLE_EQ(content.female_chart.series[0].values[19], 53 / 50.0);
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(content.grids[FactorBarei].Text(i, 1), content.grids[FactorBarei].Text(i, 3));
    EXPECT_EQ(content.grids[FactorBarei].Text(i, 2), content.grids[FactorBarei].Text(i, 3));
  }
  EXPECT_EQ(content.grids[6].Cols(), 7);
  EXPECT_EQ(content.grids[6].FixedCols(), 1);
  EXPECT_EQ(content.grids[20].FixedCols(), 0);
}

TEST(FactorViewerContentTest, EveryWindowNamesEachGridAndBoxOnce) {
  for (TrackSurface surface : kTrackSurfaces) {
    const FactorViewerLayout& layout = FactorViewerLayoutOf(surface);
    std::set<std::string> grids, boxes;
    for (int k = 1; k <= kFactorCount; ++k) {
      EXPECT_TRUE(grids.insert(layout.tabs[k].grid).second) << layout.tabs[k].grid;
      if (layout.tabs[k].box) {
        EXPECT_TRUE(boxes.insert(layout.tabs[k].box).second) << layout.tabs[k].box;
      }
      const std::string prefix = "F" + std::to_string(k);
      EXPECT_EQ(std::string(layout.tabs[k].caption).substr(0, prefix.size()), prefix);
    }
    if (layout.age_grid_box) {
      EXPECT_TRUE(boxes.insert(layout.age_grid_box).second);
    }
    if (surface == TrackSurface::Shog) {
      std::set<std::string> expected;
      for (int n = 1; n <= 27; ++n) expected.insert("Text" + std::to_string(n));
      EXPECT_EQ(boxes, expected);
    } else {
      EXPECT_EQ(boxes.size(), 30u);
    }
  }
}

}  // namespace
}  // namespace kov
