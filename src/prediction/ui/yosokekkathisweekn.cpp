#include "prediction/ui/yosokekkathisweekn.h"

#include <algorithm>

#include <QAbstractButton>
#include <QColor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "presentation/main_step.h"
#include "presentation/main_status_board.h"
#include "presentation/ui/flex_grid.h"
#include "presentation/ui/tab_rows.h"
#include "presentation/user_notice.h"
#include "prediction/race_display_detail.h"
#include "prediction/race_stages.h"
#include "records/working_files.h"

namespace kov {
namespace {

// Lines the race's description box holds.
constexpr int kDescriptionLines = 2;

PredictionWindowParts& InstalledParts() {
  static PredictionWindowParts parts;
  return parts;
}

const char* const kLabel3Caption =
    "買い目及び順目は馬番A,B,Cが予想順位から得られた場合,第1順の買い目はA→B→Cとなり、買い目に表示されているものと一致します。"
    "第2順はA→C→B,第3順はB→A→C,第4順はB→C→A、第5順はC→A→B,第6順はC→B→Aとなります。"
    "順序を問わない場合はA,B,Cの3連単ボックスと同一になります。"
    "なお、準本線3点目第6順目までの買い目60点は上位5頭3連単ボックス買いの60点とは等価では有りません。"
    "理論的にはより最適化された買い目となります。";

// Every value of the window's grids is read whole: their columns follow their texts.
FlexGrid* NewGrid(const char* name, GridCells design, QWidget* parent = nullptr) {
  auto* grid = new FlexGrid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->SetColumnsFollowText(true);
  grid->SetCells(std::move(design));
  return grid;
}

// A grid whose columns are all in view, showing at least `rows` rows.
FlexGrid* NewWholeGrid(const char* name, GridCells design, int rows) {
  FlexGrid* grid = NewGrid(name, std::move(design));
  grid->SetAllColumnsInView(true);
  grid->SetRowsInView(rows);
  return grid;
}

}  // namespace

void InstallPredictionWindowParts(PredictionWindowParts parts) { InstalledParts() = std::move(parts); }

YOSOKEKKATHISWEEKN::YOSOKEKKATHISWEEKN(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<PredictionState>()), display_(std::make_unique<RaceDisplay>()) {
  setObjectName(QStringLiteral("YOSOKEKKATHISWEEKN"));
  setWindowTitle(QString::fromUtf8("今週の予想・結果"));
  List1 = new QListWidget;
  List1->setObjectName(QStringLiteral("List1"));
  QFont fixed = List1->font();
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFamily(QStringLiteral("monospace"));
  List1->setFont(fixed);
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1 = new QPlainTextEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  // The description is one line; a second one holds it where the window is narrow.
  Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * kDescriptionLines + 12);
  Text1->setAutoFillBackground(true);

  Text2 = new QPlainTextEdit;
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setReadOnly(true);
  Text2->setMaximumHeight(Text2->fontMetrics().lineSpacing() * 2 + 12);
  Text2->setVisible(false);

  // The payouts of every bet type in full where the window has the room (at
  // its smallest the race list keeps its width and the payouts scroll); the
  // bet grids with all their columns.
  HAITOGrid1 = NewGrid("HAITOGrid1", display_->haito);
  HAITOGrid1->PreferAllColumnsInView(true);
  HAITOGrid1->SetRowsInView(display_->haito.Rows());
  UMARENGrid1 = NewWholeGrid("UMARENGrid1", display_->bets.umaren, 4);
  UMATANGrid2 = NewWholeGrid("UMATANGrid2", display_->bets.umatan, 4);
  SANRENGrid3 = NewWholeGrid("SANRENGrid3", display_->bets.sanren, 4);
  SANTANGrid4 = NewWholeGrid("SANTANGrid4", display_->bets.santan, 4);
  RACEDETAILGrid1 = NewGrid("RACEDETAILGrid1", display_->details.grid1);
  RACEDETAILGrid2 = NewGrid("RACEDETAILGrid2", display_->details.grid2);

  SSTab1 = new TabRows(3);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  RACEDETAILGrid1->SetRowsInView(3);
  RACEDETAILGrid2->SetRowsInView(3);
  auto* pairs = new QHBoxLayout(SSTab1->AddTab(QString::fromUtf8("馬連･馬単")));
  pairs->setContentsMargins(0, 0, 0, 0);
  pairs->addWidget(UMARENGrid1);
  pairs->addWidget(UMATANGrid2);
  pairs->addStretch(1);
  auto* trios = new QHBoxLayout(SSTab1->AddTab(QString::fromUtf8("3連複")));
  trios->setContentsMargins(0, 0, 0, 0);
  trios->addWidget(SANRENGrid3);
  trios->addStretch(1);
  auto* ordered = new QVBoxLayout(SSTab1->AddTab(QString::fromUtf8("3連単")));
  ordered->setContentsMargins(0, 0, 0, 0);
  Label3 = new QLabel(QString::fromUtf8(kLabel3Caption));
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setWordWrap(true);
  // The explanation takes the lines it needs at the tab's width, the points the rest.
  QFont small = Label3->font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  Label3->setFont(small);
  ordered->addWidget(Label3);
  ordered->addWidget(SANTANGrid4, 1);

  // At the top the selected race's description over the race list, beside the
  // payouts (as high as their rows); below, the bet grids beside the two
  // runner grids, which take the rest of the height.
  auto* race = new QVBoxLayout;
  race->addWidget(Text1);
  race->addWidget(List1, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(race, 1);
  top->addWidget(HAITOGrid1, 0);
  auto* runners = new QVBoxLayout;
  runners->addWidget(RACEDETAILGrid1, 1);
  runners->addWidget(RACEDETAILGrid2, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(SSTab1, 0);
  bottom->addLayout(runners, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text2);
  layout->addLayout(top, 0);
  layout->addLayout(bottom, 1);
  resize(1600, 1000);

  // A race is shown when it is selected (click, keys or code), not when the
  // list merely takes the focus and marks its first item as current.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    if (!List1->selectedItems().isEmpty()) List1_Click();
  });
  connect(RACEDETAILGrid1, &FlexGrid::CellClicked, this, [this] { RACEDETAILGrid1_Click(); });
  connect(RACEDETAILGrid2, &FlexGrid::CellClicked, this, [this] { RACEDETAILGrid2_Click(); });
  // Enter on a runner row opens that horse's past runs, whichever cell of the row is current.
  connect(RACEDETAILGrid1, &FlexGrid::CellActivated, this, [this](int row) {
    RACEDETAILGrid1->SetRow(row);
    RACEDETAILGrid1->SetCol(kDetailGrid1NameCol);
    RACEDETAILGrid1_Click();
  });
  connect(RACEDETAILGrid2, &FlexGrid::CellActivated, this, [this](int row) {
    RACEDETAILGrid2->SetRow(row);
    RACEDETAILGrid2->SetCol(kDetailGrid2NameCol);
    RACEDETAILGrid2_Click();
  });

  // Tab goes through the window as it reads: the race, the payouts, the bet
  // grids of the tab in front and the runners.
  QWidget* const chain[] = {Text2,         Text1,         List1,         HAITOGrid1,
                            SSTab1->TabButton(0), SSTab1->TabButton(1), SSTab1->TabButton(2),
                            UMARENGrid1,   UMATANGrid2,   SANRENGrid3,   SANTANGrid4,
                            RACEDETAILGrid1, RACEDETAILGrid2};
  for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

YOSOKEKKATHISWEEKN::~YOSOKEKKATHISWEEKN() = default;

void YOSOKEKKATHISWEEKN::Form_Load() {
  run_ = std::make_unique<PredictionRun>(*state_, MainStatusBoard());
  InstallRaceStages(*run_, InstalledParts().writers);
  run_->Run();
  // The race display keeps the week's records from here on, read again only
  // when a file changes.
  std::vector<std::string> unread;
  KeptRaceList(display_->week, unread);
  KeptPayouts(display_->week, wf::kHrRealTime, unread);
  KeptPayouts(display_->week, wf::kHrThisWeek, unread);
  AddRaceItems();
  KeepRaceListReadable();
  // The notices stay in the window's own text; what could not be done is told
  // in a message.
  const std::string notices = run_->NoticeSummary();
  Text2->setPlainText(QString::fromStdString(notices).trimmed());
  Text2->setVisible(!notices.empty());
  // The message cuts each list; its details hold every line.
  if (run_->Notes().HasFailures())
    Messages().ShowWithDetails(run_->FailureSummary(), run_->Notes().Details(), MessageKind::kFailure);
}

// A race the run did not predict, or that lacks some files, carries its mark
// in front of its item; the other items are then set in by as much.
void YOSOKEKKATHISWEEKN::AddRaceItems() {
  const std::vector<std::string>& items = run_->ListItems();
  const std::vector<RaceOutcome>& outcomes = run_->RaceOutcomes();
  const bool marked = std::any_of(outcomes.begin(), outcomes.end(), [](RaceOutcome o) { return o != RaceOutcome::kPredicted; });
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RaceOutcome outcome = i < outcomes.size() ? outcomes[i] : RaceOutcome::kNotPredicted;
    QString mark;
    QString tip;
    if (outcome == RaceOutcome::kNotPredicted) {
      mark = QString::fromUtf8(kNotPredictedMark);
      tip = QString::fromUtf8("今回は予想していません。このレースのファイルは前回のままです。");
    } else if (outcome == RaceOutcome::kIncomplete) {
      mark = QString::fromUtf8(kIncompleteMark);
      tip = QString::fromUtf8("予想しましたが、このレースのファイルの一部を書けませんでした。");
    }
    QString text = QString::fromStdString(items[i]);
    if (marked) text = (mark.isEmpty() ? QString::fromUtf8("　") : mark) + QLatin1Char(' ') + text;
    auto* item = new QListWidgetItem(text, List1);
    item->setToolTip(tip);
    if (outcome == RaceOutcome::kNotPredicted)
      item->setForeground(List1->palette().color(QPalette::Disabled, QPalette::Text));
  }
}

const std::vector<StepNote>& YOSOKEKKATHISWEEKN::Failures() const {
  static const std::vector<StepNote> none;
  return run_ ? run_->Failures() : none;
}

const std::vector<StepNote>& YOSOKEKKATHISWEEKN::Notices() const {
  static const std::vector<StepNote> none;
  return run_ ? run_->Notices() : none;
}

std::string YOSOKEKKATHISWEEKN::EndText() const { return run_ ? run_->EndText() : kPredictionEndText; }

namespace {

// The least width at which `text` wraps into at most `lines` lines.
int WrappedWidth(const QFontMetrics& metrics, const QString& text, int lines) {
  int low = 1, high = std::max(metrics.horizontalAdvance(text), 1);
  while (low < high) {
    const int mid = (low + high) / 2;
    const QRect needed = metrics.boundingRect(QRect(0, 0, mid, 1 << 20), Qt::TextWordWrap, text);
    if (needed.height() <= lines * metrics.lineSpacing() && needed.width() <= mid)
      high = mid;
    else
      low = mid + 1;
  }
  return high;
}

}  // namespace

void YOSOKEKKATHISWEEKN::KeepRaceListReadable() {
  const QFontMetrics list_font(List1->font());
  const QFontMetrics text_font(Text1->font());
  int widest_item = 0;
  int widest_description = 0;
  for (int row = 0; row < List1->count(); ++row) {
    const QString item = List1->item(row)->text();
    widest_item = std::max(widest_item, list_font.horizontalAdvance(item));
    // The description of the item as the run listed it, without its mark.
    const QString description =
        QString::fromStdString(RaceDescription(*state_, run_->ListItems().at(static_cast<std::size_t>(row)), row + 1));
    widest_description = std::max(widest_description, WrappedWidth(text_font, description, kDescriptionLines));
  }
  // The item's margins, the frame and the scroll bar beside the items.
  constexpr int kItemMargins = 8;
  const int bar = List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List1);
  List1->setMinimumWidth(widest_item + kItemMargins + 2 * List1->frameWidth() + bar);
  // The document's margins and the frame, and a little for the text layout's rounding.
  const int margins = 2 * static_cast<int>(std::ceil(Text1->document()->documentMargin())) + 2 * Text1->frameWidth() + 4;
  Text1->setMinimumWidth(widest_description + margins);
}

void YOSOKEKKATHISWEEKN::List1_Click() {
  // Showing a race writes the week's race keys, which ④ writes and ⑥ reads.
  if (MainStep::Refused()) return;
  const int row = List1->currentRow();
  if (row < 0) return;
  // The item as the run listed it, without the mark in front.
  SelectRace(*display_, *state_, run_->ListItems().at(static_cast<std::size_t>(row)), row + 1);
  ShowDisplay();
  if (!display_->notes.empty()) {
    std::string text;
    for (const std::string& note : display_->notes) text += (text.empty() ? "" : "\n") + note;
    Messages().Show(text, MessageKind::kFailure);
  }
}

void YOSOKEKKATHISWEEKN::ShowDisplay() {
  Text1->setPlainText(QString::fromStdString(display_->text1));
  QPalette palette = Text1->palette();
  palette.setColor(QPalette::Base, display_->text1_colour == kDefaultColour
                                       ? List1->palette().color(QPalette::Base)
                                       : QColor(QRgb(PaletteRgb(display_->text1_colour))));
  Text1->setPalette(palette);
  HAITOGrid1->SetCells(display_->haito);
  UMARENGrid1->SetCells(display_->bets.umaren);
  UMATANGrid2->SetCells(display_->bets.umatan);
  SANRENGrid3->SetCells(display_->bets.sanren);
  SANTANGrid4->SetCells(display_->bets.santan);
  RACEDETAILGrid1->SetCells(display_->details.grid1);
  RACEDETAILGrid2->SetCells(display_->details.grid2);
}

void YOSOKEKKATHISWEEKN::DetailCellClicked(FlexGrid* grid) {
  const std::string selected_cell_text = grid->TextMatrix(grid->Row(), grid->Col()).toStdString();
  if (InstalledParts().open_past_runs) InstalledParts().open_past_runs(selected_cell_text);
}

void YOSOKEKKATHISWEEKN::RACEDETAILGrid1_Click() { DetailCellClicked(RACEDETAILGrid1); }
void YOSOKEKKATHISWEEKN::RACEDETAILGrid2_Click() { DetailCellClicked(RACEDETAILGrid2); }

}  // namespace kov
