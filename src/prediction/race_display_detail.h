#pragma once
// The two race-detail grids of the race display, one row per horse number:
// RACEDETAILGrid1 (finishing position, predicted rank, popularity, odds, name,
// grades, actual and predicted times, the model weights of jockey, sire,
// trainer and dam-sire) and RACEDETAILGrid2 (estimated speed and time, this
// race's residual, the mean residual and the residual of every earlier run).
// Texts are UTF-8; colours palette numbers.
//
// A cell whose value cannot be formed (no extended record behind it, a speed of
// 0, a blank field, no predicted rank) stays empty and the rest is drawn; a
// field of NUL bytes shows as empty text.
#include <string>
#include <string_view>

#include "presentation/grid_cells.h"
#include "presentation/step_notes.h"
#include "prediction/prediction_state.h"

namespace kov {

inline constexpr int kDetailRows = 19;       // row j = horse number j, 1..18
inline constexpr int kDetailGrid1Cols = 25;
inline constexpr int kDetailGrid2Cols = 80;
inline constexpr int kResidualSlots = 65;    // 前0残差 .. 前64残差
// The horse-name cell of each grid: its text ends with the name of the
// horse's extended file, which the past-runs viewer opens.
inline constexpr int kDetailGrid1NameCol = 6;
inline constexpr int kDetailGrid2NameCol = 5;

// The two grids as designed: sizes, one fixed row and column, the name and
// grade columns wide enough for their texts.
struct DetailGrids {
  DetailGrids();
  GridCells grid1;
  GridCells grid2;
};

// What the race-detail steps could not read, for a note to the operator
// (UTF-8; empty when everything was there).
struct DetailReport {
  bool sort_file_missing = false;
  bool runner_file_missing = false;
  StepNotes notes;  // a failure: the runner file could not be read
};

// The race-detail steps for race `race_key`: the predicted ranks from
// KAIME/<key>SORT.dat into state.YosoJuni (ranks of horse numbers 1 to 18
// cleared first, each line's rank put at the horse number the line names), then
// both grids framed and the runner file RACE/<key>.dat shown row by row. Both
// files are only read. Overwrites state.Tousu, YosoJuni and Shinraido.
DetailReport ShowRaceDetail(DetailGrids& grids, PredictionState& state, std::string_view race_key);

// Cell texts that the steps build, for the tests.
// "1.34.50" from SohaTime "1345"; empty for a blank field.
std::string ActualTimeText(std::string_view soha_time);
// The estimated last-3F time from the predicted last-3F speed, hundredths
// shown: 57.6 km/h -> "37.50"; empty for a speed of 0 or below, one that is
// not finite, and one so small that its time has 16 digits or more.
std::string EstimatedLast3FText(float speed);

}  // namespace kov
