#include "app/ui/main_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "acquisition/race_fetch.h"
#include "presentation/step_notes.h"
#include "acquisition/service_setup.h"
#include "acquisition/ui/chusirialtime.h"
#include "acquisition/ui/kouzoutai.h"
#include "acquisition/ui/kovaltaoddsn.h"
#include "acquisition/ui/kovf2thisweekn.h"
#include "acquisition/ui/kovfothisweekn.h"
#include "acquisition/ui/kovp2rialtime.h"
#include "app/startup.h"
#include "app/web_addresses.h"
#include "acquisition/data_service_messages.h"
#include "common/files/app_folder.h"
#include "common/files/file_time.h"
#include "presentation/main_status_board.h"
#include "presentation/main_step.h"
#include "acquisition/model_package.h"
#include "presentation/ui/program_end.h"
#include "presentation/ui/status_line_box.h"
#include "presentation/ui/window_kinds.h"
#include "extended/ui/kovaltaexpdthisweekn.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "presentation/user_notice.h"
#include "viewers/ui/factor_weight_viewer.h"
#include "viewers/ui/kako_seiseki_window.h"
#include "viewers/ui/tekichu_list_window.h"

namespace kov {
namespace {

KOVF1THISWEEKN* the_main_window = nullptr;
// Steps of other windows (the real-time menu) held through MainStep.
std::vector<std::unique_ptr<KOVF1THISWEEKN::StepGuard>> hooked_steps;

const char* const kWindowCaption = "KOVALTA 今週予想    Ver.2023.7.16X (2014.1.4-2019.7.29　BASE)";

const char* const kButtonCaptions[17] = {
    nullptr,
    "設定",
    "①　　今週開催取得",
    "今週オッズ取得",
    "②　構造・中止処理",
    "芝予想因子ウエイト",
    "③ 拡大構造体展開",
    "オッズ処理",
    "⑥　***　予想・結果　***",
    "ダート予想因子ウエイト",
    "障害予想因子ウエイト",
    "過去予想成績",
    "Ⅰ　速報情報(一括）",
    "Ⅳ　速報処理(一括）",
    "回収率・的中率の検証ブログ",
    "万馬券リスト",
    "最新予想因子ウエイトへの更新サイト",
};

// Start and end texts of the buttons that bracket a window's load step.
const char* const kOddsStart = "今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。";
const char* const kOddsEnd = "今週のオッズ処理終了";
const char* const kPredictionStart = "予想･結果を開始しました。しばらくお待ちください。。数分かかります。";
const char* const kPredictionFailed = "予想･結果を終了できませんでした";
const char* const kPastRecordStart = "過去の予想成績を開始しました。しばらくお待ちください。。。。。。。";
const char* const kPastRecordEnd = "過去の予想成績終了";
const char* const kPastRecordFailed = "過去の予想成績を完了できませんでした";
const char* const kRealTimeOddsStart = "速報オッズ処理を開始しました。しばらくお待ちください。。。。。。";
const char* const kRealTimeOddsEnd = "速報オッズ処理終了";
const char* const kHitListStart = "過去の的中リストを開始しました。しばらくお待ちください。。。。。。。";
const char* const kHitListEnd = "過去の的中リスト終了";
const char* const kHitListFailed = "過去の的中リストを完了できませんでした";
const char* const kNoModelForExpansion =
    "に参照場所(展開フォルダ）に初回予想因子ウエイトが有りませんので、ソフトを終了します。";

// What an odds button leaves in its status box: the end text only when the
// tables were built cleanly. A window that could not load has told why itself.
std::string OddsStepEndText(const KOVALTAODDSN* window, const char* end_text) {
  if (!window) return "オッズ処理を完了できませんでした。";
  return window->Report().BoardText(end_text);
}

// The odds window building the tables from `source`: an open one is given the
// source and loads again.
KOVALTAODDSN* ShowOddsWindow(OddsSource source) {
  if (KOVALTAODDSN* open = SharedWindow<KOVALTAODDSN>()) open->SetSource(source);
  return ShowSharedWindowLoadedAgain<KOVALTAODDSN>(source);
}

QColor FromRgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The picture that ends the program when clicked: a small drawing of a course.
QPixmap CoursePicture() {
  QPixmap pixmap(150, 96);
  pixmap.fill(QColor(0x1E, 0x5C, 0x2E));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xF4, 0xF1, 0xE6), 5));
  painter.drawRoundedRect(QRectF(14, 14, 122, 68), 34, 34);
  painter.setPen(QPen(QColor(0x9C, 0x6B, 0x3A), 3));
  painter.drawRoundedRect(QRectF(24, 24, 102, 48), 24, 24);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSize(11);
  painter.setFont(font);
  painter.drawText(QRectF(0, 0, 150, 96), Qt::AlignCenter, QStringLiteral("KOVALTA"));
  return pixmap;
}

QGroupBox* Frame(const char* caption) {
  auto* frame = new QGroupBox(QString::fromUtf8(caption));
  return frame;
}

}  // namespace

KOVF1THISWEEKN::KOVF1THISWEEKN(QWidget* parent) : QMainWindow(parent), Today(&LocalToday) {
  setObjectName(QStringLiteral("KOVF1THISWEEKN"));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  BuildControls();
  the_main_window = this;
  InstallMainStatusBoard(this);
  InstallMainStepHooks([this] { hooked_steps.push_back(std::make_unique<StepGuard>(*this)); },
                       [] { hooked_steps.pop_back(); });
}

KOVF1THISWEEKN::~KOVF1THISWEEKN() {
  if (the_main_window == this) {
    the_main_window = nullptr;
    InstallMainStatusBoard(nullptr);
    InstallMainStepHooks({}, {});
    hooked_steps.clear();
  }
}

KOVF1THISWEEKN* KOVF1THISWEEKN::Instance() { return the_main_window; }

void KOVF1THISWEEKN::BuildControls() {
  for (int i = 1; i <= 16; ++i) {
    command_[i] = new QPushButton(QString::fromUtf8(kButtonCaptions[i]));
    command_[i]->setObjectName(QStringLiteral("Command%1").arg(i));
    command_[i]->setMinimumHeight(34);
  }
  // The buttons beside a status box share one width so that the boxes line up.
  for (int i : {1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 15}) command_[i]->setMinimumWidth(210);
  // The numbered steps of the weekly road stand out.
  for (int i : {2, 4, 6, 8}) {
    QFont bold = command_[i]->font();
    bold.setBold(true);
    command_[i]->setFont(bold);
  }
  for (int i = 1; i <= 6; ++i) {
    text_[i] = new StatusLineBox(30);
    text_[i]->setObjectName(QStringLiteral("Text%1").arg(i));
    // The window fits a 1280-pixel screen: a text longer than its box does not
    // widen it but wraps over a few lines, and shows whole in the box's tooltip.
    text_[i]->setMinimumWidth(320);
  }
  option1_ = new QRadioButton(QString::fromUtf8(" 中止処理を選択。通常は何もしないでください。"));
  option1_->setObjectName(QStringLiteral("Option1"));

  // --- this week's prediction: the numbered steps ①②③ and ⑥ ---
  QGroupBox* prediction_week = Frame("今週の予想  (金曜12時以降）");
  auto* week = new QGridLayout(prediction_week);
  week->addWidget(command_[1], 0, 0);
  week->addWidget(command_[2], 1, 0);
  fetch_notes_ = new QPlainTextEdit;
  fetch_notes_->setObjectName(QStringLiteral("FetchNotes"));
  fetch_notes_->setReadOnly(true);
  fetch_notes_->setMaximumHeight(120);
  fetch_notes_->hide();
  // The note list has a row of its own, so that ① stays beside its box when it shows.
  week->addWidget(text_[1], 1, 1);
  week->addWidget(fetch_notes_, 2, 1);
  week->addWidget(command_[4], 3, 0);
  week->addWidget(text_[4], 3, 1);
  week->addWidget(option1_, 4, 1);
  week->addWidget(command_[6], 5, 0);
  week->setColumnStretch(1, 1);

  auto* results_label = new QLabel(QString::fromUtf8("今週の結果　(月曜14時以降）"));
  QGroupBox* prediction = Frame("予想");
  auto* predict = new QGridLayout(prediction);
  predict->addWidget(results_label, 0, 0, 1, 2);
  predict->addWidget(command_[8], 1, 0);
  predict->addWidget(text_[5], 1, 1);
  predict->setColumnStretch(1, 1);

  QGroupBox* odds = Frame("今週のオッズ （月曜14時以降）");
  auto* odds_grid = new QGridLayout(odds);
  odds_grid->addWidget(command_[3], 0, 0);
  odds_grid->addWidget(command_[7], 1, 0);
  odds_grid->addWidget(text_[2], 1, 1);
  odds_grid->addWidget(new QLabel(QString::fromUtf8("　注：オッズ情報が必要であれば行う")), 0, 1);
  odds_grid->setColumnStretch(1, 1);

  // --- references at any time ---
  QGroupBox* anytime = Frame("随時  (予想支援の参考として使用）");
  auto* any = new QGridLayout(anytime);
  auto* weights = new QHBoxLayout;
  weights->addWidget(command_[5]);
  weights->addWidget(command_[9]);
  weights->addWidget(command_[10]);
  any->addLayout(weights, 0, 0, 1, 2);
  any->addWidget(command_[11], 1, 0);
  any->addWidget(command_[15], 2, 0);
  any->addWidget(text_[6], 1, 1, 2, 1, Qt::AlignVCenter);
  auto* web = new QHBoxLayout;
  web->addWidget(command_[14]);
  web->addWidget(command_[16]);
  any->addLayout(web, 3, 0, 1, 2);
  any->setColumnStretch(1, 1);

  // --- race-day real-time updates ---
  QGroupBox* realtime = Frame("速報　（予想・結果表示後使用）");
  auto* rt = new QGridLayout(realtime);
  rt->addWidget(command_[12], 0, 0);
  rt->addWidget(command_[13], 1, 0);
  rt->addWidget(text_[3], 1, 1);
  rt->setColumnStretch(1, 1);

  // --- model package status and the picture that ends the program ---
  label1_ = new QLabel;
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setWordWrap(true);
  label1_->setAutoFillBackground(true);
  label1_->setMargin(8);
  label1_->setMinimumHeight(84);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetPackageLabelColour(kLabel1DesignColour);

  package_watch_ = new QTimer(this);
  package_watch_->setInterval(1000);
  connect(package_watch_, &QTimer::timeout, this, &KOVF1THISWEEKN::RefreshPackageLabel);

  picture1_ = new QLabel;
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setPixmap(CoursePicture());
  picture1_->setFixedSize(picture1_->pixmap().size());
  picture1_->setCursor(Qt::PointingHandCursor);
  picture1_->setToolTip(QString::fromUtf8("クリックするとプログラムを終了します"));
  picture1_->installEventFilter(this);

  auto* left = new QVBoxLayout;
  left->addWidget(prediction_week);
  left->addWidget(prediction);
  left->addWidget(odds);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(anytime);
  right->addWidget(realtime);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label1_, 1);
  bottom->addWidget(picture1_, 0, Qt::AlignBottom);

  auto* central = new QWidget;
  auto* page = new QVBoxLayout(central);
  page->addLayout(columns);
  page->addLayout(bottom);
  setCentralWidget(central);

  connect(command_[1], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command1_Click);
  connect(command_[2], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command2_Click);
  connect(command_[3], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command3_Click);
  connect(command_[4], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command4_Click);
  connect(command_[5], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command5_Click);
  connect(command_[6], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command6_Click);
  connect(command_[7], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command7_Click);
  connect(command_[8], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command8_Click);
  connect(command_[9], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command9_Click);
  connect(command_[10], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command10_Click);
  connect(command_[11], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command11_Click);
  connect(command_[12], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command12_Click);
  connect(command_[13], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command13_Click);
  connect(command_[14], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command14_Click);
  connect(command_[15], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command15_Click);
  connect(command_[16], &QPushButton::clicked, this, &KOVF1THISWEEKN::Command16_Click);
}

void KOVF1THISWEEKN::Form_Load() {
  ZansaFlag = 0;  // Option1 is unselected at start; the buttons that read the flag set it again first
  const StepNotes told = RunStartup(*this, Today());
  Messages().ShowNotes(told, StartupMessage(told));
}

// ---- StatusBoard ----

QLineEdit* KOVF1THISWEEKN::StatusBox(int box) const {
  if (box < 1 || box > 6) {
    qWarning("status box %d does not exist", box);
    return nullptr;
  }
  return text_[box];
}

void KOVF1THISWEEKN::SetStatusText(int box, const std::string& text) {
  if (QLineEdit* edit = StatusBox(box)) {
    const QString shown = QString::fromStdString(text);
    if (shown == edit->text()) return;
    edit->setText(shown);
    edit->setCursorPosition(0);  // the beginning of a long text is what the operator needs to see
    edit->setToolTip(shown);
  }
}

std::string KOVF1THISWEEKN::StatusText(int box) const {
  QLineEdit* edit = StatusBox(box);
  return edit ? edit->text().toStdString() : std::string();
}

void KOVF1THISWEEKN::SetPackageLabel(const std::string& text) {
  label1_->setText(QString::fromStdString(text));
  if (IsModelPackageReadyCaption(text))
    package_watch_->stop();
  else
    package_watch_->start();
}

void KOVF1THISWEEKN::RefreshPackageLabel() {
  if (IsModelPackageReadyCaption(label1_->text().toStdString())) {
    package_watch_->stop();
    return;
  }
  // A step's own label for a missing part waits until the step has ended.
  if (!StepRunning() && ModelPackageInPlace()) ShowModelPackageReady(*this, PackageReadyAdvice::kWithSupportSite);
}

void KOVF1THISWEEKN::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshPackageLabel();
  QMainWindow::changeEvent(event);
}

void KOVF1THISWEEKN::SetPackageLabelColour(uint32_t rgb) {
  QPalette palette = label1_->palette();
  palette.setColor(QPalette::Window, FromRgb(rgb));
  palette.setColor(QPalette::WindowText, Qt::black);
  label1_->setPalette(palette);
}

void KOVF1THISWEEKN::ProcessEvents() { QCoreApplication::processEvents(); }

// ---- steps ----

KOVF1THISWEEKN::StepGuard::StepGuard(KOVF1THISWEEKN& window) : window_(window) {
  if (window_.running_steps_++ > 0) return;
  for (int i = 1; i <= 16; ++i) {
    window_.enabled_before_step_[i] = window_.command_[i]->isEnabled();
    window_.command_[i]->setEnabled(false);
  }
}

KOVF1THISWEEKN::StepGuard::~StepGuard() {
  if (--window_.running_steps_ > 0) return;
  for (int i = 1; i <= 16; ++i) window_.command_[i]->setEnabled(window_.enabled_before_step_[i]);
  window_.RefreshPackageLabel();
}

// ---- buttons ----

void KOVF1THISWEEKN::ReadScratchChoice() { ZansaFlag = option1_->isChecked() ? 0 : 1; }

void KOVF1THISWEEKN::Command1_Click() {
  if (MainStep::Refused()) return;
  StepNotes notes;
  RunServiceSetupDialog(JVLink1, notes);
  Messages().ShowNotes(notes);
}

void KOVF1THISWEEKN::Command2_Click() {
  if (MainStep::Refused()) return;
  if (!JVLink1) {
    Messages().Show(ServiceUnavailableText(kInitCall, ""), MessageKind::kFailure);
    return;
  }
  MainStep step;
  const FetchOpener opener{*JVLink1, DownloadCount, DialogResult};
  fetch_notes_->clear();
  fetch_notes_->hide();
  const RaceFetchResult fetched = FetchThisWeekRaces(
      opener, *this, [this, &opener](StepNotes& notes) { ShowDownloadProgress(opener, notes, this); });
  // Every notice is listed under Text1; a week with a broken source could name thousands.
  constexpr std::size_t kShownNotices = 500;
  const std::string listed = ListedLines("今週開催取得の注意:", fetched.notes.Notices(), kShownNotices);
  if (!listed.empty()) {
    fetch_notes_->setPlainText(QString::fromStdString(listed));
    fetch_notes_->show();
  }
  // What the fetch could not do, in one box; its notices are in the list.
  StepNotes failures;
  failures.AddFailures(fetched.notes.Failures());
  Messages().ShowNotes(failures);
}

void KOVF1THISWEEKN::Command3_Click() { ShowSharedWindow<KOVFOTHISWEEKN>(); }

void KOVF1THISWEEKN::Command4_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  ReadScratchChoice();
  if (KOUZOUTAI* window = ShowFreshWindow<KOUZOUTAI>()) window->ScratchPassFollows = ZansaFlag != 1;
  if (ZansaFlag != 1) ShowFreshWindow<CHUSIRIALTIME>();
}

void KOVF1THISWEEKN::Command5_Click() { ShowSharedWindow<FactorTURF>(); }

void KOVF1THISWEEKN::Command6_Click() {
  if (MainStep::Refused()) return;
  if (!ShowModelPackageReady(*this, PackageReadyAdvice::kWithSupportSite)) {
    // A package that cannot be looked at is the operator's to open up: told
    // as such, and the program goes on.
    if (const std::string unreadable = ModelPackageUnreadableText(); !unreadable.empty()) {
      Messages().Show(unreadable, MessageKind::kFailure);
      return;
    }
    // Without the model package the expansion has nothing to score with.
    Messages().Show(AppFolder + kNoModelForExpansion, MessageKind::kFailure);
    EndProgram();
    return;
  }
  ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
}

void KOVF1THISWEEKN::Command7_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  SetStatusText(2, kOddsStart);
  ProcessEvents();
  SetStatusText(2, OddsStepEndText(ShowOddsWindow(OddsSource::kThisWeek), kOddsEnd));
}

void KOVF1THISWEEKN::Command8_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  ReadScratchChoice();
  SetStatusText(5, kPredictionStart);
  ProcessEvents();
  // The load step predicts the week and writes the race it is on into Text5.
  YOSOKEKKATHISWEEKN* prediction = ShowFreshWindow<YOSOKEKKATHISWEEKN>();
  SetStatusText(5, prediction ? prediction->EndText() : kPredictionFailed);
  // A lone option button cannot be unselected by hand; the choice holds for one run.
  option1_->setAutoExclusive(false);
  option1_->setChecked(false);
  option1_->setAutoExclusive(true);
}

void KOVF1THISWEEKN::Command9_Click() { ShowSharedWindow<FactorDIRT>(); }

void KOVF1THISWEEKN::Command10_Click() { ShowSharedWindow<FactorHURD>(); }

void KOVF1THISWEEKN::Command11_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  SetStatusText(6, kPastRecordStart);
  ProcessEvents();
  // The load step lists the days and rebuilds the external index, writing its progress into Text6.
  const KakoSeiseki* window = ShowSharedWindow<KakoSeiseki>();
  SetStatusText(6, window ? window->Notes().EndText(kPastRecordEnd, "過去の予想成績で") : kPastRecordFailed);
}

void KOVF1THISWEEKN::Command12_Click() { ShowSharedWindow<KOVP2RIALTIME>(); }

void KOVF1THISWEEKN::Command13_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  SetStatusText(3, kRealTimeOddsStart);
  ProcessEvents();
  SetStatusText(3, OddsStepEndText(ShowOddsWindow(OddsSource::kRealTime), kRealTimeOddsEnd));
}

namespace {

void OpenPage(std::string_view page) {
  std::string address = PageAddress(page);
  if (!Launch().OpenUrl(address)) Messages().Show(address + " を開けませんでした。", MessageKind::kFailure);
}

}  // namespace

void KOVF1THISWEEKN::Command14_Click() { OpenPage(kReturnRatesPage); }

void KOVF1THISWEEKN::Command15_Click() {
  if (MainStep::Refused()) return;
  MainStep step;
  SetStatusText(6, kHitListStart);
  ProcessEvents();
  // The load step searches the past days' result files, writing its progress into Text6.
  const TekichuList* window = ShowSharedWindow<TekichuList>();
  SetStatusText(6, window ? window->Notes().EndText(kHitListEnd, "過去の的中リストで") : kHitListFailed);
}

void KOVF1THISWEEKN::Command16_Click() { OpenPage(kModelWeightsPage); }

void KOVF1THISWEEKN::Picture1_Click() { EndProgram(); }

bool KOVF1THISWEEKN::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture1_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && picture1_->rect().contains(mouse->position().toPoint())) {
      Picture1_Click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kov
