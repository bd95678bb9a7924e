#pragma once
// The content of a factor-weight window, built headless from the surface's
// model: the legend, one grid per factor and the two F12 age charts. The
// window only shows it.
#include <array>
#include <string>

#include "presentation/grid_cells.h"
#include "presentation/line_chart_data.h"
#include "extended/factor_weight_set.h"
#include "extended/load_status.h"
#include "viewers/factor_viewer_layout.h"

namespace kov {

// A weight as the grids show it: cut to three decimals towards minus infinity
// (1.9999 -> "1.999", -0.0004 -> "-0.001", 0.0004 -> "0").
std::string FormatWeight(float weight);

// The legend strip: three coloured cells naming the weights, and the unit.
GridCells LegendCells(const FactorViewerLayout& layout);

// The grid of factor k: a title row, then one row per category in model order
// with its code, the three weights, the sample count and its position i.
GridCells FactorGridCells(const FactorWeightSet& set, int k, const FactorTabLayout& tab);

// An F12 chart: point r (from 1) carries the three weights of F12 category
// r + offset, by position alone (male chart offset 0, female chart 33); a
// category the model lacks reads 0. Value axis -2.5 to 2.5 in ten divisions.
LineChartData AgeChartData(const FactorWeightSet& set, const FactorViewerLayout& layout, int offset);

struct FactorViewerContent {
  LoadStatus status;  // the model files that were missing or short
  GridCells legend;
  std::array<GridCells, kFactorCount + 1> grids;  // [1..30]
  LineChartData male_chart;
  LineChartData female_chart;
};

// Reads the surface's model under AppFolder and builds everything the window shows.
FactorViewerContent BuildFactorViewerContent(const FactorViewerLayout& layout);

}  // namespace kov
