#include "acquisition/ui/kovhrrialtime.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "acquisition/realtime_session.h"
#include "acquisition/replay_data_service.h"
#include "common/files/app_folder.h"
#include "common/files/system_reason.h"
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

// A lost data service has been shown once; the later data-service steps would
// only fail the same way and are not tried.
template <class Step>
void KOVHRRIALTIME::RunStep(Step&& step) {
  try {
    step();
  } catch (const RealTimeServiceLost&) {
    service_lost_ = true;
    failed_ = true;
  } catch (const std::exception& e) {
    notes_.Failure(MessageOf(e));
  }
}

void KOVHRRIALTIME::Form_Load() {
  AppFolder = AppPath();
  RunStep([this] { win_odds_ = FetchRealtimeWinOdds(*jv_link_); });
  // A failed win-odds fetch leaves the earlier fetch's O1 file, whose odds
  // must not stand over the results fetched now.
  const bool win_odds_fetched = !failed_ && notes_.Failures().empty();
  if (!service_lost_) RunStep([this] { results_ = FetchRealtimeResults(*jv_link_); });
  // The results fetched before a failure are patched all the same.
  RunStep([this, win_odds_fetched] { patch_ = PatchRunnerFiles(win_odds_fetched); });
  for (const StepNotes* step : {&win_odds_.notes, &results_.notes, &patch_.notes}) notes_.Append(*step);
  // A lost service has been shown already.
  Messages().ShowNotes(notes_, RealTimeNotesText("速報払戻等取得", notes_));
}

void KOVHRRIALTIME::Command1_Click() { close(); }

}  // namespace kov
