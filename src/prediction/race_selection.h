#pragma once
// The race display: what selecting a race in the prediction window's race
// list shows. Everything is built here, headless, into a RaceDisplay; the
// window only shows it.
//
// A selection, in order: the description in Text1 (light green), the payout
// grid framed and emptied, RACETHISWEEKN.dat rewritten with the keys of the
// week's races that are still entries, then the payouts and bet grids, then
// the two race-detail grids. While some race of the week is still an entry the
// payouts come from the real-time file HRRIALTIME.dat (a record of the race
// turns Text1 light yellow), once the results are in from HRTHISWEEKN.dat;
// when a file holds several records of the race the last one is shown. The
// bet grids are always redrawn, with hits only from the race's own payout
// record. Every record, sort, odds and runner file is only read.
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/grid_cells.h"
#include "prediction/prediction_state.h"
#include "prediction/race_display_bet_grids.h"
#include "prediction/race_display_detail.h"
#include "prediction/race_display_payouts.h"
#include "prediction/race_display_week.h"

namespace kov {

inline constexpr int kText1Selected = 10;    // light green
inline constexpr int kText1RealTimePay = 14;  // light yellow

struct RaceDisplay {
  std::string text1;  // UTF-8
  int text1_colour = kDefaultColour;
  GridCells haito = HaitoGridDesign();
  BetGrids bets = BetGridsDesign();
  DetailGrids details;
  // The registered-runner count of the race's entry or payout record found last.
  int32_t grid_entry_count = 0;
  // What could not be read or written, for the operator (UTF-8); the rest of
  // the race is still shown.
  std::vector<std::string> notes;
  // The week's race and payout records, kept from one selection to the next.
  RaceDisplayWeek week;
};

// Shows the race of list item `item_text` (UTF-8, ending with the race's
// 12-character key) at list position `position` (from 1).
void SelectRace(RaceDisplay& display, PredictionState& state, const std::string& item_text, int position);

// The description Text1 shows for that race: the item, then the race's details
// from state.RaceSyosai (UTF-8).
std::string RaceDescription(const PredictionState& state, const std::string& item_text, int position);

}  // namespace kov
