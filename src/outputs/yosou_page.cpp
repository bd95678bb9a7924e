#include "outputs/yosou_page.h"

#include <array>
#include <exception>

#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "common/text/cp932.h"
#include "outputs/page_strings.h"
#include "outputs/page_text.h"
#include "outputs/race_page_names.h"
#include "outputs/race_page_parts.h"
#include "outputs/site_settings.h"

namespace kov {
namespace {

struct SubNavEntry {
  std::string_view file, text;
};
constexpr std::array<SubNavEntry, 4> kSubNavigation{{{"charge.html", "競馬予想(有料版)"},
                                                     {"free.html", "競馬予想(一部無料版)"},
                                                     {"database.html", "競馬予想(過去分)"},
                                                     {"hitlist.html", "的中情報"}}};

std::string PageName(const PageStrings& p) {
  return "quorvel_daxi_yosou/" + RacePageStem(p, DecodeCp932(p.PageRaceNo)) + ".txt";
}

void AddHead(PageText& t, const PageStrings& p) {
  t.Line("<!DOCTYPE html>").EmptyLine();
  t.Line("<html>");
  t.Line("<head>");
  t.Line("<meta charset=\"UTF-8\">");
  t.Line("<meta name=\"Keywords\" content=\"無料競馬予想,無料予想,競馬,競馬予想\">");
  t.Line("<meta name=\"Description\" "
         "content=\"毎週開催されるJRA競馬1R～3Rまでの競馬予想を無料で公開！稀に全レースを公開することも！？\">");
  t.Lit("<title>無料競馬予想｜").Value(p.CourseName).Lit("｜").Value(p.KaijiText).Lit("回").Value(p.CourseName)
      .Value(p.NichijiText).Lit("日｜").Value(p.PageRaceNo).Lit("R</title>").End();
  t.Line("<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/common.css\">");
  t.Line("<link rel=\"shortcut icon\" href=\"../images/favicon.png\">");
  t.Line("</head>");
  t.Line("<body>").EmptyLine();
}

void AddSubNavigation(PageText& t) {
  t.Lit("<div id=\"subnav\"><a href=\"").Lit(site::kSiteUrl)
      .Lit("/expectation\"><img src=\"../images/links_expectation.png\" width=\"200\" height=\"50\" alt=\"競馬予想\">")
      .End();
  t.Line("<div id=\"subnavTitle\"></div>");
  t.Line("    <ul>");
  for (const SubNavEntry& e : kSubNavigation)
    t.Lit("        <li><a href=\"").Lit(site::kSiteUrl).Lit("/expectation/").Lit(e.file).Lit("\">").Lit(e.text)
        .Lit("</a></li>").End();
  t.Line("    </ul>");
  t.Line("</div><!--// subnav-->").EmptyLine();
}

// One block of the display-ad service's script; the side block is indented by four.
void AddAdBlock(PageText& t, std::string_view id, std::string_view indent, std::string_view type,
                std::string_view size_comment, std::string_view slot, int width, int height) {
  auto line = [&](std::string_view text) { t.Lit(indent).Lit(text).End(); };
  t.Lit("<div id=\"").Lit(id).Lit("\">").End();
  t.Lit(indent).Lit("<script type=\"").Lit(type).Lit("\"><!--").End();
  t.Lit(indent).Lit("google_ad_client = \"").Lit(site::kAdClient).Lit("\";").End();
  line(size_comment);
  t.Lit(indent).Lit("google_ad_slot = \"").Lit(slot).Lit("\";").End();
  t.Lit(indent).Lit("google_ad_width = ").Lit(std::to_string(width)).Lit(";").End();
  t.Lit(indent).Lit("google_ad_height = ").Lit(std::to_string(height)).Lit(";").End();
  line("//-->");
  line("</script>");
  line("<script type=\"text/javascript\"");
  t.Lit(indent).Lit("src=\"").Lit(site::kAdLoaderUrl).Lit("\">").End();
  line("</script>");
  t.Lit("</div><!--// ").Lit(id).Lit("-->").End();
}

void AddAnalytics(PageText& t) {
  t.Line("<!-- Google Analytics code -->");
  t.Line("<script type=\"text/javascript\">");
  t.Lit("var gaJsHost = ((\"https:\" == document.location.protocol) ? \"").Lit(site::kAnalyticsSecureHost)
      .Lit("\" : \"").Lit(site::kAnalyticsPlainHost).Lit("\");").End();
  t.Line("document.write(unescape(\"%3Cscript src='\" + gaJsHost + \"ga.js' type='text/javascript'%3E%3C/script%3E\"));");
  t.Line("</script>");
  t.Line("<script type=\"text/javascript\">");
  t.Line("try {");
  t.Lit("var pageTracker = _gat._getTracker(\"").Lit(site::kAnalyticsAccount).Lit("\");").End();
  t.Line("pageTracker._trackPageview();");
  t.Line("} catch(err) {}</script>");
  t.Line("<!-- Google Analytics code -->").EmptyLine();
}

}  // namespace

std::string YosouPageName(const RaceInHand& race, const PredictionState& state) {
  return PageName(DerivePageStrings(race, state));
}

RaceWriterRest YosouPageAhead(const RaceInHand& race, const PredictionState& s) {
  const PageStrings p = DerivePageStrings(race, s);
  // A page that cannot be formed fails only in the race's turn, and not when
  // the same race was written right before: the writer then forms nothing.
  std::string name, bytes;
  std::exception_ptr failure;
  try {
    PageText t(PageEncoding::kUtf8);
    AddHead(t, p);
    AddPageHeader(t, p, "fS11 bggray");
    AddRaceLinks(t, p);
    AddRaceSection(t, s, p);
    AddRaceLinks(t, p);
    AddMainColumnEnd(t);
    AddSubNavigation(t);
    // "Text/javascript" with its capital T is the side block's own.
    AddAdBlock(t, "submenu_ad1", "    ", "Text/javascript", "/* 160x600, 作成済み 09/12/11 */", site::kSideAdSlot,
               160, 600);
    AddAdBlock(t, "mainad", "", "text/javascript", "/* 728x90, 作成済み 09/12/20 */", site::kMainAdSlot, 728, 90);
    t.EmptyLine();
    AddFooter(t);
    AddAnalytics(t);
    AddDocumentEnd(t);
    bytes = t.Bytes();
    name = PageName(p);
  } catch (...) {
    failure = std::current_exception();
  }
  return [race_key = race.key.Text(), name = std::move(name), bytes = std::move(bytes),
          failure](PredictionState& state) mutable {
    if (race_key == state.YosouPageKey) return;
    if (failure) std::rethrow_exception(failure);
    ReplaceWhole(AppFile(name), std::move(bytes));
    state.YosouPageKey = race_key;
  };
}

void WriteYosouPage(const RaceInHand& race, PredictionState& s) { YosouPageAhead(race, s)(s); }

}  // namespace kov
