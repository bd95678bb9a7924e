#include "viewers/factor_viewer_content.h"

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "extended/factor_items.h"

namespace kov {
namespace {

const char* const kFactorGridTitles[6] = {"コード番号", "上がり速度", "ペース速度", "走破速度", "延出走数", "参照番地"};
const char* const kChartSeries[3] = {"上がり", "ペース", "走破"};

}  // namespace

std::string FormatWeight(float weight) { return FlooredSingleText(weight, 3); }

GridCells LegendCells(const FactorViewerLayout& layout) {
  GridCells cells(layout.legend_rows, 4, layout.legend_fixed_rows, layout.legend_fixed_cols);
  for (int c = 0; c < 4; ++c) {
    cells.SetColWidth(c, layout.legend_widths[c]);
    if (c < 3) cells.SetBackColour(0, c, layout.legend_colours[c]);
    cells.SetText(0, c, layout.legend_texts[c]);
  }
  return cells;
}

GridCells FactorGridCells(const FactorWeightSet& set, int k, const FactorTabLayout& tab) {
  const int categories = set.TotalData[k];
  GridCells cells(categories + 1, tab.grid_cols, 1, tab.grid_fixed_cols);
  cells.SetWordWrap(tab.word_wrap);
  if (tab.first_col_width >= 0) cells.SetColWidth(0, tab.first_col_width);
  for (int c = 0; c < 6; ++c) cells.SetText(0, c, kFactorGridTitles[c]);
  for (int i = 1; i <= categories; ++i) {
    cells.SetText(i, 0, DecodeCp932(set.Code(k, i)));
    cells.SetText(i, 1, FormatWeight(set.Agari(k, i)));
    cells.SetText(i, 2, FormatWeight(set.Pace(k, i)));
    cells.SetText(i, 3, FormatWeight(set.Soha(k, i)));
    cells.SetText(i, 4, IntText(set.Count(k, i)));
    cells.SetText(i, 5, IntText(i));
  }
  return cells;
}

LineChartData AgeChartData(const FactorWeightSet& set, const FactorViewerLayout& layout, int offset) {
  LineChartData chart;
  chart.axis_minimum = -2.5;
  chart.axis_maximum = 2.5;
  chart.major_divisions = 10;
  for (const char* name : kChartSeries) chart.series.push_back({name, {}});
  for (int r = 1; r <= layout.chart_points; ++r) {
    chart.row_labels.push_back(IntText(layout.first_age_label + r - 1));
    const int p = r + offset;
    // A point stands at the weight's single-precision text, as the chart is handed it.
    const float weights[3] = {set.Agari(FactorBarei, p), set.Pace(FactorBarei, p), set.Soha(FactorBarei, p)};
    for (int c = 0; c < 3; ++c) chart.series[c].values.push_back(Val(SingleText(weights[c])));
  }
  return chart;
}

FactorViewerContent BuildFactorViewerContent(const FactorViewerLayout& layout) {
  FactorViewerContent content;
  FactorWeightSet set;
  content.status = LoadFactorWeightSet(layout.surface, set);
  content.legend = LegendCells(layout);
  for (int k = 1; k <= kFactorCount; ++k) content.grids[k] = FactorGridCells(set, k, layout.tabs[k]);
  content.male_chart = AgeChartData(set, layout, 0);
  content.female_chart = AgeChartData(set, layout, kFemaleCategoryOffset);
  return content;
}

}  // namespace kov
