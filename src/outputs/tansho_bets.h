#pragma once
// The 単勝 bet list of a race for the outside betting tool: a 100-yen 単勝 bet
// on the horse ranked first and one on the horse ranked second, in the line
// form and under the file-name rule of the bet CSVs
// (TANSHO/<YYMMDD><course name><RR>R.csv, bet code "01").
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

// Replaces the list of `race`; a second call for the race written last writes
// nothing.
void WriteTanshoBets(const RaceInHand& race, PredictionState& state);

}  // namespace kov
