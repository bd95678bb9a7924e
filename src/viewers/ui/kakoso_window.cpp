#include "viewers/ui/kakoso_window.h"

#include <QFont>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "presentation/ui/flex_grid.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "viewers/kakoso_content.h"
#include "viewers/ui/kakoso_opener.h"

namespace kov {
namespace {

constexpr const char* kCaption = "全過去走詳細  Ver.2020.7.21";
constexpr const char* kCommand1Caption =
    "別の競走馬の全過去走を表示させたい場合、一旦終了（ここをクリック）させて下さい。";

// The designed sizes, in twips.
constexpr int kClientWidth = 14100;
constexpr int kClientHeight = 10050;
constexpr int kLeft = 480;
constexpr int kButtonTop = 120;
constexpr int kButtonHeight = 375;
constexpr int kGridTop = 600;
constexpr int kControlWidth = 13335;

}  // namespace

Kakoso::Kakoso(std::string selected_cell_text, QWidget* parent)
    : QWidget(parent, Qt::Window), selected_cell_text_(std::move(selected_cell_text)) {
  setObjectName(QStringLiteral("Kakoso"));
  setWindowTitle(QString::fromUtf8(kCaption));
  const double dpi_x = logicalDpiX(), dpi_y = logicalDpiY();
  resize(TwipsToPixels(kClientWidth, dpi_x), TwipsToPixels(kClientHeight, dpi_y));

  auto* layout = new QVBoxLayout(this);
  const int side = TwipsToPixels(kLeft, dpi_x);
  const int right = TwipsToPixels(kClientWidth - kLeft - kControlWidth, dpi_x);
  const int top = TwipsToPixels(kButtonTop, dpi_y);
  layout->setContentsMargins(side, top, right, top);
  layout->setSpacing(TwipsToPixels(kGridTop - kButtonTop - kButtonHeight, dpi_y));

  Command1 = new QPushButton(QString::fromUtf8(kCommand1Caption), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setFixedHeight(TwipsToPixels(kButtonHeight, dpi_y));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  layout->addWidget(Command1);

  EXFG1 = new FlexGrid(this);
  EXFG1->setObjectName(QStringLiteral("EXFG1"));
  QFont grid_font = font();
  grid_font.setFamilies({QString::fromUtf8("ＭＳ Ｐゴシック"), font().family()});
  grid_font.setPointSize(9);
  EXFG1->setFont(grid_font);
  EXFG1->SetColumnsFollowText(true);  // the factor captions and the runs' values are read whole
  EXFG1->SetCells(KakosoDesignCells());
  layout->addWidget(EXFG1, 1);
}

void Kakoso::Form_Load() {
  KakosoContent content = BuildKakosoContent(selected_cell_text_);
  Messages().ShowNotes(content.status.Notes(),
                       content.status.Message(std::string(kCaption) + "\n次のファイルを読めませんでした。読めた分だけを表示します。"));
  EXFG1->SetCells(std::move(content.cells));
}

void Kakoso::Command1_Click() { close(); }

void OpenKakoso(const std::string& selected_cell_text) { ShowSharedWindow<Kakoso>(selected_cell_text); }

}  // namespace kov
