#pragma once
// The four bet grids of the race display: 馬連 (UMARENGrid1), 馬単
// (UMATANGrid2), 3連複 (SANRENGrid3) and 3連単 (SANTANGrid4). Each lists the
// race's points in the order of the prediction's score as its point file in
// KAIME holds them, with the real odds of the race's odds tables (馬単 in both
// orders, 3連単 in all six orders of the trio), the tier labels and the
// recommendation text in column 0, and, when the payout record is the race's
// own, the paid points coloured. Texts are UTF-8; colours palette numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/grid_cells.h"
#include "acquisition/odds_tables.h"
#include "records/jv_fields.h"
#include "prediction/kaime_files.h"

namespace kov {

struct BetGrids {
  GridCells umaren;  // UMARENGrid1: 154 x 3
  GridCells umatan;  // UMATANGrid2: 517 x 4
  GridCells sanren;  // SANRENGrid3: 817 x 3
  GridCells santan;  // SANTANGrid4: 817 x 8
};

// The grids as designed: sizes, one fixed row and column, no text.
BetGrids BetGridsDesign();

// Rows of points a grid shows: every pair or trio of 18 horses.
inline constexpr int kPairPointRows = 153;
inline constexpr int kTrioPointRows = 816;

// Hit colours.
inline constexpr int kWideHitColour = 14;      // light yellow
inline constexpr int kFirstOrderHitColour = 10;  // light green
inline constexpr int kOtherOrderHitColour = 13;  // light magenta
inline constexpr int kClearedColour = 15;        // bright white

// The point codes of a point file (its third cells, in file order), at most
// `capacity` of them; nothing when the file is missing.
std::vector<std::string> ReadPointCodes(std::string_view race_key, PointSortKind kind, int capacity);

// The values of an odds table in file order; a value that is missing (the
// file is missing or ends early) or no number is empty.
std::vector<std::optional<float>> ReadOddsTable(std::string_view race_key, OddsBetType type);

// ShowKaimeGrids: redraws all four grids of the race from its point and odds
// files. `payout` colours hits only when its race is `race_key`; pass nothing
// when no payout record of the race is known, so no earlier race's hits show.
// Each grid reads its point file up to its capacity, whatever the runner count.
void ShowKaimeGrids(BetGrids& grids, std::string_view race_key, const HrFields* payout);

}  // namespace kov
