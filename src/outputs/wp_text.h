#pragma once
// The WordPress text of a course-day: quorvel_daxi_wp/<YYYYMMDD>-<course
// word>.txt, block-editor markup in CP932 with CR LF. Per race with a first
// pick, a heading and two tables (the 本線 picks, the race card); the line
// "Finish" once race 12 has been appended.
#include <string>

#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/race_writer_table.h"

namespace kov {

// Adds the section of `race` to its day's text (the day's first race in
// this run creates the file anew). Throws std::runtime_error naming the file
// when it cannot be written; the file then keeps what it had.
void WriteWpText(const RaceInHand& race, PredictionState& state);
// The same as work ahead and its rest (RaceWriterAhead): the race's section is
// formed ahead.
RaceWriterRest WpTextAhead(const RaceInHand& race, const PredictionState& state);

// The day text's name in the application folder ("quorvel_daxi_wp/20260106-nakayama.txt").
std::string WpTextName(const RaceInHand& race, const PredictionState& state);

}  // namespace kov
