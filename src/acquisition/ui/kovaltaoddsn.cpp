#include "acquisition/ui/kovaltaoddsn.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/user_notice.h"

namespace kov {

KOVALTAODDSN::KOVALTAODDSN(OddsSource source, QWidget* parent) : QWidget(parent), source_(source) {
  setObjectName(QStringLiteral("KOVALTAODDSN"));
  setWindowTitle(QStringLiteral("2020.7.21"));
  Command1 = new QPushButton(QString::fromUtf8("オッズセット終了"));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setMinimumSize(220, 40);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Command1);
  connect(Command1, &QPushButton::clicked, this, &KOVALTAODDSN::Command1_Click);
}

void KOVALTAODDSN::Form_Load() {
  report_ = BuildOddsTables(source_);
  Messages().ShowNotes(report_.notes, report_.NoticeText());
}

void KOVALTAODDSN::Command1_Click() { close(); }

}  // namespace kov
