#include "acquisition/ui/chusirialtime.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/replay_data_service.h"
#include "presentation/main_status_board.h"
#include "presentation/throttled_status_board.h"
#include "presentation/user_notice.h"

namespace kov {

CHUSIRIALTIME::CHUSIRIALTIME(std::unique_ptr<DataService> jv_link, QWidget* parent)
    : QWidget(parent), jv_link_(jv_link ? std::move(jv_link) : std::make_unique<ReplayDataService>()) {
  setObjectName(QStringLiteral("CHUSIRIALTIME"));
  setWindowTitle(QString::fromUtf8("中止処理 Ver.2020.7.21"));
  Text1 = new QPlainTextEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setMinimumSize(520, 90);
  Command1 = new QPushButton(QString::fromUtf8("触れないで"));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setMinimumHeight(34);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1, 1);
  layout->addWidget(Command1);
  connect(Command1, &QPushButton::clicked, this, &CHUSIRIALTIME::Command1_Click);
}

CHUSIRIALTIME::~CHUSIRIALTIME() = default;

void CHUSIRIALTIME::Form_Load() {
  Text1->setPlainText(QString::fromUtf8(kScratchPassStartText));
  {
    // The pass asks for an event pass per runner record: a few a second reach the window.
    ThrottledStatusBoard board(MainStatusBoard());
    report_ = ChusiShori(*jv_link_, [&board] { board.ProcessEvents(); });
  }
  Text1->setPlainText(QString::fromUtf8(report_.EndText()));
  Messages().ShowNotes(report_.notes, report_.Message());
}

void CHUSIRIALTIME::Command1_Click() { close(); }

}  // namespace kov
