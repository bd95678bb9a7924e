#include "acquisition/ui/kovhrrialtime.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "acquisition/realtime_session.h"
#include "acquisition/replay_data_service.h"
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

// A step that stops is a failure, told after what it had noted before; a lost
// data service also spares the later data-service steps, which would only fail
// the same way.
template <class Step>
bool KOVHRRIALTIME::RunStep(StepNotes& step_notes, Step&& step) {
  bool stopped = true;
  try {
    step();
    stopped = false;
  } catch (const RealTimeServiceLost& e) {
    service_lost_ = true;
    step_notes.Failure(e.what());
  } catch (const std::exception& e) {
    step_notes.Failure(MessageOf(e));
  }
  notes_.Append(step_notes);
  return !stopped;
}

void KOVHRRIALTIME::Form_Load() {
  // A win-odds fetch that stops leaves the earlier fetch's O1 file, whose odds
  // must not stand over the results fetched now.
  RealTimeResultsParts parts;
  parts.win_odds.ended = RunStep(win_odds_.notes, [this] { FetchRealtimeWinOdds(*jv_link_, win_odds_); });
  parts.win_odds.failed = win_odds_.notes.HasFailures();
  if (!service_lost_)
    parts.results.ended = RunStep(results_.notes, [this] { FetchRealtimeResults(*jv_link_, results_); });
  parts.results.failed = results_.notes.HasFailures();
  // The results fetched before a failure are patched all the same.
  StepNotes patch_failure;
  const bool with_win_odds = parts.win_odds.ended;
  parts.patch.ended = RunStep(patch_failure, [this, with_win_odds] { patch_ = PatchRunnerFiles(with_win_odds); });
  notes_.Append(patch_.notes);
  parts.patch.failed = patch_.notes.HasFailures();
  Messages().ShowNotes(notes_, notes_.OutcomeMessage(RealTimeResultsOutcome(parts, notes_)));
}

void KOVHRRIALTIME::Command1_Click() { close(); }

}  // namespace kov
