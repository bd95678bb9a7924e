#include "presentation/grid_cells.h"

#include <algorithm>
#include <array>

namespace kov {

uint32_t PaletteRgb(int colour) {
  static constexpr std::array<uint32_t, 16> kPalette = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
  };
  return colour >= 0 && colour < 16 ? kPalette[colour] : 0x000000;
}

GridCells::GridCells(int rows, int cols, int fixed_rows, int fixed_cols) {
  SetCols(cols);
  SetRows(rows);
  SetFixedRows(fixed_rows);
  SetFixedCols(fixed_cols);
}

void GridCells::SetRows(int rows) {
  rows_ = std::max(rows, 0);
  cells_.resize(static_cast<std::size_t>(rows_) * cols_);
  row_heights_.resize(rows_, kDefaultSize);
  fixed_rows_ = std::min(fixed_rows_, rows_);
}

void GridCells::SetCols(int cols) {
  cols = std::max(cols, 0);
  if (cols != cols_) {
    std::vector<Cell> cells(static_cast<std::size_t>(rows_) * cols);
    const int kept = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < kept; ++c)
        cells[static_cast<std::size_t>(r) * cols + c] = std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
    cells_ = std::move(cells);
    cols_ = cols;
  }
  col_widths_.resize(cols_, kDefaultSize);
  col_alignments_.resize(cols_, CellAlignment::General);
  fixed_cols_ = std::min(fixed_cols_, cols_);
}

void GridCells::SetFixedRows(int fixed_rows) { fixed_rows_ = std::clamp(fixed_rows, 0, std::min(kMaxFixedRows, rows_)); }

void GridCells::SetFixedCols(int fixed_cols) { fixed_cols_ = std::clamp(fixed_cols, 0, std::min(kMaxFixedCols, cols_)); }

const GridCells::Cell* GridCells::At(int row, int col) const {
  return Contains(row, col) ? &cells_[static_cast<std::size_t>(row) * cols_ + col] : nullptr;
}

GridCells::Cell* GridCells::At(int row, int col) {
  return Contains(row, col) ? &cells_[static_cast<std::size_t>(row) * cols_ + col] : nullptr;
}

const std::string& GridCells::Text(int row, int col) const {
  static const std::string kEmpty;
  const Cell* cell = At(row, col);
  return cell ? cell->text : kEmpty;
}

void GridCells::SetText(int row, int col, std::string text) {
  if (Cell* cell = At(row, col)) cell->text = std::move(text);
}

int GridCells::BackColour(int row, int col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->back : kDefaultColour;
}

void GridCells::SetBackColour(int row, int col, int colour) {
  if (Cell* cell = At(row, col)) cell->back = static_cast<int8_t>(colour >= 0 && colour < 16 ? colour : kDefaultColour);
}

int GridCells::ForeColour(int row, int col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->fore : kDefaultColour;
}

void GridCells::SetForeColour(int row, int col, int colour) {
  if (Cell* cell = At(row, col)) cell->fore = static_cast<int8_t>(colour >= 0 && colour < 16 ? colour : kDefaultColour);
}

int GridCells::ColWidth(int col) const { return col >= 0 && col < cols_ ? col_widths_[col] : kDefaultSize; }

void GridCells::SetColWidth(int col, int twips) {
  if (col >= 0 && col < cols_) col_widths_[col] = twips < 0 ? kDefaultSize : twips;
}

int GridCells::RowHeight(int row) const { return row >= 0 && row < rows_ ? row_heights_[row] : kDefaultSize; }

void GridCells::SetRowHeight(int row, int twips) {
  if (row >= 0 && row < rows_) row_heights_[row] = twips < 0 ? kDefaultSize : twips;
}

CellAlignment GridCells::ColAlignment(int col) const {
  return col >= 0 && col < cols_ ? col_alignments_[col] : CellAlignment::General;
}

void GridCells::SetColAlignment(int col, CellAlignment alignment) {
  if (col >= 0 && col < cols_) col_alignments_[col] = alignment;
}

}  // namespace kov
