#include "acquisition/ui/kovfothisweekn.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/replay_data_service.h"
#include "acquisition/service_setup.h"
#include "acquisition/this_week_odds_fetch.h"
#include "acquisition/ui/kovf2thisweekn.h"
#include "presentation/main_step.h"
#include "presentation/ui/text_fit.h"
#include "presentation/user_notice.h"

namespace kov {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

KOVFOTHISWEEKN::KOVFOTHISWEEKN(std::unique_ptr<DataService> jv_link, QWidget* parent)
    : QWidget(parent), jv_link_(jv_link ? std::move(jv_link) : std::make_unique<ReplayDataService>()) {
  setObjectName("KOVFOTHISWEEKN");
  setWindowTitle(QString::fromUtf8("今週のオッズ Ver.2020.7.21"));
  Text1_ = new QLineEdit(this);
  Text1_->setObjectName("Text1");
  Text1_->setReadOnly(true);
  // As wide as its longest end text.
  for (const char* name : {kOddsFetchName, kTrifectaFetchName}) {
    OddsFetchResult interrupted;
    interrupted.session.outcome = FetchOutcome::kNoData;
    WidenToShow(*Text1_, QString::fromStdString(OddsFetchEndText(interrupted, name)));
  }
  Command1_ = Button(this, "Command1", "設定ＯＤＤＳ");
  Command2_ = Button(this, "Command2", "今週のオッズ");
  Command3_ = Button(this, "Command3", "今週の3連単");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1_);
  layout->addWidget(Command2_);
  layout->addWidget(Command3_);
  layout->addWidget(Command1_);
  connect(Command1_, &QPushButton::clicked, this, &KOVFOTHISWEEKN::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &KOVFOTHISWEEKN::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &KOVFOTHISWEEKN::Command3_Click);
}

// Nothing to prepare: the application folder is set once, at start-up.
void KOVFOTHISWEEKN::Form_Load() {}

KOVFOTHISWEEKN::~KOVFOTHISWEEKN() = default;

FetchOpener KOVFOTHISWEEKN::Opener() { return FetchOpener{*jv_link_, DownloadCount, DialogResult}; }

void KOVFOTHISWEEKN::ShowProgress(StepNotes& notes) { ShowDownloadProgress(Opener(), notes, this); }

void KOVFOTHISWEEKN::Command1_Click() {
  if (MainStep::Refused()) return;  // the settings a running fetch uses
  StepNotes notes;
  RunServiceSetupDialog(jv_link_.get(), notes);
  Messages().ShowNotes(notes);  // everything a click has to tell, in one box
}

void KOVFOTHISWEEKN::Command2_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  const OddsFetchResult result = FetchThisWeekOdds(Opener(), [this](StepNotes& notes) { ShowProgress(notes); });
  Text1_->setText(QString::fromStdString(OddsFetchEndText(result, kOddsFetchName)));
  Messages().ShowNotes(result.notes, OddsFetchMessage(result, kOddsFetchName));
}

void KOVFOTHISWEEKN::Command3_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  const OddsFetchResult result =
      FetchThisWeekTrifectaOdds(Opener(), [this](StepNotes& notes) { ShowProgress(notes); });
  Text1_->setText(QString::fromStdString(OddsFetchEndText(result, kTrifectaFetchName)));
  Messages().ShowNotes(result.notes, OddsFetchMessage(result, kTrifectaFetchName));
}

}  // namespace kov
