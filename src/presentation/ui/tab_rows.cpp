#include "presentation/ui/tab_rows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kov {

TabRows::TabRows(int tabs_per_row, QWidget* parent) : QWidget(parent), tabs_per_row_(std::max(tabs_per_row, 1)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  tab_grid_ = new QGridLayout;
  tab_grid_->setSpacing(1);
  layout->addLayout(tab_grid_);
  pages_ = new QStackedWidget(this);
  pages_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(pages_, 1);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  connect(group_, &QButtonGroup::idClicked, this, &TabRows::SetCurrentTab);
}

QWidget* TabRows::AddTab(const QString& caption) {
  const int index = TabCount();
  auto* button = new QToolButton(this);
  button->setText(caption);
  button->setCheckable(true);
  button->setAutoRaise(false);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  group_->addButton(button, index);
  tab_grid_->addWidget(button, index / tabs_per_row_, index % tabs_per_row_);
  buttons_.push_back(button);
  auto* page = new QWidget(pages_);
  pages_->addWidget(page);
  if (index == 0) button->setChecked(true);
  return page;
}

QString TabRows::TabCaption(int index) const {
  return index >= 0 && index < TabCount() ? buttons_[index]->text() : QString();
}

QWidget* TabRows::Page(int index) const { return pages_->widget(index); }

QAbstractButton* TabRows::TabButton(int index) const {
  return index >= 0 && index < TabCount() ? buttons_[index] : nullptr;
}

int TabRows::CurrentTab() const { return pages_->currentIndex(); }

void TabRows::SetCurrentTab(int index) {
  if (index < 0 || index >= TabCount()) return;
  buttons_[index]->setChecked(true);
  if (index == CurrentTab()) return;
  pages_->setCurrentIndex(index);
  emit CurrentTabChanged(index);
}

}  // namespace kov
