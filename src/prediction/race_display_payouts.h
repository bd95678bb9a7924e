#pragma once
// The payout grid HAITOGrid1 of the race display: one row per bet type, one
// slot of three cells (combination, payout in yen, popularity) per payout
// entry of the race's payout record, entries in record order and never
// shifted to close a gap. Texts are UTF-8.
#include <string_view>

#include "presentation/grid_cells.h"
#include "records/jv_fields.h"

namespace kov {

inline constexpr int kHaitoGridRows = 10;
inline constexpr int kHaitoGridCols = 22;

// The grid as designed: 10 x 22, one fixed row and column, no text.
GridCells HaitoGridDesign();

// What every race selection does first: the bet-type labels of column 0, the
// headers of row 0 (slots 1 to 5; the two further ワイド slots stand under no
// header) and every cell of rows 1-8, columns 1-21, emptied.
void FrameHaitoGrid(GridCells& grid);

// ShowHaitoGrid: clears the slots of every row, then shows each entry whose
// test field (the horse number for 単勝 and 複勝, the payout otherwise) reads as
// a number other than 0.
void ShowHaitoGrid(GridCells& grid, const HrFields& hr);

}  // namespace kov
