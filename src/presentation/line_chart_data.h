#pragma once
// The content of a line chart window control, built headless by core code:
// one point per row, each row with a text label on the horizontal axis, and
// one line per series, each series with the name its legend shows. The value
// axis has a fixed range with a number of major divisions, whatever the data.
//
//   LineChartData chart;
//   chart.row_labels = {"27", "28"};
//   chart.series = {{"上がり", {0.5f, -0.25f}}, ...};
#include <string>
#include <vector>

namespace kov {

struct LineSeriesData {
  std::string name;           // UTF-8, the legend text
  std::vector<double> values; // one per row; a missing value draws as 0
};

struct LineChartData {
  std::vector<std::string> row_labels;  // UTF-8
  std::vector<LineSeriesData> series;
  double axis_minimum = 0;
  double axis_maximum = 1;
  int major_divisions = 10;
};

}  // namespace kov
