#pragma once
// FlexGrid: the program's grid control. It shows a GridCells table (see
// common/grid_cells.h): fixed rows at the top and a fixed column at the left
// that stay in place while the other cells scroll, cell texts and palette
// colours, widths and heights given in twips, column alignment and word wrap.
// A click on any cell makes it the current cell and emits CellClicked. A text
// longer than its column is elided and shown whole in the cell's tooltip.
//
// The grid takes the keyboard focus by Tab or a click; while it has it, its
// current cell is marked, the arrow keys, Page Up / Page Down and Home / End
// move it over the scrolling cells (scrolling it into view), and Enter emits
// CellActivated for it, the keyboard's way to do what a click on it does.
//
// A grid whose every value must be read whole follows its texts instead
// (SetColumnsFollowText): a column is as wide as its widest text, never
// narrower than designed, and a fixed row designed for two lines or more shows
// its captions wrapped over its lines. Such a grid can also ask its window for
// the room to show all its columns (SetAllColumnsInView) and a number of rows
// (SetRowsInView): its size hints say so, and the window's layout gives it.
// A grid that would rather show all its columns, but scrolls sideways where
// its window is narrower, says so in its size hint alone
// (PreferAllColumnsInView). A grid that fills its width (SetColumnsFillWidth)
// shares the room its scrolling columns leave over among them.
//
// Two ways to fill it:
//  - all at once: build a GridCells (in core code, headless) and hand it to
//    SetCells; a grid of thousands of rows is shown in one step, as only the
//    visible cells are ever drawn;
//  - cell by cell, with the operations the windows know from the platform grid:
//    SetRows / SetCols, SetTextMatrix(row, col, text), SetRow / SetCol to choose
//    the current cell and SetCellBackColor(colour) to colour it, SetColWidth.
//
//   auto* grid = new FlexGrid(tab);           // 2 x 2, one fixed row and column
//   grid->setObjectName("YearTurfFG");
//   grid->SetCells(std::move(cells));         // a GridCells built elsewhere, or:
//   grid->SetRows(3); grid->SetTextMatrix(1, 0, "2019");
//   grid->SetCol(0); grid->SetRow(1); grid->SetCellBackColor(12);
#include <QFrame>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "presentation/grid_cells.h"

class QFocusEvent;
class QKeyEvent;
class QScrollBar;
class QTableView;

namespace kov {

// Pixels of a length in twips at `dpi` dots per inch, rounded to the nearest
// (1440 twips to the inch: 1200 twips are 80 pixels at 96 dpi).
int TwipsToPixels(int twips, double dpi);

class FlexGrid : public QFrame {
  Q_OBJECT

 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // The whole content; replaces every cell, size and setting.
  void SetCells(GridCells cells);
  const GridCells& Cells() const;

  int Rows() const;
  int Cols() const;
  void SetRows(int rows);  // texts of the remaining cells are kept
  void SetCols(int cols);
  void SetFixedRows(int fixed_rows);  // 0..2
  void SetFixedCols(int fixed_cols);  // 0..1

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);  // current cell unchanged

  // The current cell, (0, 0) at first; the cell that SetCellBackColor acts on.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);
  void SetCol(int col);
  void SetCellBackColor(int colour);  // palette number, kDefaultColour for the grid's own

  void SetColWidth(int col, int twips);
  void SetRowHeight(int row, int twips);
  void SetColAlignment(int col, CellAlignment alignment);
  void SetWordWrap(bool on);

  // Widens (never narrows) every column whose longest text does not fit it,
  // for a small grid whose every text must be read in full (a legend).
  void WidenColumnsToText();

  // Columns as wide as their widest text (see above); on from now on.
  void SetColumnsFollowText(bool on);
  // The grid's size hints hold every column side by side (no sideways scrolling).
  void SetAllColumnsInView(bool on);
  // The size hint alone holds every column side by side; the least size does not.
  void PreferAllColumnsInView(bool on);
  // Room left over beside the scrolling columns widens them, in proportion to their widths.
  void SetColumnsFillWidth(bool on);
  // The grid's least height shows the fixed rows and `rows` scrolling rows
  // (all of them when fewer); 0 leaves the height to the layout.
  void SetRowsInView(int rows);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Pixel width of a column / height of a row as shown on this screen.
  int ColWidthPixels(int col) const;
  // Pixels a cell needs to show `text` in the grid's font.
  int TextWidthPixels(const QString& text) const;
  int RowHeightPixels(int row) const;
  // True when the whole column lies inside the grid's visible part as the grid
  // stands now (scrolled as it is).
  bool ColumnWhollyInView(int col) const;
  // Scrolling rows wholly visible at the current scroll position.
  int RowsWhollyInView() const;
  // Scrolls the scrolling cells so that (row, col) is in view.
  void ScrollTo(int row, int col);
  // The scrolling part's position, in pixels.
  int VerticalScrollValue() const;
  int VerticalScrollMaximum() const;

 signals:
  void CellClicked(int row, int col);
  // Enter on the current cell.
  void CellActivated(int row, int col);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class RegionModel;
  struct Region;
  // Runs a change of the grid's shape and shows the grid afresh.
  void Reshape(const std::function<void()>& change);
  void ApplyLayout();   // widths, heights, fixed parts' sizes
  void CellChanged(int row, int col);
  // Redraws one cell (its text or its mark as the current cell).
  void RedrawCell(int row, int col);
  // Makes (row, col) the current cell by keyboard: marked and in view.
  void MoveCurrentTo(int row, int col);
  // Scrolling rows a page of the body holds.
  int RowsPerPage() const;
  void ConnectScrolling();
  // Widths a following grid needs for its texts, heights of its multi-line fixed rows.
  void FitToText();
  int TextCellWidth(int row, int col) const;
  int TextColumnWidth(int col) const;
  // A column's width before any spare room is shared out.
  int NaturalColWidthPixels(int col) const;
  // Shares the body's spare width among the scrolling columns (see SetColumnsFillWidth).
  void ShareSpareWidth();
  int WholeWidthPixels() const;
  bool AllRowsInView() const;  // the rows asked for are all the grid's rows
  int HeightForRows(int rows) const;

  GridCells cells_;
  int row_ = 0;
  int col_ = 0;
  std::unique_ptr<Region> regions_[4];  // corner, top, left, body
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  bool follow_text_ = false;
  bool all_columns_in_view_ = false;
  bool prefer_all_columns_in_view_ = false;
  bool fill_width_ = false;
  int rows_in_view_ = 0;
  std::vector<int> fitted_width_;    // pixels a column's texts need; 0 = none
  std::vector<int> fitted_height_;   // pixels a fixed row's wrapped captions need; 0 = none
  std::vector<int> spare_width_;     // pixels of spare room a column is given; 0 = none
};

}  // namespace kov
