#pragma once
// The factor-weight windows FactorTURF, FactorDIRT and FactorHURD: one design
// over one surface's model each (viewers/factor_viewer_layout.h holds what
// differs). Thirty factor tabs in rows of five, each with the factor's grid
// of categories and an explanation box; on the F12 tab a tab control of the
// male and female age charts and the F12 grid; the legend strip below the
// tabs. The load step reads the model and fills everything; the window then
// only lets the operator look: it reads nothing back and writes no file.
// Opened as shared windows by the main window's Command5, Command9, Command10.
#include <QWidget>

#include <array>

#include "extended/factor_weight_set.h"
#include "viewers/factor_viewer_layout.h"

class QPlainTextEdit;

namespace kov {

class FlexGrid;
class LineChart;
class TabRows;

class FactorWeightViewer : public QWidget {
  Q_OBJECT

 public:
  // Reads the model files (AppFolder set first), fills legend, grids, charts
  // and boxes. Missing or short files are told in one message naming them;
  // the window then shows what could be read.
  void Form_Load();

  const FactorViewerLayout& Layout() const { return layout_; }
  TabRows* FactorTabs() const { return factor_tabs_; }  // SSTab1
  TabRows* AgeTabs() const { return age_tabs_; }         // SSTab3 / SSTab5
  FlexGrid* FactorGrid(int k) const { return k >= 1 && k <= kFactorCount ? grids_[k] : nullptr; }
  FlexGrid* LegendGrid() const { return legend_; }
  LineChart* MaleChart() const { return male_chart_; }
  LineChart* FemaleChart() const { return female_chart_; }

 protected:
  FactorWeightViewer(TrackSurface surface, QWidget* parent);

 private:
  QPlainTextEdit* NewBox(const char* name, QWidget* parent);
  void BuildFactorTab(int k, QWidget* page);
  void BuildAgeTab(QWidget* page);

  const FactorViewerLayout& layout_;
  TabRows* factor_tabs_ = nullptr;
  TabRows* age_tabs_ = nullptr;
  std::array<FlexGrid*, kFactorCount + 1> grids_{};
  std::array<QPlainTextEdit*, kFactorCount + 1> boxes_{};  // the box each tab holds, or nullptr
  FlexGrid* legend_ = nullptr;
  LineChart* male_chart_ = nullptr;
  LineChart* female_chart_ = nullptr;
};

class FactorTURF : public FactorWeightViewer {
 public:
  explicit FactorTURF(QWidget* parent = nullptr) : FactorWeightViewer(TrackSurface::Siba, parent) {}
};

class FactorDIRT : public FactorWeightViewer {
 public:
  explicit FactorDIRT(QWidget* parent = nullptr) : FactorWeightViewer(TrackSurface::Dirt, parent) {}
};

class FactorHURD : public FactorWeightViewer {
 public:
  explicit FactorHURD(QWidget* parent = nullptr) : FactorWeightViewer(TrackSurface::Shog, parent) {}
};

}  // namespace kov
