#include "extended/ui/kovaltaexpdthisweekn.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <QCloseEvent>
#include <QCoreApplication>

#include "common/files/system_reason.h"
#include "presentation/main_step.h"
#include "presentation/progress_throttle.h"
#include "presentation/user_notice.h"
#include "extended/day_before_fix.h"
#include "extended/step_five.h"

namespace kov {
namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QProgressBar* NewProgressBar(QWidget* parent, const char* name) {
  QProgressBar* bar = Named(new QProgressBar(parent), name);
  bar->setRange(0, 100);
  bar->setValue(0);
  return bar;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  QLabel* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  label->setWordWrap(true);
  return label;
}

}  // namespace

const char* const KOVALTAEXPDTHISWEEKN::kIncompleteModelRefusal =
    "予想因子ウエイトのファイルが揃っていないため、⑤の計算は行いません。展開フォルダの OPTION1N を確かめて下さい。";

KOVALTAEXPDTHISWEEKN::KOVALTAEXPDTHISWEEKN(QWidget* parent)
    : QWidget(parent, Qt::Window), model_sets_(std::make_unique<WindowModelSets>()) {
  setObjectName(QStringLiteral("KOVALTAEXPDTHISWEEKN"));
  setWindowTitle(QString::fromUtf8("拡大構造体展開　Ver.2020.7.21"));

  Command3 = Named(new QPushButton(QString::fromUtf8("④　　　　　　　前日固定"), this), "Command3");
  Label2 = NewLabel(this, "Label2", "天候･馬場状態並びに馬体重が不明な場合、晴・良・前走馬体重、初440KGに設定");
  Text1 = Named(new QLineEdit(this), "Text1");
  ProgressBar1 = NewProgressBar(this, "ProgressBar1");

  Command1 = Named(new QPushButton(QString::fromUtf8("⑤　計算(約１0分）"), this), "Command1");
  Label4 = NewLabel(this, "Label4", "拡大構造体にレース・騎手・繁殖馬・過去走の上がり･ペース･走破速度を組み込む");
  Text3 = Named(new QLineEdit(this), "Text3");
  ProgressBar3 = NewProgressBar(this, "ProgressBar3");
  ProgressBar4 = NewProgressBar(this, "ProgressBar4");
  // Room for three notices from the start, so that the window keeps its size
  // on the screen when they come; more scroll.
  List1 = Named(new QListWidget(this), "List1");
  List1->setFixedHeight(List1->fontMetrics().lineSpacing() * 3 + 2 * List1->frameWidth() + 6);

  Command2 = Named(new QPushButton(QString::fromUtf8("拡大構造体処理終了"), this), "Command2");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Command3, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(Text1, 1, 0, 1, 2);
  grid->addWidget(ProgressBar1, 2, 0, 1, 2);
  grid->setRowMinimumHeight(3, 16);
  grid->addWidget(Command1, 4, 0);
  grid->addWidget(Label4, 4, 1);
  grid->addWidget(Text3, 5, 0, 1, 2);
  grid->addWidget(ProgressBar3, 6, 0, 1, 2);
  grid->addWidget(ProgressBar4, 7, 0, 1, 2);
  grid->addWidget(List1, 8, 0, 1, 2);
  grid->setRowMinimumHeight(9, 16);
  grid->addWidget(Command2, 10, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  resize(640, 360);

  connect(Command1, &QPushButton::clicked, this, &KOVALTAEXPDTHISWEEKN::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &KOVALTAEXPDTHISWEEKN::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &KOVALTAEXPDTHISWEEKN::Command3_Click);
}

KOVALTAEXPDTHISWEEKN::~KOVALTAEXPDTHISWEEKN() = default;

void KOVALTAEXPDTHISWEEKN::Form_Load() {
  model_status_ = LoadWindowModelSets(*model_sets_);
  Messages().ShowNotes(model_status_.Notes(),
                       model_status_.Message("予想因子ウエイトのファイルが揃っていません。このままでは⑤の計算はできません。"));
}

// While a step runs the window lets events through (progress, repaint); the
// buttons are disabled and closing is refused so that no second step starts on
// the same files and the window outlives the step. Every way out of the step
// enables them again.
class KOVALTAEXPDTHISWEEKN::BusyScope {
 public:
  explicit BusyScope(KOVALTAEXPDTHISWEEKN& w) : w_(w) { Set(true); }
  ~BusyScope() { Set(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  void Set(bool busy) {
    w_.busy_ = busy;
    for (QPushButton* b : {w_.Command1, w_.Command2, w_.Command3}) b->setEnabled(!busy);
  }
  KOVALTAEXPDTHISWEEKN& w_;
};

void KOVALTAEXPDTHISWEEKN::closeEvent(QCloseEvent* event) {
  if (busy_)
    event->ignore();
  else
    QWidget::closeEvent(event);
}

// ⑤. An incomplete model would score every record with zeros in place of the
// missing weights, so the computation refuses it and names the faulty files.
void KOVALTAEXPDTHISWEEKN::Command1_Click() {
  if (busy_ || MainStep::Refused()) return;
  if (!model_status_.complete()) {
    // The status box says so too: an empty one would read as never pressed.
    List1->clear();
    Text3->setText(QString::fromUtf8(kIncompleteModelRefusal));
    Messages().ShowNotes(model_status_.Notes(), model_status_.Message(kIncompleteModelRefusal));
    return;
  }
  StepFiveReport report;
  {
    MainStep step;
    BusyScope busy(*this);
    ProgressThrottle progress;
    StepFiveCallbacks callbacks;
    callbacks.text3 = [&](const std::string& t) {
      progress.Update(0, [this, t] { Text3->setText(QString::fromUtf8(t)); });
    };
    callbacks.bar3 = [&](int v) { progress.Update(1, [this, v] { ProgressBar3->setValue(v); }); };
    callbacks.bar4 = [&](int v) { progress.Update(2, [this, v] { ProgressBar4->setValue(v); }); };
    callbacks.process_events = [&] { progress.Update(3, [] { QCoreApplication::processEvents(); }); };
    try {
      report = RunStepFive(*model_sets_, callbacks);
      progress.Flush();
    } catch (const std::exception& e) {
      progress.Flush();
      report.stopped = true;
      report.notes.Failure(MessageOf(e));
      Text3->setText(QString::fromUtf8(kStepFiveStoppedText));
      ProgressBar3->setValue(0);
      ProgressBar4->setValue(0);
    }
  }
  // Notices stay in the window, listed under the status box; only what could
  // not be done asks for the operator's attention in a message.
  List1->clear();
  for (const std::string& notice : report.notes.Notices()) List1->addItem(QString::fromStdString(notice));
  if (report.notes.HasFailures()) Messages().ShowNotes(report.notes, report.Message());
}

void KOVALTAEXPDTHISWEEKN::Command2_Click() {
  if (!busy_) close();
}

// ④. The race inputs are checked first: a damaged one stops the step before
// it writes anything. Otherwise each part runs on its own: a missing input of
// one is told and the other still runs; a damaged per-horse file is left as it
// is and named. The end text stands only when nothing was left out.
void KOVALTAEXPDTHISWEEKN::Command3_Click() {
  if (busy_ || MainStep::Refused()) return;
  DayBeforeFixReport report;
  {
    MainStep step;
    BusyScope busy(*this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Text1->clear();
    QCoreApplication::processEvents();
    ProgressThrottle progress;
    try {
      report = RunDayBeforeFix([&](int v) { progress.Update(0, [this, v] { ProgressBar1->setValue(v); }); });
    } catch (const std::exception& e) {
      report.notes.Failure(MessageOf(e));
      progress.Update(0, [this] { ProgressBar1->setValue(0); });
    }
    progress.Flush();
    Text1->setText(QString::fromUtf8(report.EndText()));
  }
  Messages().ShowNotes(report.notes, report.Message());
}

}  // namespace kov
