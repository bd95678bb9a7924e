#include "viewers/ui/tekichu_list_window.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "common/files/file_time.h"
#include "presentation/ui/flex_grid.h"
#include "presentation/main_status_board.h"
#include "presentation/throttled_status_board.h"
#include "presentation/user_notice.h"
#include "viewers/big_payout_list.h"

namespace kov {
namespace {

constexpr const char* kCaption = "万馬券的中リスト　Ver.2020.7.21";

// The designed sizes, in twips.
constexpr int kClientWidth = 17500;
constexpr int kClientHeight = 10000;

}  // namespace

std::function<std::chrono::year_month_day()> TekichuList::Today = &LocalToday;

TekichuList::TekichuList(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("TekichuList"));
  setWindowTitle(QString::fromUtf8(kCaption));
  resize(TwipsToPixels(kClientWidth, logicalDpiX()), TwipsToPixels(kClientHeight, logicalDpiY()));
  QFont small = font();
  small.setPointSize(9);
  setFont(small);

  auto* column = new QVBoxLayout(this);
  Label1 = new QLabel(QString::fromUtf8(kBigPayoutNote), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  column->addWidget(Label1);
  tekichuFG = new FlexGrid(this);
  tekichuFG->setObjectName(QStringLiteral("tekichuFG"));
  // Every value is read whole: the columns follow their widest texts, the
  // window asks for all of them side by side, and what a wider window has
  // over goes to the columns.
  tekichuFG->SetColumnsFollowText(true);
  tekichuFG->PreferAllColumnsInView(true);
  tekichuFG->SetColumnsFillWidth(true);
  tekichuFG->SetCells(BigPayoutDesign());
  column->addWidget(tekichuFG, 1);
}

void TekichuList::Form_Load() {
  ThrottledStatusBoard board(MainStatusBoard());  // a text for every day searched: a few a second shown
  BigPayoutList list = BuildBigPayoutList(static_cast<int>(Today().year()), board);
  board.Flush();
  tekichuFG->SetCells(std::move(list.cells));
  // As wide as the columns ask, as far as the screen allows (the window is fitted to it when shown).
  if (QLayout* layout = this->layout()) layout->activate();
  resize(std::max(width(), sizeHint().width()), height());
  notes_ = std::move(list.notes);
  Messages().ShowNotes(notes_, BigPayoutListMessage(notes_));
}

}  // namespace kov
