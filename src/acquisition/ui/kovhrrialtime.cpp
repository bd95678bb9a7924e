#include "acquisition/ui/kovhrrialtime.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/realtime_session.h"
#include "acquisition/replay_data_service.h"
#include "presentation/user_notice.h"

namespace kov {

KOVHRRIALTIME::KOVHRRIALTIME(std::unique_ptr<DataService> jv_link, QWidget* parent)
    : QWidget(parent), jv_link_(jv_link ? std::move(jv_link) : std::make_unique<ReplayDataService>()) {
  setObjectName(QStringLiteral("KOVHRRIALTIME"));
  setWindowTitle(QString::fromUtf8("2020.7.21"));
  Label1 = new QLabel(QString::fromUtf8("速報払戻・単勝･着順取得"));
  Label1->setObjectName(QStringLiteral("Label1"));
  Command1 = new QPushButton(QString::fromUtf8("速報払戻単勝着順所得完了"));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setMinimumHeight(34);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Command1);
  connect(Command1, &QPushButton::clicked, this, &KOVHRRIALTIME::Command1_Click);
}

KOVHRRIALTIME::~KOVHRRIALTIME() = default;

void KOVHRRIALTIME::Form_Load() {
  step_ = RunRealTimeResultsStep(*jv_link_);
  Messages().ShowNotes(step_.notes, step_.Message());
}

void KOVHRRIALTIME::Command1_Click() { close(); }

}  // namespace kov
