#pragma once
// The content of one grid window control, kept apart from the window so that
// core code can build a grid headless (and tests can read it) and the window
// only shows it.
//
// A grid is `Rows()` by `Cols()` cells, numbered from 0. The first
// `FixedRows()` rows (0..2) and the first `FixedCols()` columns (0..1) are the
// fixed ones: they stay in place while the rest scrolls and are drawn as
// headers. Every cell, fixed or not, has a text (UTF-8), a background colour
// and a text colour; colours are numbers of the standard 16-colour palette
// (`PaletteRgb`), or kDefaultColour for the grid's own colours (grey on fixed
// cells, white on the others). Column widths and row heights are in twips
// (1/1440 inch), kDefaultSize meaning the grid's default.
//
// Changing the number of rows or columns keeps the texts and colours of the
// cells that remain; new cells are empty.
//
//   GridCells cells(2, 6, 1, 1);
//   cells.SetRows(n + 1);
//   cells.SetText(0, 0, "コード番号");
//   cells.SetBackColour(0, 1, 12);  // light red
//   cells.SetColWidth(0, 1200);
#include <cstdint>
#include <string>
#include <vector>

namespace kov {

inline constexpr int kDefaultColour = -1;
inline constexpr int kDefaultSize = -1;
inline constexpr int kMaxFixedRows = 2;
inline constexpr int kMaxFixedCols = 1;

// 0xRRGGBB of colour number 0..15 of the standard 16-colour palette
// (0 black, 1 blue, ... 9 light blue, 10 light green, 12 light red, 15 white).
// Numbers outside 0..15 give black.
uint32_t PaletteRgb(int colour);

// How the texts of a column stand in their cells. General puts numbers to the
// right and other texts to the left.
enum class CellAlignment { General, Left, Centre, Right };

class GridCells {
 public:
  // Fixed counts are held to what the grid supports and to the size.
  GridCells(int rows = 2, int cols = 2, int fixed_rows = 1, int fixed_cols = 1);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int FixedRows() const { return fixed_rows_; }
  int FixedCols() const { return fixed_cols_; }
  // Negative counts read as 0; the fixed counts shrink with the grid.
  void SetRows(int rows);
  void SetCols(int cols);
  void SetFixedRows(int fixed_rows);
  void SetFixedCols(int fixed_cols);

  // Cells outside the grid read as empty/default and ignore writes.
  bool Contains(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
  const std::string& Text(int row, int col) const;
  void SetText(int row, int col, std::string text);
  int BackColour(int row, int col) const;
  void SetBackColour(int row, int col, int colour);
  int ForeColour(int row, int col) const;
  void SetForeColour(int row, int col, int colour);

  int ColWidth(int col) const;  // twips
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;  // twips
  void SetRowHeight(int row, int twips);
  CellAlignment ColAlignment(int col) const;
  void SetColAlignment(int col, CellAlignment alignment);

  // Long texts break into lines within their cell (the row keeps its height).
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on) { word_wrap_ = on; }

 private:
  struct Cell {
    std::string text;
    int8_t back = kDefaultColour;
    int8_t fore = kDefaultColour;
  };
  const Cell* At(int row, int col) const;
  Cell* At(int row, int col);

  int rows_ = 0;
  int cols_ = 0;
  int fixed_rows_ = 0;
  int fixed_cols_ = 0;
  bool word_wrap_ = false;
  std::vector<Cell> cells_;  // row after row, one allocation for the whole grid
  std::vector<int> col_widths_;
  std::vector<int> row_heights_;
  std::vector<CellAlignment> col_alignments_;
};

}  // namespace kov
