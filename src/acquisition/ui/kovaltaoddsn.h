#pragma once
// KOVALTAODDSN: the odds-table window. Its load step builds the per-race odds
// tables in "KAIME" from the line files that OddsSourceFlag chooses
// (acquisition/odds_tables.h); the window then only offers Command1 to close
// it. Shown as a shared window by the main window's odds buttons, so a second
// showing while it is open rebuilds nothing.
#include <QWidget>

#include "acquisition/odds_tables.h"

class QPushButton;

namespace kov {

class KOVALTAODDSN : public QWidget {
  Q_OBJECT

 public:
  explicit KOVALTAODDSN(QWidget* parent = nullptr);

  // AppFolder := AppPath(), then the four passes. Failures and skipped
  // combinations are told in one message box; the window still opens.
  void Form_Load();

  const OddsTablesReport& Report() const { return report_; }

  QPushButton* Command1;  // オッズセット終了

 public slots:
  void Command1_Click();

 private:
  OddsTablesReport report_;
};

}  // namespace kov
