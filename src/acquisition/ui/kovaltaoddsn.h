#pragma once
// KOVALTAODDSN: the odds-table window. Its load step builds the per-race odds
// tables in "KAIME" from the line files of the source it is given
// (acquisition/odds_tables.h); the window then only offers Command1 to close
// it. Shown as a shared window by the main window's odds buttons, each with
// its own source; an open window is given the button's source and loads again.
#include <QWidget>

#include "acquisition/odds_tables.h"

class QPushButton;

namespace kov {

class KOVALTAODDSN : public QWidget {
  Q_OBJECT

 public:
  explicit KOVALTAODDSN(OddsSource source, QWidget* parent = nullptr);

  // AppFolder := AppPath(), then the four passes over the source's files.
  // Failures and skipped combinations are told in one message box; the window
  // still opens.
  void Form_Load();

  // The source of the next load step.
  void SetSource(OddsSource source) { source_ = source; }
  OddsSource Source() const { return source_; }
  const OddsTablesReport& Report() const { return report_; }

  QPushButton* Command1;  // オッズセット終了

 public slots:
  void Command1_Click();

 private:
  OddsSource source_;
  OddsTablesReport report_;
};

}  // namespace kov
