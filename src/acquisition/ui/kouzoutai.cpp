#include "acquisition/ui/kouzoutai.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/main_status_board.h"
#include "presentation/throttled_status_board.h"
#include "presentation/user_notice.h"

namespace kov {

KOUZOUTAI::KOUZOUTAI(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("KOUZOUTAI"));
  setWindowTitle(QString::fromUtf8("Ver.2020.7.21　構造体"));
  Text1 = new QPlainTextEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setMinimumSize(520, 90);
  Command1 = new QPushButton(QString::fromUtf8("構造体処理終了"));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setMinimumHeight(34);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1, 1);
  layout->addWidget(Command1);
  connect(Command1, &QPushButton::clicked, this, &KOUZOUTAI::Command1_Click);
}

void KOUZOUTAI::Form_Load() {
  // The pass asks for an event pass per runner record: a few a second reach the window.
  ThrottledStatusBoard board(MainStatusBoard());
  report_ = RunStructurePass(board, [&board] { board.ProcessEvents(); });
  board.Flush();
  Text1->setPlainText(QString::fromStdString(report_.WindowText()));
  Messages().ShowNotes(report_.AllNotes(), report_.Message());
}

void KOUZOUTAI::Command1_Click() {
  // Text4 keeps the end text with its count (or what went wrong); the hint is
  // about the scratch pass and would mislead when none follows.
  if (report_.Clean() && ScratchPassFollows) Messages().Show(kStructurePassCloseHint);
  close();
}

}  // namespace kov
