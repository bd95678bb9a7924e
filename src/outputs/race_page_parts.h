#pragma once
// The pieces that the per-race HTML page and the printable day page share,
// line for line: the site header down to the course tabs, the twelve race
// links, the race's section (heading, picks, race card), and the closing lines.
// The WordPress text shares the 本線 picks.
#include <string_view>

#include "outputs/page_strings.h"
#include "outputs/page_text.h"
#include "prediction/prediction_state.h"

namespace kov {

// From <div id="wraptop"> to the course tabs (the page's title heading, logo,
// navigation, breadcrumb, race date). The first navigation link's class is
// the only difference between the two pages.
void AddPageHeader(PageText& text, const PageStrings& page, std::string_view first_nav_class);

// The table of links to races 1 to 12 of the course-day, the race's own green.
void AddRaceLinks(PageText& text, const PageStrings& page);

// The race heading (number, track, distance, post time), the picks table and
// the race card in horse-number order.
void AddRaceSection(PageText& text, const PredictionState& state, const PageStrings& page);

// The six 本線 pairs ("5-12") or the seven 本線 trios ("1-2-3") joined by
// `separator`; a pick the race does not have keeps its hyphens ("-", "--").
void AddHonsenPairs(PageText& text, const PageStrings& page, std::string_view separator);
void AddHonsenTrios(PageText& text, const PageStrings& page, std::string_view separator);

// The end of the main column.
void AddMainColumnEnd(PageText& text);
// The container's end and the footer with its links and rights notice.
void AddFooter(PageText& text);
// </body></html>.
void AddDocumentEnd(PageText& text);

}  // namespace kov
