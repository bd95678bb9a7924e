#include "outputs/race_page_parts.h"

#include <array>
#include <string>

#include "outputs/race_page_names.h"
#include "outputs/site_settings.h"

namespace kov {
namespace {

struct NavEntry {
  std::string_view path, word;
};

// The site's navigation; every link after the first has class "fS11", the bet guide "fS10".
constexpr std::array<NavEntry, 9> kNavigation{{{"/expectation", "競馬予想"},
                                               {"/game", "競馬ゲーム"},
                                               {"/bet", "馬券の買い方"},
                                               {"/horse_race", "競馬"},
                                               {"/daxi", "競馬理論"},
                                               {"/horse", "競走馬"},
                                               {"/jockey", "騎手"},
                                               {"/track", "競馬場"},
                                               {"/state", "馬場状態"}}};

// The course tabs are fixed, whatever the race's course.
constexpr std::array<std::string_view, 3> kTabWords{"nakayama", "hanshin", "chukyo"};

template <std::size_t N>
void AddPicks(PageText& text, const std::array<std::string, N>& numbers, int horses, int picks,
              std::string_view separator) {
  for (int pick = 0; pick < picks; ++pick) {
    if (pick > 0) text.Lit(separator);
    for (int h = 0; h < horses; ++h) {
      if (h > 0) text.Lit("-");
      text.Value(numbers[static_cast<std::size_t>(pick * horses + h + 1)]);
    }
  }
}

// The addresses of races 1 to 12 of the page's course-day, kept for the next
// page of the same course-day (its races come one after another): a page
// links them once or twice, the printable page once per race.
const std::array<std::string, kRaceLinkCount + 1>& RaceAddresses(const PageStrings& p) {
  thread_local std::string day;
  thread_local std::array<std::string, kRaceLinkCount + 1> addresses;
  // Everything the stem takes from the page, apart from the race number.
  std::string key = p.Year;
  key.append(1, '\0').append(p.MonthDay).append(1, '\0').append(p.CourseWord);
  if (key != day) {
    for (int k = 1; k <= kRaceLinkCount; ++k) addresses[static_cast<std::size_t>(k)] = RacePageAddress(p, std::to_string(k));
    day = std::move(key);
  }
  return addresses;
}

}  // namespace

void AddPageHeader(PageText& t, const PageStrings& p, std::string_view first_nav_class) {
  t.Line("<div id=\"wraptop\">");
  t.Line(" <div id=\"header_bk\">");
  t.Line("  <div id=\"header\">");
  t.Lit("  <h1>無料競馬予想｜").Value(p.CourseName).Lit("｜").Value(p.KaijiText).Lit("回").Value(p.CourseName)
      .Value(p.NichijiText).Lit("日｜").Value(p.PageRaceNo).Lit("R</h1>").End();
  t.Line("    <div id=\"logo\">");
  t.Line("     <a href=\"/\"><img class=\"bdrad bdweb bdmoz\" src=\"../images/logo.png\" alt=\"競馬ヴォルカ\" "
         "width=\"316\" height=\"100\"></a>");
  t.Line("    </div><!--// logo-->");
  t.Line("     <div id=\"globalnavi\">");
  t.Line("         <ul>");
  for (std::size_t i = 0; i < kNavigation.size(); ++i) {
    const std::string_view nav_class = i == 0 ? first_nav_class : i == 2 ? "fS10" : "fS11";
    t.Lit("         <li><a href=\"").Lit(site::kSiteUrl).Lit(kNavigation[i].path).Lit("\" class=\"").Lit(nav_class)
        .Lit("\" title=\"").Lit(kNavigation[i].word).Lit("\">").Lit(kNavigation[i].word).Lit("</a></li>").End();
  }
  t.Line("         </ul>");
  t.Line("     </div><!--// globalnavi-->");
  t.Line("   </div><!--// header-->");
  t.Line("  </div><!--// header_bk-->").EmptyLine();
  t.Line("  <div id=\"container_bk\" class=\"pb30\">");
  t.Line("   <div id=\"container\">").EmptyLine();
  t.Lit("<div id=\"pan\"><a href=\"/\">ホーム</a>&nbsp;/&nbsp;<a href=\"").Lit(site::kSiteUrl)
      .Lit("/expectation\">競馬予想</a>&nbsp;/&nbsp;").Value(p.CourseName).Lit("</div><!--// pan-->").End().EmptyLine();
  t.Line("<div id=\"maincol\" class=\"clear\">");
  t.Line("<!-- 本文はここから始まっています -->");
  t.Line("<h2 class=\"b f18\"><img src=\"../images/subicon.png\" align=\"left\">無料競馬予想</h2>");
  t.Line("<p class=\"mt10 ml8 lh20\">");
  t.Lit("<b>").Value(p.Year).Lit("年").Value(p.MonthText).Lit("月").Value(p.DayText).Lit("日(").Value(p.WeekdayText)
      .Lit(")</b>").End();
  t.Line("</p>");
  t.Line("<div id=\"yosounavi\">");
  t.Line("     <ul>");
  for (std::size_t i = 0; i < kTabWords.size(); ++i) {
    t.Lit("         <li><a href=\"").Lit(site::kSiteUrl).Lit("/expectation/").Value(p.Year).Value(p.MonthDay).Lit("_")
        .Lit(kTabWords[i]).Lit(".html\" class=\"").Value(p.CourseTab[i].Class).Lit("\">").Value(p.CourseTab[i].Text)
        .Lit("</a></li>").End();
  }
  t.Line("     </ul>");
  t.Line("</div><!--// yosounavi-->").EmptyLine();
}

void AddRaceLinks(PageText& t, const PageStrings& p) {
  t.Line("<table class=\"raceList\">");
  t.Line("    <tr>");
  const auto& addresses = RaceAddresses(p);
  for (int k = 1; k <= kRaceLinkCount; ++k) {
    const std::string number = std::to_string(k);
    t.Lit("        <td class=\"").Value(p.RaceLinkClass[static_cast<std::size_t>(k)]).Lit("\"><a href=\"")
        .Lit(addresses[static_cast<std::size_t>(k)]).Lit("\" title=\"").Lit(number).Lit("R\">").Lit(number).Lit("R</a></td>").End();
  }
  t.Line("    </tr>");
  t.Line("</table>").EmptyLine();
}

void AddHonsenPairs(PageText& t, const PageStrings& p, std::string_view separator) {
  AddPicks(t, p.HonsenPairNumbers, 2, kPairTierSize, separator);
}

void AddHonsenTrios(PageText& t, const PageStrings& p, std::string_view separator) {
  AddPicks(t, p.HonsenTrioNumbers, 3, kTrioTierSize, separator);
}

void AddRaceSection(PageText& t, const PredictionState& s, const PageStrings& p) {
  t.Line("<p class=\"mt5 ml8 lh20\">");
  t.Lit("<b>").Value(p.PageRaceNo).Lit("R<br />").End();
  t.Value(p.RaceSubtitle).Lit("&nbsp;&nbsp;&nbsp;").Value(p.TrackKind).Lit("&nbsp;&nbsp;&nbsp;").Value(p.Distance)
      .Lit("m&nbsp;&nbsp;&nbsp;").Lit("発走&nbsp;").Value(p.PostHour).Lit("：").Value(p.PostMinute)
      .Lit("<br /><br />").End();
  t.Line("<img src=\"../images/arrow.png\" alt=\"arrow\">予想・買い目</b>");
  t.Line("</p>");
  t.Line("<table class=\"yosouList\">");
  t.Line("    <tr>");
  t.Line("        <th bgcolor=\"#DCDCDC\">単勝・複勝</th>");
  t.Line("        <td>出馬表の予想順位を参考にして下さい</td>");
  t.Line("    </tr>");
  t.Line("    <tr>");
  t.Line("        <th bgcolor=\"#DCDCDC\">馬連・馬単</th>");
  t.Lit("        <td>");
  AddHonsenPairs(t, p, "&nbsp;・&nbsp;");
  t.Lit("</td>").End();
  t.Line("    </tr>");
  t.Line("    <tr>");
  t.Line("        <th bgcolor=\"#DCDCDC\">３連複・３連単</th>");
  t.Lit("        <td>");
  AddHonsenTrios(t, p, "&nbsp;・&nbsp;");
  t.Lit("</td>").End();
  t.Line("    </tr>");
  t.Line("</table>");
  t.Line("<p class=\"mt10 ml8 lh20\">");
  t.Line("<img src=\"../images/arrow.png\" alt=\"arrow\"><b>出馬表</b>");
  t.Line("</p>");
  t.Line("<table class=\"raceDetail\">");
  t.Line("<tr>");
  t.Line("    <th>枠</th>");
  t.Line("    <th>馬番</th>");
  t.Line("    <th bgcolor=\"#FFD700\">予想</th>");
  t.Line("    <th>馬名</th>");
  t.Line("    <th>性齢</th>");
  t.Line("    <th>負担重量</th>");
  t.Line("    <th>騎手</th>");
  t.Line("    <th>調教師</th>");
  t.Line("</tr>");
  for (int j = 1; j <= s.Tousu; ++j) {
    const HorseStrings h = DeriveHorseStrings(s, j);
    t.Line("<tr>");
    // The white-font tag is markup of the page, not a value; it stays unclosed.
    t.Lit("   <td class=\"").Value(h.WakuClass).Lit("\">").Lit(h.WakuFontTag).Lit("<b>").Value(h.WakuText)
        .Lit("</b></td>").End();
    t.Lit("   <td>").Value(h.Number).Lit("</td>").End();
    t.Lit("   <td>").Value(h.RankText).Lit("</td>").End();
    t.Lit("   <td>").Value(h.Name).Lit("</td>").End();
    t.Lit("   <td>").Value(h.SexAge).Lit("</td>").End();
    t.Lit("   <td>").Value(h.Weight).Lit("</td>").End();
    t.Lit("   <td>").Value(h.Jockey).Lit("</td>").End();
    t.Lit("   <td>").Value(h.Trainer).Lit("</td>").End();
    t.Line("</tr>");
  }
  t.Line("</table>");
}

void AddMainColumnEnd(PageText& t) { t.Line("<!--// maincol--></div>").EmptyLine(); }

void AddFooter(PageText& t) {
  t.Line("        </div><!--// container-->");
  t.Line("    </div><!--// container_bk-->").EmptyLine();
  t.Line("    <div id=\"footer_bk\">");
  t.Line("        <div id=\"footer\">");
  t.Lit("            <p class=\"").Lit(site::kFooterClass).Lit("\">┃<a href=\"").Lit(site::kSiteUrl)
      .Lit("/info/kiyaku.html\">運営者・規約</a>┃<a href=\"").Lit(site::kSiteUrl)
      .Lit("/info/link.html\">リンク</a>┃<a href=\"").Lit(site::kSiteUrl)
      .Lit("/info/links.html\">相互リンク</a>┃<a href=\"mailto:").Lit(site::kSiteContactAddress)
      .Lit("\">お問い合わせ</a>┃<br />").End();
  t.Lit("            <br />").Lit(site::kRightsNotice).Lit("</p>").End();
  t.Line("        </div><!--// footer-->");
  t.Line("    </div><!--// footer_bk-->").EmptyLine();
  t.Line("</div><!--// wraptop-->").EmptyLine();
}

void AddDocumentEnd(PageText& t) {
  t.Line("</body>");
  t.Line("</html>");
}

}  // namespace kov
