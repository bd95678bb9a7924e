#pragma once
// What the three factor-weight windows (turf FactorTURF, dirt FactorDIRT,
// hurdle FactorHURD) show besides the model itself: one table per surface of
// captions, control names, the legend, the age charts and, per factor tab, its
// grid's shape and the explanation box with the text it holds once loaded.
// The windows are one design; everything that differs between them is here.
// Texts are UTF-8 and stand exactly as the windows show them.
#include <array>

#include "extended/factor_weight_set.h"
#include "extended/track_surface.h"

namespace kov {

struct FactorTabLayout {
  const char* caption = "";
  const char* grid = "";           // object name of the factor grid
  const char* box = nullptr;       // explanation box on this tab; nullptr: the tab has none
  const char* text = nullptr;      // what the box holds after loading; nullptr: it stays empty
  int grid_cols = 6;               // columns past the sixth stay empty
  int grid_fixed_cols = 1;
  bool word_wrap = false;
  int first_col_width = -1;        // twips of column 0, -1 for the grid's default
};

struct FactorViewerLayout {
  TrackSurface surface;
  const char* window;              // object name: FactorTURF ...
  const char* caption;

  const char* legend_grid;
  int legend_rows;
  int legend_fixed_rows;
  int legend_fixed_cols;
  std::array<int, 4> legend_widths;  // twips
  std::array<const char*, 4> legend_texts;
  std::array<int, 3> legend_colours;  // palette numbers of cells (0, 0..2); cell (0, 3) keeps the default

  std::array<FactorTabLayout, kFactorCount + 1> tabs;  // [1..30]; [0] unused
  int first_tab;                   // the factor tab in front when the window opens (index k - 1)

  // The F12 tab holds a tab control of three: male chart, female chart, F12 grid.
  const char* age_tabs;
  std::array<const char*, 3> age_tab_captions;
  const char* age_grid_box;        // a box beside the F12 grid on the third tab, nullptr when none
  const char* male_chart;
  const char* female_chart;
  int chart_points;                // points per chart, labelled first_age_label onward
  int first_age_label;
};

inline constexpr int kFemaleCategoryOffset = 33;

const FactorViewerLayout& FactorViewerLayoutOf(TrackSurface surface);

}  // namespace kov
