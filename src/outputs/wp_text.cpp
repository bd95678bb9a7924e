#include "outputs/wp_text.h"

#include <exception>

#include "common/files/safe_file_name.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/day_file.h"
#include "outputs/page_strings.h"
#include "outputs/page_text.h"
#include "outputs/pick_search.h"
#include "outputs/race_page_parts.h"

namespace kov {
namespace {

constexpr const char* kFolder = "quorvel_daxi_wp";

std::string FileName(const PageStrings& p) {
  return SafeFileNamePart(DecodeCp932(p.Year + p.MonthDay + "-" + p.CourseWord)) + ".txt";
}

void AddTableStart(PageText& t) {
  t.Line("<!-- wp:table -->");
  t.Line("<figure class=\"wp-block-Table\">");
  t.Line("<table class=\"\">");
  t.Line("<tbody>");
}

void AddTableEnd(PageText& t) {
  t.Line("</tbody>");
  t.Line("</table>");
  t.Line("</figure>");
  t.Line("<!-- /wp:table -->");
}

void AddSection(PageText& t, const PredictionState& s, const PageStrings& p) {
  t.Line("<!-- wp:heading -->");
  t.Lit("<h2><strong>").Value(p.HeadingRaceNo).Lit("R").Lit(" ").Value(p.TrackKind).Lit(" ").Value(p.Distance)
      .Lit("m 発走 ").Value(p.PostHour).Lit("：").Value(p.PostMinute).Lit("</strong></h2>").End();
  t.Line("<!-- /wp:heading -->");
  AddTableStart(t);
  t.Line("<tr><th>単勝・複勝</th><td>出馬表の予想順位を参考にして下さい</td></tr>");
  t.Lit("<tr><th>馬連・馬単</th><td>");
  AddHonsenPairs(t, p, "・");
  t.Lit("</td></tr>").End();
  t.Lit("<tr><th>3連複・3連単</th><td>");
  AddHonsenTrios(t, p, "・");
  t.Lit("</td></tr>").End();
  AddTableEnd(t);
  AddTableStart(t);
  t.Line("<tr><th>枠</th><th>馬番</th><th>予想</th><th>馬名</th><th>性齢</th><th>負担重量</th><th>騎手</th><th>調教師</th></tr>");
  for (int j = 1; j <= s.Tousu; ++j) {
    const HorseStrings h = DeriveHorseStrings(s, j);
    t.Lit("<tr><td><strong>").Value(h.WakuText).Lit("</strong></td><td>").Value(h.Number).Lit("</td><td>")
        .Value(h.RankText).Lit("</td><td>").Value(h.Name).Lit("</td><td>").Value(h.SexAge).Lit("</td><td>")
        .Value(h.Weight).Lit("</td><td>").Value(h.Jockey).Lit("</td><td>").Value(h.Trainer).Lit("</td></tr>").End();
  }
  AddTableEnd(t);
}

}  // namespace

std::string WpTextName(const RaceInHand& race, const PredictionState& state) {
  return std::string(kFolder) + "/" + FileName(DerivePageStrings(race, state));
}

RaceWriterRest WpTextAhead(const RaceInHand& race, const PredictionState& s) {
  const PageStrings p = DerivePageStrings(race, s);
  // The section is formed ahead; a section that cannot be formed is told in
  // the race's turn, after the day's file is begun, where the writer forms it.
  std::string name = FileName(p), section;
  std::exception_ptr failure;
  try {
    PageText t(PageEncoding::kCp932);
    // Only a race with a first pick gets its lines.
    if (!HorsesOfRank(s, 1).empty()) AddSection(t, s, p);
    section = t.Bytes();
  } catch (...) {
    failure = std::current_exception();
  }
  // The day's text is closed only by appending race 12: a race 12 that starts
  // its file leaves it open.
  std::string finish;
  if (Val(p.PageRaceNo) == 12) finish = PageText(PageEncoding::kCp932).Line("Finish").Bytes();
  return [name = std::move(name), section = std::move(section), finish = std::move(finish),
          failure](PredictionState& state) {
    DayFile file(kFolder, "", "", state.CreatedDayFiles);
    const bool is_new = file.BeginNamed(name);
    if (failure) std::rethrow_exception(failure);
    file.AddBytes(section);
    if (!is_new) file.AddBytes(finish);
    file.Commit();
  };
}

void WriteWpText(const RaceInHand& race, PredictionState& s) { WpTextAhead(race, s)(s); }

}  // namespace kov
