#pragma once
// KOUZOUTAI: the structure pass window. Its load step runs the whole pass
// (acquisition/structure_pass.h) and writes the main window's Text4 and Label1;
// the window then shows its own end text, or what went wrong in a line, until
// the operator closes it with Command1; the pass's notes come in one message. Opened as a fresh window by the main
// window's structure button.
#include <QWidget>

#include "acquisition/structure_pass.h"

class QPlainTextEdit;
class QPushButton;

namespace kov {

class KOUZOUTAI : public QWidget {
  Q_OBJECT

 public:
  explicit KOUZOUTAI(QWidget* parent = nullptr);

  // Runs the structure pass with AppFolder as it is set, then fills Text1.
  void Form_Load();

  const StructurePassReport& Report() const { return report_; }

  QPlainTextEdit* Text1;
  QPushButton* Command1;  // 構造体処理終了

 public slots:
  // Closes the window; the main window's Text4 keeps the pass's end text.
  // When the scratch pass follows a pass without problems, a message gives the
  // hint about it, since this window is then gone.
  void Command1_Click();

 public:
  // Whether the operator chose the scratch pass to follow (the main window's
  // Option1); set by the opener before the window can be closed.
  bool ScratchPassFollows = false;

 private:
  StructurePassReport report_;
};

}  // namespace kov
