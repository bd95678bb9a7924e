#include "acquisition/ui/kovp2rialtime.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/realtime_fetches.h"
#include "acquisition/realtime_results_step.h"
#include "acquisition/realtime_session.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/service_setup.h"
#include "acquisition/ui/kovhrrialtime.h"
#include "presentation/main_step.h"
#include "presentation/user_notice.h"
#include "presentation/ui/window_kinds.h"

namespace kov {
namespace {

const char kOddsStartText[] = "速報オッズ取得を開始します。。。。。。";
const char kResultsStartText[] = "速報払戻等取得を開始します。。。。。";

QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption));
  button->setObjectName(name);
  button->setMinimumHeight(34);
  return button;
}

}  // namespace

KOVP2RIALTIME::KOVP2RIALTIME(std::unique_ptr<DataService> jv_link, QWidget* parent)
    : QWidget(parent), jv_link_(jv_link ? std::move(jv_link) : std::make_unique<ReplayDataService>()) {
  setObjectName(QStringLiteral("KOVP2RIALTIME"));
  setWindowTitle(QString::fromUtf8("速報 Ver.2020.7.21"));
  Text1 = new QLineEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setMinimumWidth(460);
  Command1 = Button("Command1", "Ⅱ　速報オッズ情報");
  Command2 = Button("Command2", "Ⅲ　速報着順等情報");
  Command3 = Button("Command3", "設定ODDS");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Command1);
  layout->addWidget(Command2);
  layout->addWidget(Text1);
  layout->addWidget(Command3);
  connect(Command1, &QPushButton::clicked, this, &KOVP2RIALTIME::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &KOVP2RIALTIME::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &KOVP2RIALTIME::Command3_Click);
}

KOVP2RIALTIME::~KOVP2RIALTIME() = default;

void KOVP2RIALTIME::SetButtonsEnabled(bool enabled) {
  for (QPushButton* button : {Command1, Command2, Command3}) button->setEnabled(enabled);
}

void KOVP2RIALTIME::SetText1(const std::string& text) {
  Text1->setText(QString::fromStdString(text));
  Text1->setCursorPosition(0);
}

void KOVP2RIALTIME::Command1_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  SetButtonsEnabled(false);
  SetText1(kOddsStartText);
  QCoreApplication::processEvents();
  const RealTimeOddsStep odds = RunRealTimeOddsStep(*jv_link_);
  SetText1(odds.status);
  Messages().ShowNotes(odds.counts.notes, odds.Message());
  SetButtonsEnabled(true);
}

void KOVP2RIALTIME::Command2_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  SetButtonsEnabled(false);
  SetText1(kResultsStartText);
  QCoreApplication::processEvents();
  const bool was_open = SharedWindow<KOVHRRIALTIME>() != nullptr;
  KOVHRRIALTIME* results =
      ShowSharedWindow<KOVHRRIALTIME>(ResultsWindowService ? ResultsWindowService() : nullptr);
  if (was_open && results != nullptr) {
    SetText1(results->Status());  // nothing was fetched: the window shows the last fetch, and so does the status
  } else if (results == nullptr) {
    SetText1(kRealTimeResultsFailedText);
  } else {
    SetText1(results->Status());
  }
  SetButtonsEnabled(true);
}

void KOVP2RIALTIME::Command3_Click() {
  if (MainStep::Refused()) return;  // the settings a running fetch uses
  StepNotes notes;
  RunServiceSetupDialog(jv_link_.get(), notes);
  Messages().ShowNotes(notes);
}

}  // namespace kov
