#include "viewers/ui/kako_seiseki_window.h"

#include <QFont>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/files/file_time.h"
#include "presentation/ui/flex_grid.h"
#include "presentation/ui/tab_rows.h"
#include "presentation/main_status_board.h"
#include "presentation/throttled_status_board.h"
#include "presentation/user_notice.h"
#include "viewers/external_index_export.h"
#include "viewers/past_day_list.h"
#include "viewers/past_day_view.h"

namespace kov {
namespace {

constexpr const char* kCaption = "過去の予想成績 Ver.2020.7.21";
constexpr const char* kPageCaptions[] = {"的中状況", "的中率・回収率", "レース詳細", "単複的中状況"};

// The designed sizes, in twips.
constexpr int kClientWidth = 18200;
constexpr int kClientHeight = 10800;
constexpr int kListWidth = 5900;

FlexGrid* NewGrid(const char* name, GridCells design, QWidget* parent) {
  auto* grid = new FlexGrid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  // Hit labels tell 表 from 裏 at their end, captions wrap over their two lines:
  // every text is read whole.
  grid->SetColumnsFollowText(true);
  grid->SetCells(std::move(design));
  return grid;
}

QVBoxLayout* Column(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(4, 4, 4, 4);
  return column;
}

}  // namespace

std::function<std::chrono::year_month_day()> KakoSeiseki::Today = &LocalToday;

KakoSeiseki::KakoSeiseki(QWidget* parent)
    : QWidget(parent, Qt::Window), view_(std::make_unique<PastDayView>(PastDayViewDesign())) {
  setObjectName(QStringLiteral("KakoSeiseki"));
  setWindowTitle(QString::fromUtf8(kCaption));
  const double dpi_x = logicalDpiX(), dpi_y = logicalDpiY();
  resize(TwipsToPixels(kClientWidth, dpi_x), TwipsToPixels(kClientHeight, dpi_y));
  QFont small = font();
  small.setPointSize(9);
  setFont(small);

  auto* row = new QHBoxLayout(this);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setSortingEnabled(false);
  List1->setFixedWidth(TwipsToPixels(kListWidth, dpi_x));
  row->addWidget(List1);
  // The day shown is the selected one: the list may give an item the focus
  // mark without selecting it, which shows nothing.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    if (!List1->selectedItems().isEmpty()) List1_Click();
  });
  // A click on the item already selected changes nothing, yet shows the day again.
  List1->viewport()->installEventFilter(this);
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (List1->row(item) == row_at_press_) List1_Click();
  });

  SSTab1 = new TabRows(4, this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  QWidget* pages[4];
  for (int i = 0; i < 4; ++i) pages[i] = SSTab1->AddTab(QString::fromUtf8(kPageCaptions[i]));
  row->addWidget(SSTab1, 1);

  KakoSeiFG = NewGrid("KakoSeiFG", view_->KakoSeiFG, pages[0]);
  Column(pages[0])->addWidget(KakoSeiFG);

  QVBoxLayout* rates = Column(pages[1]);
  TekiKaiFG = NewGrid("TekiKaiFG", view_->TekiKaiFG, pages[1]);
  rates->addWidget(TekiKaiFG, 1);
  Text1 = new QPlainTextEdit(pages[1]);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  rates->addWidget(Text1, 1);

  QVBoxLayout* races = Column(pages[2]);
  SSTab2 = new TabRows(12, pages[2]);
  SSTab2->setObjectName(QStringLiteral("SSTab2"));
  races->addWidget(SSTab2);
  for (int i = 0; i < 12; ++i) {
    QWidget* tab = SSTab2->AddTab(QString::number(i + 1) + QString::fromUtf8("　R"));
    QVBoxLayout* column = Column(tab);
    Text2[i] = new QLineEdit(tab);
    Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    Text2[i]->setReadOnly(true);
    column->addWidget(Text2[i]);
    RACEFG[i] = NewGrid("RACEFG", view_->RACEFG[i], tab);
    column->addWidget(RACEFG[i], 3);
    TKFG[i] = NewGrid("TKFG", view_->TKFG[i], tab);
    TKFG[i]->SetRowsInView(7);  // the seven bet types, each a line
    column->addWidget(TKFG[i], 0);
  }

  QVBoxLayout* second = Column(pages[3]);
  TanFukuFG = NewGrid("TanFukuFG", view_->TanFukuFG, pages[3]);
  second->addWidget(TanFukuFG, 3);
  TFTekiKaiFG = NewGrid("TFTekiKaiFG", view_->TFTekiKaiFG, pages[3]);
  second->addWidget(TFTekiKaiFG, 1);
}

KakoSeiseki::~KakoSeiseki() = default;

void KakoSeiseki::Form_Load() {
  // A text for every day searched and every race exported: only a few a second reach the box.
  ThrottledStatusBoard board(MainStatusBoard());
  PastDayList list = ListPastDays(static_cast<int>(Today().year()), board);
  std::vector<keys::DayKey> day_keys;
  for (const PastDay& day : list.days) {
    List1->addItem(QString::fromUtf8(day.item));
    day_keys.push_back(day.day_key);
  }
  notes_ = std::move(list.notes);
  notes_.Append(ExportExternalIndex(day_keys, board, list.unread_days));
  board.Flush();
  Messages().ShowNotes(notes_, PastRecordViewerMessage(notes_));
}

void KakoSeiseki::List1_Click() {
  const QList<QListWidgetItem*> selected = List1->selectedItems();
  if (selected.isEmpty()) return;
  const QListWidgetItem* item = selected.front();
  ShowPastDay(*view_, item->text().toStdString());
  ShowView();
}

void KakoSeiseki::ShowView() {
  KakoSeiFG->SetCells(view_->KakoSeiFG);
  TekiKaiFG->SetCells(view_->TekiKaiFG);
  Text1->setPlainText(QString::fromUtf8(view_->Text1));
  TanFukuFG->SetCells(view_->TanFukuFG);
  TFTekiKaiFG->SetCells(view_->TFTekiKaiFG);
  for (std::size_t i = 0; i < Text2.size(); ++i) {
    Text2[i]->setText(QString::fromUtf8(view_->Text2[i]));
    RACEFG[i]->SetCells(view_->RACEFG[i]);
    TKFG[i]->SetCells(view_->TKFG[i]);
  }
}

bool KakoSeiseki::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    row_at_press_ = selected.isEmpty() ? -1 : List1->row(selected.front());
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kov
