#pragma once
// TabRows: the program's tab control. Its tabs stand in rows of a fixed number
// (five to a row for the thirty factor tabs, so six rows), all rows always in
// view; the page of the chosen tab fills the space below them. A page's
// controls are shown only while its tab is in front. The control opens on the
// tab given by SetCurrentTab (the first one otherwise).
//
//   auto* tabs = new TabRows(5, window);
//   tabs->setObjectName("SSTab1");
//   QWidget* page = tabs->AddTab("F1 開催年");   // the page to put controls on
//   tabs->SetCurrentTab(1);
#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QStackedWidget;

namespace kov {

class TabRows : public QWidget {
  Q_OBJECT

 public:
  explicit TabRows(int tabs_per_row, QWidget* parent = nullptr);

  // Adds a tab at the end with an empty page and returns the page.
  QWidget* AddTab(const QString& caption);

  int TabCount() const { return static_cast<int>(buttons_.size()); }
  QString TabCaption(int index) const;
  QWidget* Page(int index) const;
  // The clickable tab itself, as the operator clicks it.
  QAbstractButton* TabButton(int index) const;

  int CurrentTab() const;
  void SetCurrentTab(int index);

 signals:
  void CurrentTabChanged(int index);

 private:
  int tabs_per_row_;
  QGridLayout* tab_grid_ = nullptr;
  QButtonGroup* group_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::vector<QAbstractButton*> buttons_;
};

}  // namespace kov
