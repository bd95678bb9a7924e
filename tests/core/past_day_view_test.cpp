// What the past-record window shows of a clicked day, read from the grid
// contents: the hit table with its tier colours, the rate tables with their
// thresholds, the note, the second scheme's tables and the race tabs; and
// that a later day leaves nothing of an earlier one behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "test_folder.h"
#include "viewers/past_day_view.h"

namespace kov {
namespace {

using testing::TempAppFolder;

constexpr int kBlack = 0, kBlue = 1, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
              kLightMagenta = 13, kYellow = 14, kWhite = 15;

std::string Quoted(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += (line.empty() ? "\"" : ",\"") + c + "\"";
  return line + "\r\n";
}

std::string Item(const std::string& key) { return "2024年12月22日5回中山8日目" + std::string(18, ' ') + key; }

class PastDayViewTest : public ::testing::Test {
 protected:
  void Write(const std::string& key, const std::string& suffix, const std::string& utf8) {
    folder.Write("TEKICHU/" + key + suffix, EncodeCp932(utf8));
  }
  // A hit table of `races` races; `yonin` gives the 予人 cells of race b (empty: a race without hits).
  void WriteHitTable(const std::string& key, int races, const std::vector<std::vector<std::string>>& yonin) {
    std::string text = Quoted({"2024年", "12月", "22日", "5回", "中山", "8日目"}) +
                       Quoted({"R番号", "馬連", "馬単", "3連複", "3連単", "ワイド1", "ワイド2", "ワイド3"});
    for (int b = 0; b < races; ++b) {
      const std::string r = (b < 9 ? "0" : "") + std::to_string(b + 1);
      text += Quoted({r + "R 的中", "本線1点目", "", "", "", "", "", ""});
      text += Quoted({"    当目", " 1- 2", "", "", "", "", "", ""});
      text += Quoted({"    配当", "1230", "", "", "", "", "", ""});
      std::vector<std::string> cells{"    予人"};
      for (int c = 0; c < 7; ++c)
        cells.push_back(static_cast<std::size_t>(b) < yonin.size() ? yonin[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] : "");
      text += Quoted(cells);
    }
    Write(key, "tekichu.txt", text);
  }

  TempAppFolder folder;
  PastDayView view = PastDayViewDesign();
};

TEST_F(PastDayViewTest, HitTableTiersAndALaterShorterDay) {
  WriteHitTable("20241222060508", 12,
                {{"7 3", "25 4", "43 2", "43 2", "6 1", "19 5", ""},
                 {"6 2", "12 1", "7 1", "42 9", "13 4", "18 2", "1"}});
  ShowPastDay(view, Item("20241222060508"));
  const GridCells& g = view.KakoSeiFG;
  ASSERT_EQ(g.Rows(), 50);
  ASSERT_EQ(g.Cols(), 8);
  EXPECT_EQ(g.Text(0, 0), "2024年");
  EXPECT_EQ(g.Text(0, 5), "8日目");
  EXPECT_EQ(g.Text(1, 7), "ワイド3");
  EXPECT_EQ(g.Text(2, 0), "01R 的中");
  EXPECT_EQ(g.Text(49, 0), "    予人");
  EXPECT_EQ(g.Text(5, 1), "7 3");
  EXPECT_EQ(g.ColWidth(2), 1100);
  EXPECT_EQ(g.ColWidth(4), 1200);
  // 馬連 7 light cyan, 馬単 25 light red, 3連複 43 none, 3連単 43 light cyan, ワイド 6 yellow, 19 none.
  const std::vector<int> race1{kLightCyan, kLightRed, kWhite, kLightCyan, kYellow, kWhite, kWhite};
  const std::vector<int> race2{kYellow, kYellow, kYellow, kYellow, kLightRed, kLightRed, kWhite};
  for (int c = 1; c <= 7; ++c) {
    EXPECT_EQ(g.BackColour(2, c), race1[static_cast<std::size_t>(c - 1)]) << c;
    EXPECT_EQ(g.BackColour(6, c), race2[static_cast<std::size_t>(c - 1)]) << c;
    EXPECT_EQ(g.BackColour(46, c), kWhite);
  }

  // Eleven races after twelve: the twelfth block is empty and white again.
  WriteHitTable("20241221060507", 11, {{"", "", "", "", "", "", "13 1"}});
  ShowPastDay(view, Item("20241221060507"));
  EXPECT_EQ(g.Text(45, 0), "    予人");
  for (int r = 46; r <= 49; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(g.Text(r, c), "") << r << "," << c;
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(g.BackColour(2, c), kWhite) << c;
  EXPECT_EQ(g.BackColour(2, 7), kLightRed);
  EXPECT_EQ(g.BackColour(6, 1), kWhite);
}

TEST_F(PastDayViewTest, RateTablesThresholdsAndTheNote) {
  const std::string key = "20241222060508";
  Write(key, "kaiteki.txt",
        Quoted({"2024年", "12月", "22日", "5回", "中山", "8日目"}) +
            Quoted({"　　", "回収率", "％", "　　", "的中率", "％", "　　"}) +
            Quoted({"券種", "本線", "準本線", "伏兵", "本線", "準本線", "伏兵"}) +
            "\"馬連\",100,100.5,0,30,30.1,8.3\r\n\"馬単表\",2149,0,0,8.3,0,0\r\n\"馬単裏\",0,0,0,0,0,0\r\n"
            "\"３連複\",0,0,0,0,0,0\r\n\"３連単\",0,0,0,0,0,0\r\n\"ワイド\",30.9,74.5,46.9,16.6,33.3,50\r\n");
  Write(key, "tekichuPC.txt",
        Quoted({"2024年", "12月", "22日", "5回", "中山", "8日目"}) +
            Quoted({" R番号", "単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B", "馬単F", "  3連複B", "  3連単12",
                    "  3連単23", "  3連単13"}) +
            Quoted({"01R点数  ", "1", "1", "1", "1", "5", "10", "5", "10", "20", "20", "20"}) +
            Quoted({"  的中目", " 1", " 1", " 2", " 2", " 1- 2", "", "", "", "", "", ""}) +
            Quoted({"  配当", "10000", "10010", "", "0", "x", "", "", "", "", "", ""}));
  Write(key, "kaitekiPC.txt",
        Quoted({"2024年", "12月", "22日", "5回", "中山", "8日目"}) +
            Quoted({"券種", "単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B", "馬単F", "  3連複B", "  3連単12",
                    "  3連単23", "  3連単13"}) +
            "\"予想R数\",12,12,12,12,12,12,12,12,12,12,12\r\n\"的中R数\",4,5,1,2,0,0,0,0,0,0,0\r\n"
            "\"的中率\",30.1,30,8.3,16.6,0,0,0,0,0,0,0\r\n\"購入点数\",12,12,12,12,60,120,60,120,240,240,240\r\n"
            "\"回収金額\",1200,2400,0,0,0,0,0,0,0,0,0\r\n\"回収率\",100,100.1,0,0,0,0,0,0,0,0,0\r\n");
  ShowPastDay(view, Item(key));

  const GridCells& rates = view.TekiKaiFG;
  EXPECT_EQ(rates.Text(0, 4), "中山");
  EXPECT_EQ(rates.Text(3, 0), "馬連");
  EXPECT_EQ(rates.Text(3, 2), "100.5");
  EXPECT_EQ(rates.ForeColour(3, 1), kBlack);     // return 100: not over 100
  EXPECT_EQ(rates.ForeColour(3, 2), kLightRed);  // 100.5
  EXPECT_EQ(rates.ForeColour(3, 4), kBlack);     // hit rate 30
  EXPECT_EQ(rates.ForeColour(3, 5), kBlue);      // 30.1
  EXPECT_EQ(rates.ForeColour(8, 6), kBlue);      // ワイド 伏兵 50
  EXPECT_EQ(view.Text1,
            "回収率・的中率は一場の全レース（通常12レース）を計算対象としています。馬連・ 馬単表（正順）・馬単裏（逆順）・ワイドは"
            "本線・準本線・伏兵ともに6点均等買い、3連複は7点均等買い、3連単は42点(7点ｘ6順）均等買いを想定して回収率を求めて"
            "います。的中率は通常一日一場の全12レースを分母として計算しています。例えば4レース的中していれば4/12で的中率は "
            "33.3％となります。なお、ワイドの的中率は一レースにつき最大3点を計数しますので、的中率が100％を超える事が有ります"
            "のでご注意下さい。なお、2008年2月9日と11日の京都2回3日は続行競馬となりましたので計算が不成立となり正確な値では"
            "ありません。また、1日12レースでない日は計算が少し正しくない場合があります。");
  EXPECT_EQ(Cp932CharCount(EncodeCp932(view.Text1)), 338u);

  const GridCells& hits = view.TanFukuFG;
  ASSERT_EQ(hits.Rows(), 38);
  EXPECT_EQ(hits.Text(1, 11), "  3連単13");
  EXPECT_EQ(hits.Text(4, 1), "10000");
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(hits.BackColour(r, 1), kYellow);
    EXPECT_EQ(hits.BackColour(r, 2), kYellow);
    EXPECT_EQ(hits.BackColour(r, 3), kBlack);  // no hit: a black block
    EXPECT_EQ(hits.BackColour(r, 5), kBlack);  // a payout that is no number
    EXPECT_EQ(hits.BackColour(r + 33, 11), kBlack) << "race 12 is not in the file";
  }
  EXPECT_EQ(hits.ForeColour(4, 1), kBlack);     // 10000
  EXPECT_EQ(hits.ForeColour(4, 2), kLightRed);  // 10010
  EXPECT_EQ(hits.ColWidth(3), 600);
  EXPECT_EQ(hits.ColWidth(10), 950);

  const GridCells& second = view.TFTekiKaiFG;
  EXPECT_EQ(second.Text(0, 0), "券種");
  EXPECT_EQ(second.Text(6, 0), "回収率");
  EXPECT_EQ(second.ForeColour(3, 1), kBlue);      // 30.1
  EXPECT_EQ(second.ForeColour(3, 2), kBlack);     // 30
  EXPECT_EQ(second.ForeColour(6, 1), kBlack);     // 100
  EXPECT_EQ(second.ForeColour(6, 2), kLightRed);  // 100.1

  // A day without these files: empty cells in black text, whatever was shown before.
  ShowPastDay(view, Item("20241221060507"));
  for (int r = 0; r <= 8; ++r)
    for (int c = 0; c <= 5; ++c) EXPECT_EQ(rates.Text(r, c), "") << r << "," << c;
  EXPECT_EQ(rates.ForeColour(3, 2), kBlack);
  EXPECT_EQ(rates.ForeColour(3, 5), kBlack);
  EXPECT_EQ(hits.Text(4, 1), "");
  EXPECT_EQ(hits.BackColour(2, 1), kBlack);
  EXPECT_EQ(second.Text(6, 0), "");
  EXPECT_EQ(second.ForeColour(3, 1), kBlack);
}

// A result file as the history reads it: race lines, column words, runner and hit lines.
std::string RaceLines(int number, int runners, const std::vector<std::string>& hits = {}) {
  const std::string two = (number < 10 ? "0" : "") + std::to_string(number);
  std::string text = Quoted({"RC", std::to_string(number), "1535", two, "", "テスト特別", "サラ系３歳以上",
                             "G3", "芝", "2000", "12", "晴良"}) +
                     Quoted({"RR", "n", "w", "馬", "予", "人", "入", "性", "齢", "馬名", "負担", "騎手名", "調教師名",
                             "推定タイム", "実タイム", "推定上3F", "実上3F"});
  for (int n = 1; n <= runners; ++n) {
    const std::string r = (n < 10 ? " " : "") + std::to_string(n);
    text += Quoted({"HS", std::to_string(n), "1", r, r, r, r, "牝", " 3", "ホース" + std::to_string(n), "55.0", "騎手",
                    "調教", "2.00.00", "2.01.0 ", "34.50", "34.9 "});
  }
  text += Quoted({"Q1", " 1"});
  for (const std::string& hit : hits) text += hit;
  text += Quoted({"KK", "1", " 1", "230", "", ""});
  return text;
}

TEST_F(PastDayViewTest, RaceTabsHeadersRunnersAndHits) {
  const std::string key = "20241222060508";
  // The file starts at race 5; race 5's first runner: first predicted, favourite, second home.
  std::string first = RaceLines(5, 7, {Quoted({"AT", "3", "2", "本線1点目 的中", " 1- 2", "1230"}),
                                      Quoted({"AT", "1", "5", "本線1正順 的中", " 1→ 2", "2000"}),
                                      Quoted({"AT", "2", "5", "本線1逆順 的中", " 2→ 1", "3100"})});
  first.replace(first.find("\" 1\",\" 1\",\" 1\",\" 1\""), 19, "\" 3\",\" 1\",\" 1\",\" 2\"");
  first.replace(first.find("\" 7\",\" 7\",\" 7\",\" 7\""), 19, "\" 7\",\"**\",\" 7\",\" 7\"");
  std::string text = Quoted({"DY", "1", "20241222"}) + first;
  for (int race = 6; race <= 16; ++race) text += RaceLines(race, 6);
  Write(key, "lupRCM.txt", text);
  ShowPastDay(view, Item(key));

  const std::string day_text = "2024年12月22日5回中山8日目  ";  // the first 20 characters of the item
  EXPECT_EQ(view.Text2[0], day_text + "05R テスト特別サラ系３歳以上G3芝2000m  SD=12 晴良");
  EXPECT_EQ(view.Text2[11], day_text + "16R テスト特別サラ系３歳以上G3芝2000m  SD=12 晴良");

  const GridCells& runners = view.RACEFG[0];
  ASSERT_EQ(runners.Rows(), 19);
  EXPECT_EQ(runners.Text(0, 6), "馬名");
  EXPECT_EQ(runners.Text(1, 0), "1  03");
  EXPECT_EQ(runners.Text(1, 1), "01");
  EXPECT_EQ(runners.BackColour(1, 1), kYellow);
  EXPECT_EQ(runners.Text(1, 2), "01");
  EXPECT_EQ(runners.BackColour(1, 2), kYellow);
  EXPECT_EQ(runners.Text(1, 3), "02");
  EXPECT_EQ(runners.BackColour(1, 3), kLightCyan);
  const std::vector<int> colours{kYellow, kLightCyan, kLightGreen, kLightBlue, kLightMagenta, kWhite};
  for (int n = 2; n <= 6; ++n) {
    EXPECT_EQ(runners.Text(n, 0), "1  0" + std::to_string(n));
    EXPECT_EQ(runners.BackColour(n, 2), colours[static_cast<std::size_t>(n - 1)]) << n;
  }
  EXPECT_EQ(runners.Text(7, 1), "");  // a rank that is no number
  EXPECT_EQ(runners.BackColour(7, 1), kWhite);
  EXPECT_EQ(runners.Text(7, 2), "07");
  EXPECT_EQ(runners.Text(1, 6), "ホース1");
  EXPECT_EQ(runners.Text(1, 13), "34.9 ") << "a quoted cell keeps its blanks";
  EXPECT_EQ(runners.ColWidth(6), 1700);
  EXPECT_EQ(runners.RowHeight(0), 500);

  const GridCells& hits = view.TKFG[0];
  EXPECT_EQ(hits.Text(0, 3), "配当（円）");
  EXPECT_EQ(hits.Text(2, 0), "ワイド1");
  EXPECT_EQ(hits.Text(2, 1), "本線1点目 的中");
  EXPECT_EQ(hits.Text(2, 3), "1230");
  EXPECT_EQ(hits.Text(5, 2), " 2→ 1") << "the later 馬単 hit is shown";
  EXPECT_EQ(hits.Text(1, 1), "");
  EXPECT_EQ(view.TKFG[1].Text(2, 1), "");
  EXPECT_EQ(view.RACEFG[11].Text(6, 6), "ホース6");

  // Eleven races after twelve: the twelfth tab keeps only the day text and the captions.
  std::string eleven = Quoted({"DY", "1", "20241221"});
  for (int race = 1; race <= 11; ++race) eleven += RaceLines(race, 5);
  Write("20241221060507", "lupRCM.txt", eleven);
  ShowPastDay(view, Item("20241221060507"));
  EXPECT_EQ(view.Text2[0], day_text + "01R テスト特別サラ系３歳以上G3芝2000m  SD=12 晴良");
  EXPECT_EQ(view.Text2[11], day_text);
  EXPECT_EQ(view.RACEFG[0].Text(6, 6), "") << "race 5 had a sixth runner";
  EXPECT_EQ(view.RACEFG[0].BackColour(1, 3), kYellow);
  EXPECT_EQ(view.TKFG[0].Text(2, 1), "");
  for (int r = 1; r <= 18; ++r)
    for (int c = 0; c < 14; ++c) {
      EXPECT_EQ(view.RACEFG[11].Text(r, c), "");
      EXPECT_EQ(view.RACEFG[11].BackColour(r, c), kWhite);
    }
  EXPECT_EQ(view.RACEFG[11].Text(0, 0), "枠・馬番");
  EXPECT_EQ(view.TKFG[11].Text(7, 0), "３連単");
}

}  // namespace
}  // namespace kov
