#include "viewers/ui/factor_weight_viewer.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "presentation/ui/flex_grid.h"
#include "presentation/ui/line_chart.h"
#include "presentation/ui/tab_rows.h"
#include "presentation/user_notice.h"
#include "extended/factor_items.h"
#include "viewers/factor_viewer_content.h"

namespace kov {

FactorWeightViewer::FactorWeightViewer(TrackSurface surface, QWidget* parent)
    : QWidget(parent, Qt::Window), layout_(FactorViewerLayoutOf(surface)) {
  setObjectName(QString::fromLatin1(layout_.window));
  setWindowTitle(QString::fromUtf8(layout_.caption));
  resize(1000, 860);

  auto* layout = new QVBoxLayout(this);
  factor_tabs_ = new TabRows(5, this);
  factor_tabs_->setObjectName(QStringLiteral("SSTab1"));
  for (int k = 1; k <= kFactorCount; ++k) {
    QWidget* page = factor_tabs_->AddTab(QString::fromUtf8(layout_.tabs[k].caption));
    if (k == FactorBarei)
      BuildAgeTab(page);
    else
      BuildFactorTab(k, page);
  }
  factor_tabs_->SetCurrentTab(layout_.first_tab);
  layout->addWidget(factor_tabs_, 1);

  legend_ = new FlexGrid(this);
  legend_->setObjectName(QString::fromLatin1(layout_.legend_grid));
  legend_->SetCells(GridCells(layout_.legend_rows, 4, layout_.legend_fixed_rows, layout_.legend_fixed_cols));
  layout->addWidget(legend_);
}

QPlainTextEdit* FactorWeightViewer::NewBox(const char* name, QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
  return box;
}

void FactorWeightViewer::BuildFactorTab(int k, QWidget* page) {
  const FactorTabLayout& tab = layout_.tabs[k];
  auto* column = new QVBoxLayout(page);
  grids_[k] = new FlexGrid(page);
  grids_[k]->setObjectName(QString::fromLatin1(tab.grid));
  grids_[k]->SetCells(GridCells(2, tab.grid_cols, 1, tab.grid_fixed_cols));
  column->addWidget(grids_[k], 1);
  if (tab.box) {
    boxes_[k] = NewBox(tab.box, page);
    column->addWidget(boxes_[k]);
  }
}

void FactorWeightViewer::BuildAgeTab(QWidget* page) {
  const FactorTabLayout& tab = layout_.tabs[FactorBarei];
  auto* column = new QVBoxLayout(page);
  age_tabs_ = new TabRows(3, page);
  age_tabs_->setObjectName(QString::fromLatin1(layout_.age_tabs));

  auto chart_page = [&](int index, const char* name) {
    QWidget* p = age_tabs_->AddTab(QString::fromUtf8(layout_.age_tab_captions[index]));
    auto* l = new QVBoxLayout(p);
    auto* chart = new LineChart(p);
    chart->setObjectName(QString::fromLatin1(name));
    l->addWidget(chart);
    return chart;
  };
  male_chart_ = chart_page(0, layout_.male_chart);
  female_chart_ = chart_page(1, layout_.female_chart);

  QWidget* grid_page = age_tabs_->AddTab(QString::fromUtf8(layout_.age_tab_captions[2]));
  auto* grid_column = new QVBoxLayout(grid_page);
  grids_[FactorBarei] = new FlexGrid(grid_page);
  grids_[FactorBarei]->setObjectName(QString::fromLatin1(tab.grid));
  grids_[FactorBarei]->SetCells(GridCells(2, tab.grid_cols, 1, tab.grid_fixed_cols));
  grid_column->addWidget(grids_[FactorBarei], 1);
  if (layout_.age_grid_box) grid_column->addWidget(NewBox(layout_.age_grid_box, grid_page));
  age_tabs_->SetCurrentTab(2);

  column->addWidget(age_tabs_, 1);
  if (tab.box) {
    boxes_[FactorBarei] = NewBox(tab.box, page);
    column->addWidget(boxes_[FactorBarei]);
  }
}

void FactorWeightViewer::Form_Load() {
  FactorViewerContent content = BuildFactorViewerContent(layout_);
  Messages().ShowNotes(content.status.Notes(),
                       content.status.Message(std::string(layout_.caption) +
                                              "\nモデルファイルに次の問題があります。読めた分だけを表示します。"));
  legend_->SetCells(std::move(content.legend));
  // The legend's design widths are too narrow for its texts in a CJK font.
  legend_->WidenColumnsToText();
  int legend_width = 2 * legend_->frameWidth() + 2;
  for (int c = 0; c < legend_->Cols(); ++c) legend_width += legend_->ColWidthPixels(c);
  legend_->setMinimumWidth(legend_width);
  int legend_height = 2 * legend_->frameWidth() + 2;
  for (int r = 0; r < legend_->Rows(); ++r) legend_height += legend_->RowHeightPixels(r);
  legend_->setFixedHeight(legend_height);
  for (int k = 1; k <= kFactorCount; ++k) {
    grids_[k]->SetCells(std::move(content.grids[k]));
    if (boxes_[k]) boxes_[k]->setPlainText(QString::fromUtf8(layout_.tabs[k].text ? layout_.tabs[k].text : ""));
  }
  male_chart_->SetData(content.male_chart);
  female_chart_->SetData(content.female_chart);
}

}  // namespace kov
