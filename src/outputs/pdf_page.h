#pragma once
// The printable page of a course-day: quorvel_daxi_wp/<YYYYMMDD>_<course
// word>_pdf.txt, one HTML page in UTF-8 (as its head declares) with CR LF that
// holds every race of the day one below the other. The day's first race in a
// run writes the page head; every race with a first pick adds its block (the
// race links, heading, picks and race card); appending race 12 closes the page.
#include <string>

#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/race_writer_table.h"

namespace kov {

// Adds `race` to its day's page. Each call's lines are formed in
// memory and written with one open. Throws std::runtime_error naming the file
// when it cannot be written; the file then keeps what it had.
void WritePdfPage(const RaceInHand& race, PredictionState& state);
// The same as work ahead and its rest (RaceWriterAhead): the race's parts of
// the page are formed ahead.
RaceWriterRest PdfPageAhead(const RaceInHand& race, const PredictionState& state);

// The page's name in the application folder ("quorvel_daxi_wp/20260106_nakayama_pdf.txt").
std::string PdfPageName(const RaceInHand& race, const PredictionState& state);

}  // namespace kov
