// The three web outputs of a race: the per-race HTML page against its golden
// text, the WordPress text and the printable page of a whole 12-race day, the
// day files' closing rules, the once-per-race rule of the page, escaping of
// code-table names and the encodings of the files.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/text/cp932.h"
#include "outputs/page_text.h"
#include "outputs/pdf_page.h"
#include "outputs/wp_text.h"
#include "outputs/yosou_page.h"
#include "test_folder.h"
#include "web_race.h"

namespace kov {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The four markup characters become their references wherever they stand, in
// runs and at either end; values are escaped and literals kept, each in the
// page's own encoding.
TEST(PageTextTest, ValuesAreEscapedInThePagesEncoding) {
  struct Case { const char* in; const char* out; };
  for (Case c : {Case{"", ""}, {"&", "&amp;"}, {"a\"b&&c<>", "a&quot;b&amp;&amp;c&lt;&gt;"}, {"<x", "&lt;x"},
                 {"plain", "plain"}})
    EXPECT_EQ(HtmlEscaped(c.in), c.out) << c.in;
  PageText utf8(PageEncoding::kUtf8);
  utf8.Value(EncodeCp932("東&京\"")).Lit("≪<b>").Value("1").End();
  EXPECT_EQ(utf8.Bytes(), "東&amp;京&quot;≪<b>1\r\n");
  PageText cp932(PageEncoding::kCp932);
  cp932.Value(EncodeCp932("東<")).Lit("≪x").Lit("≪x").End();
  EXPECT_EQ(cp932.Bytes(), EncodeCp932("東&lt;≪x≪x") + "\r\n");
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class WebOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"quorvel_daxi_yosou", "quorvel_daxi_wp"}) fs::create_directories(folder_ / d);
  }
  // Moves the run on to race `race_num` of the day as race `index` of the
  // week; the run's memory of its files stays.
  void GoTo(PredictionState& s, int race_num, int index) {
    PredictionState next = MakeWebRace(Two(race_num), index);
    next.CreatedDayFiles = s.CreatedDayFiles;
    next.YosouPageKey = s.YosouPageKey;
    s = next;
    race = WebRace(Two(race_num));
  }
  void WriteDay(PredictionState& s, const std::vector<int>& races) {
    int index = 0;
    for (int r : races) {
      GoTo(s, r, ++index);
      WriteWpText(race, s);
      WriteYosouPage(race, s);
      WritePdfPage(race, s);
    }
  }
  TempAppFolder folder_;
  RaceInHand race = WebRace("01");  // the race the writers are given
};

// ---------------------------------------------------------------- the per-race page

TEST_F(WebOutputs, RacePageMatchesItsGoldenText) {
  PredictionState s = MakeWebRace("01");
  WriteYosouPage(race, s);
  EXPECT_EQ(YosouPageName(race, s), "quorvel_daxi_yosou/20260106_nakayama_r1.txt");
  const std::string bytes = folder_.Read("quorvel_daxi_yosou/20260106_nakayama_r1.txt");
  const std::vector<std::string> expected = FilledGolden(kYosouPageGolden);
  ASSERT_EQ(expected.size(), 188u + 10 * 16);
  EXPECT_EQ(bytes, Joined(expected));  // UTF-8 without a byte-order mark, CR LF
  const std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 348u);
  std::vector<std::size_t> empty;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].empty()) empty.push_back(i + 1);
  EXPECT_EQ(empty, (std::vector<std::size_t>{2, 13, 36, 39, 41, 55, 72, 283, 285, 295, 322, 325, 332, 334, 346}));
  EXPECT_EQ(lines.back(), "</html>");
  EXPECT_EQ(lines[7], "<title>無料競馬予想｜中山｜1回中山2日｜1R</title>");
}

TEST_F(WebOutputs, RacePageOncePerRaceAndSizedByRunners) {
  PredictionState s = MakeWebRace("01");
  WriteYosouPage(race, s);
  const std::string page = "quorvel_daxi_yosou/20260106_nakayama_r1.txt";
  fs::remove(folder_ / page);
  WriteYosouPage(race, s);  // the same race right after: nothing
  EXPECT_FALSE(folder_.Exists(page));

  GoTo(s, 2, 2);
  s.Tousu = 9;
  WriteYosouPage(race, s);
  EXPECT_EQ(Lines(folder_.Read("quorvel_daxi_yosou/20260106_nakayama_r2.txt")).size(), 188u + 10 * 9);
  GoTo(s, 1, 1);
  WriteYosouPage(race, s);  // another race came between: written again
  EXPECT_TRUE(folder_.Exists(page));
}

TEST_F(WebOutputs, CodeTableNamesAreEscapedAndMadeSafeFileNames) {
  PredictionState s = MakeWebRace("01");
  s.Codes.rows[0] = {"2001", "06", "", "", "A&B<x>", "", "A&B<x>/..", ""};
  WriteYosouPage(race, s);
  WriteWpText(race, s);
  WritePdfPage(race, s);
  EXPECT_EQ(YosouPageName(race, s), "quorvel_daxi_yosou/20260106_a&b<x>____r1.txt");
  EXPECT_EQ(WpTextName(race, s), "quorvel_daxi_wp/20260106-a&b<x>___.txt");
  EXPECT_EQ(PdfPageName(race, s), "quorvel_daxi_wp/20260106_a&b<x>____pdf.txt");
  const std::string page = folder_.Read(YosouPageName(race, s));
  EXPECT_NE(page.find("<title>無料競馬予想｜A&amp;B&lt;x&gt;｜1回A&amp;B&lt;x&gt;2日｜1R</title>"), std::string::npos);
  // The links name the pages by their file names ("/" and ".." made "_"),
  // percent-encoded: "&" %26, "<" %3C, ">" %3E.
  EXPECT_NE(page.find("/expectation/20260106_a%26b%3Cx%3E____r1.html\""), std::string::npos);
  EXPECT_NE(page.find("/expectation/20260106_a%26b%3Cx%3E____r12.html\""), std::string::npos);
  EXPECT_NE(folder_.Read(PdfPageName(race, s)).find("/expectation/20260106_a%26b%3Cx%3E____r1.html\""), std::string::npos);
  EXPECT_EQ(page.find("<x>"), std::string::npos);
  EXPECT_NE(folder_.Read(PdfPageName(race, s)).find("&nbsp;/&nbsp;A&amp;B&lt;x&gt;</div>"), std::string::npos);
  // Nothing landed outside the two folders.
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder_.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 3u);
}

// ---------------------------------------------------------------- the WordPress text

// The section of race r of the fixture day, written out from the text's table.
std::vector<std::string> WpSection(const PredictionState& s, int r) {
  std::vector<std::string> lines = {
      "<!-- wp:heading -->",
      "<h2><strong>" + std::to_string(r) + "R 芝 2000m 発走 09：50</strong></h2>",
      "<!-- /wp:heading -->",
      "<!-- wp:table -->",
      "<figure class=\"wp-block-Table\">",
      "<table class=\"\">",
      "<tbody>",
      "<tr><th>単勝・複勝</th><td>出馬表の予想順位を参考にして下さい</td></tr>",
      "<tr><th>馬連・馬単</th><td>3-8・5-3・11-8・3-1・8-12・5-11</td></tr>",
      "<tr><th>3連複・3連単</th><td>3-8-5・3-11-8・8-5-1・5-3-11・3-1-12・8-11-5・12-3-8</td></tr>",
      "</tbody>", "</table>", "</figure>", "<!-- /wp:table -->",
      "<!-- wp:table -->",
      "<figure class=\"wp-block-Table\">",
      "<table class=\"\">",
      "<tbody>",
      "<tr><th>枠</th><th>馬番</th><th>予想</th><th>馬名</th><th>性齢</th><th>負担重量</th><th>騎手</th><th>調教師</th></tr>"};
  const char* names[16] = {"ドウデュース　　　", "サトノダイヤモンド", "イクイノックス　　", "リバティアイランド",
                           "タスティエーラ　　", "ソールオリエンス　", "ジャスティンパレス", "スターズオンアース",
                           "ドゥレッツァ　　　", "シャフリヤール　　", "プログノーシス　　", "ダノンベルーガ　　",
                           "ジェラルディーナ　", "ヒシイグアス　　　", "ヴェラアズール　　", "ウシュバテソーロ　"};
  const char* sex[3] = {"牡", "牝", "セ"};
  const char* ages[4] = {"3", "4", "5", "10"};
  const char* jockeys[4] = {"武豊　　", "川田将雅", "横山武史", "戸崎圭太"};
  const char* trainers[4] = {"友道康夫", "木村哲也", "矢作芳人", "中内田充"};
  for (int j = 1; j <= 16; ++j) {
    const std::string rank = s.YosoJuni[static_cast<std::size_t>(j)];
    lines.push_back("<tr><td><strong>" + std::to_string((j + 1) / 2) + "</strong></td><td>" + std::to_string(j) +
                    "</td><td>" + (rank[0] == ' ' ? rank.substr(1) : rank) + "</td><td>" + names[j - 1] +
                    "</td><td>" + sex[j % 3] + ages[j % 4] + "</td><td>" + (j % 2 ? "57.0" : "55.0") +
                    "kg</td><td>" + jockeys[j % 4] + "</td><td>" + trainers[j % 4] + "</td></tr>");
  }
  for (const char* end : {"</tbody>", "</table>", "</figure>", "<!-- /wp:table -->"}) lines.push_back(end);
  return lines;
}

TEST_F(WebOutputs, TwelveRaceDayGivesTheWholeWordPressText) {
  PredictionState s;
  WriteDay(s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  std::vector<std::string> expected;
  for (int r = 1; r <= 12; ++r) {
    const std::vector<std::string> section = WpSection(MakeWebRace(Two(r), r), r);
    ASSERT_EQ(section.size(), 23u + 16);
    expected.insert(expected.end(), section.begin(), section.end());
  }
  expected.push_back("Finish");
  // CP932 like the program's other text files.
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106-nakayama.txt"), EncodeCp932(Joined(expected)));
}

// ---------------------------------------------------------------- the printable day page

TEST_F(WebOutputs, TwelveRaceDayGivesOneHeadTwelveBlocksOneFoot) {
  PredictionState s;
  WriteDay(s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  std::vector<std::string> expected = FilledGolden(kPdfHeadGolden, 1);
  ASSERT_EQ(expected.size(), 51u);
  for (int r = 1; r <= 12; ++r) {
    const std::vector<std::string> block = FilledGolden(kPdfBlockGolden, r);
    ASSERT_EQ(block.size(), 51u + 10 * 16);
    expected.insert(expected.end(), block.begin(), block.end());
  }
  const std::vector<std::string> foot = FilledGolden(kPdfFootGolden);
  ASSERT_EQ(foot.size(), 16u);
  expected.insert(expected.end(), foot.begin(), foot.end());
  const std::string bytes = folder_.Read("quorvel_daxi_wp/20260106_nakayama_pdf.txt");
  EXPECT_EQ(bytes, Joined(expected));  // UTF-8, CR LF
  EXPECT_NE(bytes.find("<li><a href=\"" + std::string(site::kSiteUrl) + "/expectation\" class=\"fS11\" title="),
            std::string::npos);
}

TEST_F(WebOutputs, DayStartedAtRaceTwelveStaysOpen) {
  PredictionState s;
  WriteDay(s, {12});
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106-nakayama.txt"),
            EncodeCp932(Joined(WpSection(MakeWebRace("12", 1), 12))));
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106_nakayama_pdf.txt"),
            Joined(Concat({FilledGolden(kPdfHeadGolden, 12), FilledGolden(kPdfBlockGolden, 12)})));
}

TEST_F(WebOutputs, RaceTwelveWithoutAFirstPickStillClosesTheDay) {
  PredictionState s;
  WriteDay(s, {11});
  GoTo(s, 12, 2);
  s.Tousu = 0;  // no runner, so no horse of predicted rank 1
  WriteWpText(race, s);
  WritePdfPage(race, s);
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106-nakayama.txt"),
            EncodeCp932(Joined(WpSection(MakeWebRace("11", 1), 11)) + "Finish\r\n"));
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106_nakayama_pdf.txt"),
            Joined(Concat({FilledGolden(kPdfHeadGolden, 11), FilledGolden(kPdfBlockGolden, 11),
                           FilledGolden(kPdfFootGolden)})));
}

TEST_F(WebOutputs, AFailedWriteLeavesTheDayFileAsItWas) {
  PredictionState s;
  WriteDay(s, {1});
  const std::string before = folder_.Read("quorvel_daxi_wp/20260106_nakayama_pdf.txt");
  GoTo(s, 2, 2);
  s.Tousu = 19;  // horses 17 to 19 have no predicted rank: the race fails before anything is written
  EXPECT_THROW(WritePdfPage(race, s), std::logic_error);
  EXPECT_THROW(WriteWpText(race, s), std::logic_error);
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106_nakayama_pdf.txt"), before);
  fs::remove_all(folder_ / "quorvel_daxi_yosou");
  GoTo(s, 3, 3);
  EXPECT_THROW(WriteYosouPage(race, s), std::runtime_error);
}

// Formed ahead of the race's turn (on another thread), the parts that cannot
// be formed fail only in the race's turn: after the day's files are begun,
// and never for the same race's page written right before.
TEST_F(WebOutputs, PartsFormedAheadFailInTheRacesTurn) {
  PredictionState s;
  GoTo(s, 1, 1);
  s.Tousu = 19;  // horses 17 to 19 have no predicted rank
  RaceWriterRest page, pdf, wp;
  ASSERT_NO_THROW(page = YosouPageAhead(race, s));
  ASSERT_NO_THROW(pdf = PdfPageAhead(race, s));
  ASSERT_NO_THROW(wp = WpTextAhead(race, s));
  s.YosouPageKey = race.key.Text();
  EXPECT_NO_THROW(page(s));
  s.YosouPageKey.clear();
  EXPECT_THROW(page(s), std::logic_error);
  EXPECT_FALSE(fs::exists(folder_ / "quorvel_daxi_yosou/20260106_nakayama_r1.txt"));
  // The day's first race begins its files: the page head is down, the race's block is not.
  EXPECT_THROW(pdf(s), std::logic_error);
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106_nakayama_pdf.txt"), Joined(FilledGolden(kPdfHeadGolden, 1)));
  EXPECT_THROW(wp(s), std::logic_error);
  EXPECT_EQ(folder_.Read("quorvel_daxi_wp/20260106-nakayama.txt"), "");
}

}  // namespace
}  // namespace kov
