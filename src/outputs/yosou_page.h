#pragma once
// The free prediction page of one race for the web site:
// quorvel_daxi_yosou/<YYYYMMDD>_<course word>_r<N>.txt, a complete HTML page
// in UTF-8 (as its head declares) with CR LF line ends. The site publishes it
// as .html, the name its race links use.
#include <string>

#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/race_writer_table.h"

namespace kov {

// Writes the page of `race`, replacing the file whole; the same race
// again right after (the same YosouPageKey) writes nothing. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteYosouPage(const RaceInHand& race, PredictionState& state);
// The same as work ahead and its rest (RaceWriterAhead): the page is formed ahead.
RaceWriterRest YosouPageAhead(const RaceInHand& race, const PredictionState& state);

// The page's name in the application folder ("quorvel_daxi_yosou/20260106_nakayama_r1.txt").
std::string YosouPageName(const RaceInHand& race, const PredictionState& state);

}  // namespace kov
