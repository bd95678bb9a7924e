#pragma once
// What the past-record window KakoSeiseki shows of the day clicked in its
// list, built headless: the hit table (的中状況), the hit and return rates with
// their note (的中率・回収率), the twelve race tabs (レース詳細) and the second
// scheme's hit and rate tables (単複的中状況), all read from the day's files in
// TEKICHU. The window only shows it.
//
// A click overwrites the cells it shows and leaves the rest as the previous
// click left them, so the view lives as long as the window and each click
// updates it: every cell that a day could fill is written again, past the end
// of a shorter file too, so nothing of an earlier day stays.
#include <array>
#include <string>
#include <string_view>

#include "presentation/grid_cells.h"

namespace kov {

inline constexpr int kRaceTabs = 12;

// The note of the rate tab: 338 characters.
extern const char* const kRateNote;

struct PastDayView {
  GridCells KakoSeiFG;    // hit table: 50 x 8
  GridCells TekiKaiFG;    // hit and return rates: 9 x 7
  std::string Text1;      // the note under the rates
  GridCells TanFukuFG;    // second scheme's hits: 38 x 12
  GridCells TFTekiKaiFG;  // second scheme's rates: 7 x 12
  std::array<std::string, kRaceTabs> Text2;  // race headers
  std::array<GridCells, kRaceTabs> RACEFG;   // runners: 19 x 14
  std::array<GridCells, kRaceTabs> TKFG;     // hits: 8 x 4
};

// The grids as the window is designed, before any click: sizes and fixed
// parts, no text.
PastDayView PastDayViewDesign();

// Fills the view for the List1 item `item` (UTF-8; its last 14 characters are
// the DayKey, its first 20 the day text of the race headers) from the day's
// files under AppFolder. Reads only; a missing file shows as empty cells.
void ShowPastDay(PastDayView& view, std::string_view item);

}  // namespace kov
