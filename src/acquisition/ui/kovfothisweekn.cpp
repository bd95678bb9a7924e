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

// A fetch that did not read to its end says so: its files are last time's.
const char kOddsEndText[] = "オッズ取得完了";
const char kOddsKeptText[] = "オッズ取得中断。前回のオッズファイルはそのままです。";
const char kTrifectaEndText[] = "3連単オッズ取得完了";
const char kTrifectaKeptText[] = "3連単オッズ取得中断。前回のオッズファイルはそのままです。";

// The end text with the count of its notices (records left out), or the text
// that says the files are last time's.
std::string EndText(const OddsFetchResult& result, const char* end_text, const char* kept_text,
                    const char* failure_lead) {
  if (!result.Complete()) return kept_text;
  return result.notes.EndText(end_text, failure_lead);
}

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
  for (const char* text : {kOddsEndText, kOddsKeptText, kTrifectaEndText, kTrifectaKeptText})
    WidenToShow(*Text1_, QString::fromUtf8(text));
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
  Text1_->setText(QString::fromStdString(EndText(result, kOddsEndText, kOddsKeptText, "オッズ取得で")));
  Messages().ShowNotes(result.notes);
}

void KOVFOTHISWEEKN::Command3_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  const OddsFetchResult result =
      FetchThisWeekTrifectaOdds(Opener(), [this](StepNotes& notes) { ShowProgress(notes); });
  Text1_->setText(QString::fromStdString(EndText(result, kTrifectaEndText, kTrifectaKeptText, "3連単オッズ取得で")));
  Messages().ShowNotes(result.notes);
}

}  // namespace kov
