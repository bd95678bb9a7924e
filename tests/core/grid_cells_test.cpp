// The grid content table that core code fills headless.
#include <gtest/gtest.h>

#include "presentation/grid_cells.h"

namespace kov {
namespace {

TEST(GridCellsTest, PaletteNumbersGiveTheStandardColours) {
  struct Case { int colour; uint32_t rgb; };
  for (Case c : {Case{0, 0x000000}, {1, 0x000080}, {7, 0xC0C0C0}, {8, 0x808080}, {9, 0x0000FF}, {10, 0x00FF00},
                 {11, 0x00FFFF}, {12, 0xFF0000}, {13, 0xFF00FF}, {14, 0xFFFF00}, {15, 0xFFFFFF}, {16, 0x000000}})
    EXPECT_EQ(PaletteRgb(c.colour), c.rgb) << c.colour;
}

TEST(GridCellsTest, ResizingKeepsTheCellsThatRemain) {
  GridCells cells(2, 6, 1, 1);
  cells.SetText(1, 5, "x");
  cells.SetBackColour(1, 5, 12);
  cells.SetColWidth(5, 1200);
  cells.SetRows(4);
  EXPECT_EQ(cells.Text(1, 5), "x");
  EXPECT_EQ(cells.BackColour(1, 5), 12);
  EXPECT_EQ(cells.Text(3, 5), "");
  EXPECT_EQ(cells.BackColour(3, 5), kDefaultColour);
  cells.SetCols(7);
  EXPECT_EQ(cells.Text(1, 5), "x");
  EXPECT_EQ(cells.ColWidth(5), 1200);
  EXPECT_EQ(cells.ColWidth(6), kDefaultSize);
  cells.SetRows(1);
  EXPECT_EQ(cells.Rows(), 1);
  cells.SetRows(2);
  EXPECT_EQ(cells.Text(1, 5), "");  // a row that went is gone
}

TEST(GridCellsTest, OutsideCellsAndFixedCountsStayWithinTheGrid) {
  GridCells cells(1, 4, 0, 0);
  cells.SetText(1, 0, "lost");
  cells.SetText(0, 4, "lost");
  cells.SetBackColour(-1, 0, 9);
  EXPECT_EQ(cells.Text(1, 0), "");
  EXPECT_EQ(cells.BackColour(-1, 0), kDefaultColour);
  cells.SetFixedRows(3);
  EXPECT_EQ(cells.FixedRows(), 1);  // held to the single row
  cells.SetRows(5);
  cells.SetFixedRows(3);
  EXPECT_EQ(cells.FixedRows(), kMaxFixedRows);
  cells.SetFixedCols(2);
  EXPECT_EQ(cells.FixedCols(), kMaxFixedCols);
  cells.SetRows(0);
  EXPECT_EQ(cells.FixedRows(), 0);
  cells.SetBackColour(0, 0, 20);
  GridCells other(3, 3, 1, 1);
  other.SetBackColour(1, 1, 20);
  EXPECT_EQ(other.BackColour(1, 1), kDefaultColour);
}

}  // namespace
}  // namespace kov
