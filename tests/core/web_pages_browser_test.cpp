// The web pages as a browser reads them: Debian's Chromium, headless and cut
// off from the network, loads a generated race page and prints a generated day
// page to PDF, from which pdftotext takes the text back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "outputs/pdf_page.h"
#include "outputs/yosou_page.h"
#include "test_folder.h"
#include "web_race.h"

namespace kov {
namespace {

using namespace testing;
namespace fs = std::filesystem;

bool HasProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a command through the shell and returns what it wrote to its output.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

class InBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasProgram("chromium")) GTEST_SKIP() << "chromium is not installed (bash scripts/install-deps.sh adds it)";
    for (const char* d : {"quorvel_daxi_yosou", "quorvel_daxi_wp"}) fs::create_directories(folder_ / d);
  }
  // Chromium on a fresh profile, without sandbox (the tests may run as root),
  // GPU or any network: every host name fails to resolve. Its home is the
  // test's folder too, where it leaves its crash-report and settings folders.
  std::string Chromium(const std::string& args) const {
    const std::string home = folder_.path().string();
    return "HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/.config' XDG_CACHE_HOME='" + home +
           "/.cache' timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
           "--disable-background-networking --disable-component-update --disable-sync "
           "--host-resolver-rules='MAP * ~NOTFOUND' --user-data-dir='" +
           (folder_ / "chromium-profile").string() + "' " + args + " 2>/dev/null";
  }
  // The site publishes a page as .html: a copy under that name for the browser.
  fs::path AsHtml(const std::string& relative, const char* name) const {
    const fs::path html = folder_ / name;
    fs::copy_file(folder_ / relative, html, fs::copy_options::overwrite_existing);
    return html;
  }
  TempAppFolder folder_;
};

TEST_F(InBrowser, RacePageDomHasTitleLinksAndRaceCard) {
  PredictionState s = MakeWebRace("01");
  WriteYosouPage(WebRace("01"), s);
  const fs::path page = AsHtml(YosouPageName(WebRace("01"), s), "race.html");
  const std::string dom = Output(Chromium("--dump-dom 'file://" + page.string() + "'"));
  ASSERT_NE(dom.find("</html>"), std::string::npos) << "chromium gave no DOM";
  EXPECT_NE(dom.find("<title>無料競馬予想｜中山｜1回中山2日｜1R</title>"), std::string::npos);
  EXPECT_EQ(Count(dom, "<td class=\"bgnabygreen\"><a "), 2u);
  EXPECT_EQ(Count(dom, "<td class=\"bgnabyblue\"><a "), 22u);
  const std::size_t card = dom.find("<table class=\"raceDetail\">");
  ASSERT_NE(card, std::string::npos);
  const std::string table = dom.substr(card, dom.find("</table>", card) - card);
  EXPECT_EQ(Count(table, "<tr>"), 1u + 16);
  // The unclosed white-font tags stay inside their cells.
  EXPECT_NE(table.find("<td class=\"bgblack2\"><font color=\"#ffffff\"><b>2</b></font></td>"), std::string::npos);
}

TEST_F(InBrowser, DayPagePrintsWithItsJapaneseTexts) {
  PredictionState s;
  for (int r = 1; r <= 12; ++r) {
    PredictionState next = MakeWebRace(Two(r), r);
    next.CreatedDayFiles = s.CreatedDayFiles;
    s = next;
    WritePdfPage(WebRace(Two(r)), s);
  }
  const fs::path page = AsHtml(PdfPageName(WebRace("12"), s), "day.html");
  const fs::path pdf = folder_ / "day.pdf";
  Output(Chromium("--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "' 'file://" + page.string() + "'"));
  ASSERT_TRUE(fs::exists(pdf)) << "chromium printed no PDF";
  if (!HasProgram("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
  const std::string text = Output("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
  EXPECT_NE(text.find("無料競馬予想"), std::string::npos);
  EXPECT_EQ(Count(text, "予想・買い目"), 12u);
  EXPECT_NE(text.find("サトノダイヤモンド"), std::string::npos);
}

}  // namespace
}  // namespace kov
