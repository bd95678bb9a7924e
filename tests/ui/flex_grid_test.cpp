// The grid control as a window shows it: fixed rows and column that stay put
// while the rest scrolls, palette colours in the drawn cells, twips to pixels,
// clicks reported by cell, the keys over a focused grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableView>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

#include "presentation/ui/flex_grid.h"

namespace kov {
namespace {

QColor Palette(int colour) { return QColor::fromRgb(PaletteRgb(colour)); }

// A shown grid of `rows` rows, six columns of 1000 twips, every cell "r,c".
struct ShownGrid {
  explicit ShownGrid(int rows, int fixed_rows = 1) {
    GridCells cells(rows, 6, fixed_rows, 1);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 6; ++c) cells.SetText(r, c, std::to_string(r) + "," + std::to_string(c));
    for (int c = 0; c < 6; ++c) cells.SetColWidth(c, 1000);
    grid.SetCells(std::move(cells));
    grid.resize(600, 300);
    grid.show();
    QApplication::processEvents();
  }
  QImage Image() {
    QApplication::processEvents();
    return grid.grab().toImage();
  }
  // Centre of column `col` in the grab, counting the frame.
  int ColumnCentre(int col) const {
    int x = grid.frameWidth() + 1;
    for (int c = 0; c < col; ++c) x += grid.ColWidthPixels(c);
    return x + grid.ColWidthPixels(col) / 2;
  }
  int RowCentre(int row) const {
    int y = grid.frameWidth() + 1;
    for (int r = 0; r < row; ++r) y += grid.RowHeightPixels(r);
    return y + grid.RowHeightPixels(row) / 2;
  }
  FlexGrid grid;
};

// The highest y in the column band at `x` whose pixel has `colour`, searching bottom-up.
std::optional<int> LowestPixelOf(const QImage& image, int x, const QColor& colour) {
  for (int y = image.height() - 1; y >= 0; --y)
    if (image.pixelColor(x, y) == colour) return y;
  return std::nullopt;
}

TEST(FlexGridTest, FixedRowAndColumnStayInViewWhenScrolledToTheLastRow) {
  ShownGrid g(300);
  g.grid.SetCol(2);
  g.grid.SetRow(0);
  g.grid.SetCellBackColor(12);  // a fixed title cell
  g.grid.SetCol(0);
  g.grid.SetRow(299);
  g.grid.SetCellBackColor(9);   // the fixed column's cell of the last row
  g.grid.SetCol(3);
  g.grid.SetRow(1);
  g.grid.SetCellBackColor(10);  // an ordinary cell of the first scrolling row

  QImage before = g.Image();
  EXPECT_EQ(before.pixelColor(g.ColumnCentre(2), g.RowCentre(0)), Palette(12));
  EXPECT_EQ(before.pixelColor(g.ColumnCentre(3), g.RowCentre(1)), Palette(10));
  EXPECT_FALSE(LowestPixelOf(before, g.ColumnCentre(0), Palette(9)));

  g.grid.ScrollTo(299, 3);
  QImage after = g.Image();
  EXPECT_GT(g.grid.VerticalScrollMaximum(), 0);
  EXPECT_EQ(g.grid.VerticalScrollValue(), g.grid.VerticalScrollMaximum());
  // The title row is still drawn at the top, the first scrolling row has gone.
  EXPECT_EQ(after.pixelColor(g.ColumnCentre(2), g.RowCentre(0)), Palette(12));
  EXPECT_NE(after.pixelColor(g.ColumnCentre(3), g.RowCentre(1)), Palette(10));
  // The last row's fixed cell is at the bottom of the fixed column.
  std::optional<int> y = LowestPixelOf(after, g.ColumnCentre(0), Palette(9));
  ASSERT_TRUE(y);
  EXPECT_GT(*y, after.height() - 2 * g.grid.RowHeightPixels(1) - 4);
  // Texts are untouched by scrolling.
  EXPECT_EQ(g.grid.TextMatrix(299, 5), QStringLiteral("299,5"));
  EXPECT_EQ(g.grid.TextMatrix(0, 0), QStringLiteral("0,0"));
}

TEST(FlexGridTest, TwoFixedRowsAndColouredFixedCellsStayWhileScrolling) {
  ShownGrid g(200, 2);
  GridCells cells = g.grid.Cells();
  cells.SetBackColour(0, 1, 14);
  cells.SetBackColour(1, 4, 13);
  cells.SetBackColour(1, 0, 11);  // corner cell: fixed row and fixed column
  g.grid.SetCells(cells);
  g.grid.ScrollTo(199, 0);
  QImage image = g.Image();
  EXPECT_GT(g.grid.VerticalScrollValue(), 0);
  EXPECT_EQ(image.pixelColor(g.ColumnCentre(1), g.RowCentre(0)), Palette(14));
  EXPECT_EQ(image.pixelColor(g.ColumnCentre(4), g.RowCentre(1)), Palette(13));
  EXPECT_EQ(image.pixelColor(g.ColumnCentre(0), g.RowCentre(1)), Palette(11));
  EXPECT_EQ(g.grid.Cells().FixedRows(), 2);
}

TEST(FlexGridTest, WidthsAndHeightsInTwipsFollowTheScreenResolution) {
  struct Case { int twips; double dpi; int pixels; };
  for (Case c : {Case{1200, 96, 80}, {1440, 96, 96}, {2500, 96, 167}, {3000, 96, 200}, {15, 96, 1}, {1440, 120, 120},
                 {0, 96, 0}})
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;

  FlexGrid grid;
  grid.SetCols(4);
  grid.SetRows(3);
  grid.SetColWidth(0, 1200);
  grid.SetColWidth(3, 2500);
  grid.SetRowHeight(2, 720);
  EXPECT_EQ(grid.ColWidthPixels(0), TwipsToPixels(1200, grid.logicalDpiX()));
  EXPECT_EQ(grid.ColWidthPixels(3), TwipsToPixels(2500, grid.logicalDpiX()));
  EXPECT_EQ(grid.RowHeightPixels(2), TwipsToPixels(720, grid.logicalDpiY()));
  if (grid.logicalDpiX() == 96) {
    EXPECT_EQ(grid.ColWidthPixels(0), 80);
  }
  // A drawn column is as wide as its width says: colour a cell of it, with a
  // differently coloured neighbour, and count its pixels across the row.
  grid.SetColWidth(1, 1440);
  grid.SetCol(1);
  grid.SetRow(1);
  grid.SetCellBackColor(12);
  grid.SetCol(2);
  grid.SetRow(1);
  grid.SetCellBackColor(9);
  grid.resize(700, 200);
  grid.show();
  QApplication::processEvents();
  QImage image = grid.grab().toImage();
  int red = 0;
  for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, grid.RowHeightPixels(0) + grid.RowHeightPixels(1) / 2 + 2) == Palette(12);
  EXPECT_NEAR(red, TwipsToPixels(1440, grid.logicalDpiX()), 2);
}

TEST(FlexGridTest, AClickReportsItsCellAndMakesItCurrent) {
  ShownGrid g(50);
  std::vector<std::pair<int, int>> clicks;
  QObject::connect(&g.grid, &FlexGrid::CellClicked, [&](int row, int col) { clicks.emplace_back(row, col); });
  auto click = [&](int x, int y) {
    QWidget* target = g.grid.childAt(x, y);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&g.grid, QPoint(x, y));
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  };
  click(g.ColumnCentre(4), g.RowCentre(3));  // body
  click(g.ColumnCentre(0), g.RowCentre(2));  // fixed column
  click(g.ColumnCentre(2), g.RowCentre(0));  // fixed row
  g.grid.ScrollTo(49, 0);
  QApplication::processEvents();
  click(g.ColumnCentre(5), g.grid.height() - g.grid.frameWidth() - 2 - g.grid.RowHeightPixels(49) / 2);
  ASSERT_EQ(clicks.size(), 4u);
  EXPECT_EQ(clicks[0], std::make_pair(3, 4));
  EXPECT_EQ(clicks[1], std::make_pair(2, 0));
  EXPECT_EQ(clicks[2], std::make_pair(0, 2));
  EXPECT_EQ(clicks[3], std::make_pair(49, 5));
  EXPECT_EQ(g.grid.Row(), 49);
  EXPECT_EQ(g.grid.Col(), 5);
}

TEST(FlexGridTest, ThousandsOfRowsFillInOneStepAndResizingKeepsTexts) {
  GridCells cells(6001, 6, 1, 1);
  for (int r = 0; r < cells.Rows(); ++r) cells.SetText(r, 5, std::to_string(r));
  FlexGrid grid;
  grid.SetCells(std::move(cells));
  EXPECT_EQ(grid.Rows(), 6001);
  EXPECT_EQ(grid.TextMatrix(6000, 5), QStringLiteral("6000"));
  grid.SetRows(10);
  grid.SetCols(7);
  EXPECT_EQ(grid.TextMatrix(9, 5), QStringLiteral("9"));
  EXPECT_EQ(grid.TextMatrix(9, 6), QString());
  grid.SetRows(12);
  EXPECT_EQ(grid.TextMatrix(11, 5), QString());
  grid.SetTextMatrix(11, 6, QStringLiteral("新"));
  EXPECT_EQ(grid.TextMatrix(11, 6), QStringLiteral("新"));
}

}  // namespace
}  // namespace kov

namespace kov {
namespace {

// The tooltip of the cell showing `text` (without its padding), read from the
// view that draws it.
QVariant ToolTipOf(const FlexGrid& grid, const QString& text) {
  for (QTableView* view : grid.findChildren<QTableView*>()) {
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c)
        if (model->data(model->index(r, c)).toString() == text) return model->data(model->index(r, c), Qt::ToolTipRole);
  }
  ADD_FAILURE() << text.toStdString() << " is not shown";
  return {};
}

// A name longer than its column (padded with blanks, as the record stores it)
// is elided in the cell and shown whole in its tooltip; one that fits has none.
// A legend widens its columns to its texts instead, and never narrows them.
TEST(FlexGridTest, TextsLongerThanTheirColumnAreInATooltipOrWidenTheColumn) {
  const QString long_name = QString::fromUtf8("アグネスデジタルスカイハイ");
  const QString short_name = QString::fromUtf8("ウマ");
  GridCells cells(2, 3, 1, 1);
  cells.SetText(1, 1, (long_name + QString(10, QLatin1Char(' '))).toStdString());
  cells.SetText(1, 2, (short_name + QString(3, QChar(0x3000))).toStdString());
  for (int c = 0; c < 3; ++c) cells.SetColWidth(c, 1500);
  FlexGrid grid;
  grid.SetCells(std::move(cells));
  grid.resize(600, 200);
  grid.show();
  QApplication::processEvents();
  ASSERT_GT(grid.TextWidthPixels(long_name), grid.ColWidthPixels(1));
  EXPECT_EQ(ToolTipOf(grid, long_name).toString(), long_name);
  EXPECT_FALSE(ToolTipOf(grid, short_name).isValid());
  // The cell's text itself keeps its padding.
  EXPECT_EQ(grid.TextMatrix(1, 2), short_name + QString(3, QChar(0x3000)));

  const int narrow = grid.ColWidthPixels(2);
  grid.WidenColumnsToText();
  EXPECT_GE(grid.ColWidthPixels(1), grid.TextWidthPixels(long_name));
  EXPECT_EQ(grid.ColWidthPixels(2), narrow);
  EXPECT_FALSE(ToolTipOf(grid, long_name).isValid());
}

// A grid that follows its texts: a column of a designed width keeps it when
// its texts fit and widens for a longer one; a column of no designed width is
// as wide as its widest text; a caption in a header designed for two lines
// wraps over them, the column as wide as its longer half; a text set later
// widens its column. Its size hints hold every column and the rows asked for.
TEST(FlexGridFollowingTexts, ColumnsAreAsWideAsTheirTextsAndHeadersWrap) {
  FlexGrid grid;
  grid.SetColumnsFollowText(true);
  grid.SetAllColumnsInView(true);
  grid.SetRowsInView(3);
  GridCells cells(20, 4, 1, 1);
  cells.SetRowHeight(0, 500);  // two lines of the grid's font
  cells.SetText(0, 1, "予想順位");
  cells.SetText(0, 2, "伏兵");
  cells.SetText(0, 3, "配当");
  cells.SetColWidth(0, 1200);
  cells.SetColWidth(1, 300);
  cells.SetColWidth(2, 300);
  cells.SetText(1, 0, "本線 1 点目");
  cells.SetText(1, 1, "01");
  cells.SetText(1, 2, "伏兵4点目裏");
  cells.SetText(1, 3, "97146.1");
  grid.SetCells(std::move(cells));
  grid.show();
  QApplication::processEvents();

  const QFontMetrics metrics(grid.font());
  const int margins = 6;  // Qt draws a cell's text three pixels in from either side
  const struct {
    int col;
    QString widest_line;  // the longest line the column shows
  } cases[] = {
      {0, QString::fromUtf8("本線 1 点目")},
      {1, QString::fromUtf8("予想")},  // "予想順位" over two lines: wider than "01" and the designed 300 twips
      {2, QString::fromUtf8("伏兵4点目裏")},
      {3, QStringLiteral("97146.1")},
  };
  for (const auto& c : cases) {
    EXPECT_GE(grid.ColWidthPixels(c.col), metrics.horizontalAdvance(c.widest_line) + margins) << c.col;
    EXPECT_LT(grid.ColWidthPixels(c.col), std::max(TwipsToPixels(1200, grid.logicalDpiX()),
                                                   metrics.horizontalAdvance(c.widest_line) + 3 * metrics.averageCharWidth() + margins))
        << c.col;
  }
  EXPECT_LT(grid.ColWidthPixels(1), metrics.horizontalAdvance(QString::fromUtf8("予想順位")) + margins);
  const QRect caption = metrics.boundingRect(QRect(0, 0, grid.ColWidthPixels(1) - margins, 1 << 20), Qt::TextWordWrap,
                                             QString::fromUtf8("予想順位"));
  EXPECT_LE(caption.height(), grid.RowHeightPixels(0));

  grid.SetTextMatrix(5, 3, QStringLiteral("1234567.8"));
  EXPECT_GE(grid.ColWidthPixels(3), metrics.horizontalAdvance(QStringLiteral("1234567.8")) + margins);

  int all = 0;
  for (int c = 0; c < 4; ++c) all += grid.ColWidthPixels(c);
  EXPECT_GE(grid.minimumSizeHint().width(), all);
  int three_rows = 0;
  for (int r = 0; r <= 3; ++r) three_rows += grid.RowHeightPixels(r);
  EXPECT_GE(grid.minimumSizeHint().height(), three_rows);
  EXPECT_LT(grid.minimumSizeHint().height(), three_rows + grid.RowHeightPixels(4));
  grid.resize(grid.minimumSizeHint());
  QApplication::processEvents();
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(grid.ColumnWhollyInView(c)) << c;
  EXPECT_EQ(grid.RowsWhollyInView(), 3);
}

// The keys over a focused grid: the current cell starts on the first
// scrolling cell, moves over the scrolling cells only (never into the fixed
// row or column, never past the last), is scrolled into view and framed in the
// highlight colour while the grid has the focus; Enter reports it.
TEST(FlexGridTest, TheKeysMoveTheCurrentCellOverTheScrollingCellsAndEnterReportsIt) {
  ShownGrid g(300);
  g.grid.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g.grid));
  std::vector<std::pair<int, int>> activated;
  QObject::connect(&g.grid, &FlexGrid::CellActivated, [&](int row, int col) { activated.emplace_back(row, col); });
  const QColor highlight = g.grid.palette().color(QPalette::Active, QPalette::Highlight);
  const auto framed = [&](int row, int col) {
    const QImage image = g.Image();
    int left = g.grid.frameWidth() + 1;
    for (int c = 0; c < col; ++c) left += g.grid.ColWidthPixels(c);
    return image.pixelColor(left + 1, g.RowCentre(row)) == highlight;
  };
  EXPECT_FALSE(framed(0, 0));
  g.grid.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(std::make_pair(g.grid.Row(), g.grid.Col()), std::make_pair(1, 1));
  EXPECT_TRUE(framed(1, 1));
  EXPECT_EQ(g.Image().pixelColor(g.ColumnCentre(1), g.RowCentre(1)), g.grid.palette().color(QPalette::Base))
      << "the cell keeps its own colour inside the frame";

  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int row, col;
  };
  const Press presses[] = {
      {Qt::Key_Up, Qt::NoModifier, 1, 1},         {Qt::Key_Left, Qt::NoModifier, 1, 1},
      {Qt::Key_Down, Qt::NoModifier, 2, 1},       {Qt::Key_Right, Qt::NoModifier, 2, 2},
      {Qt::Key_End, Qt::NoModifier, 2, 5},        {Qt::Key_Right, Qt::NoModifier, 2, 5},
      {Qt::Key_Home, Qt::NoModifier, 2, 1},       {Qt::Key_End, Qt::ControlModifier, 299, 5},
      {Qt::Key_Down, Qt::NoModifier, 299, 5},     {Qt::Key_Home, Qt::ControlModifier, 1, 1},
  };
  for (const Press& p : presses) {
    QTest::keyClick(&g.grid, p.key, p.modifiers);
    EXPECT_EQ(std::make_pair(g.grid.Row(), g.grid.Col()), std::make_pair(p.row, p.col)) << "key " << p.key;
  }
  QTest::keyClick(&g.grid, Qt::Key_PageDown);
  const int page = g.grid.Row();
  EXPECT_GT(page, 2);
  QTest::keyClick(&g.grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(g.grid.VerticalScrollValue(), g.grid.VerticalScrollMaximum()) << "the last row scrolled into view";
  EXPECT_TRUE(g.grid.ColumnWhollyInView(5));
  QTest::keyClick(&g.grid, Qt::Key_Return);
  QTest::keyClick(&g.grid, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(activated, (std::vector<std::pair<int, int>>{{299, 5}, {299, 5}}));
  QTest::keyClick(&g.grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_TRUE(framed(1, 1));
  g.grid.clearFocus();
  EXPECT_FALSE(framed(1, 1));
}

}  // namespace
}  // namespace kov
