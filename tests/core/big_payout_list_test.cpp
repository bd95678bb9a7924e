// The big-payout hit list: golden bytes of TEKICHU/ATARILIST.txt, which hits
// reach the grid, its cells, and a history with more hits than the original
// grid could hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"
#include "viewers/big_payout_list.h"

namespace kov {
namespace {

using testing::TempAppFolder;

std::string Quoted(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += (line.empty() ? "\"" : ",\"") + c + "\"";
  return line + "\r\n";
}

std::string RaceLine(const std::string& number, const std::string& name) {
  return Quoted({"RC", std::to_string(std::stoi(number)), "1535", number, name, "３歳以上", "オープン", "G1", "芝",
                 "2500", "60", "晴良"}) +
         Quoted({"RR", "n", "w"}) + Quoted({"HS", "1", "1", " 1", " 1"}) + Quoted({"Q1", " 1"});
}
std::string Hit(const std::string& number, const std::string& code, const std::string& label,
                const std::string& combination, const std::string& pay) {
  return Quoted({"AT", number, code, label, combination, pay});
}
const std::string kPayouts = Quoted({"KK", "1", " 6", "1830", "", ""}) +
                             Quoted({"KK", "2", " 6", "120", " 1", "400", " 5", "140", "", ""}) +
                             Quoted({"KK", "3", "1-3", "36030", "", ""}) + Quoted({"KK", "4", " 1- 6", "12000", "", ""}) +
                             Quoted({"KS", "1", " 6→ 1", "154730"});

class BigPayoutListTest : public ::testing::Test {
 protected:
  BigPayoutListTest() {
    folder.Write("JRACODE/CodeTable.csv", EncodeCp932("\"2001\",\"06\",\"\",\"\",\"中山\",\"\",\"\",\"\"\r\n"
                                                      "\"2001\",\"05\",\"\",\"\",\"東京\",\"\",\"\",\"\"\r\n"));
  }
  void WriteLup(const std::string& key, const std::string& utf8) {
    folder.Write("TEKICHU/" + key + "lupRCM.txt", EncodeCp932(Quoted({"DY", "1", key.substr(0, 8)}) + utf8));
  }
  TempAppFolder folder;
  RecordingStatusBoard board;
};

TEST_F(BigPayoutListTest, GoldenHitListAndTheGrid) {
  // The newest day: a race with 馬連, ワイド and ３連単 hits, then its payouts; a
  // race with no name in cell 3; a hit paying exactly 10000; one whose payout
  // is no number; a hit line without a hit number.
  WriteLup("20241222060508",
           RaceLine("11", "有馬記念") + Hit("1", "1", "本線6点目 的中", " 1- 6", "12000") +
               Hit("2", "2", "準本線1点目 的中", " 1- 6", "1370") + Hit("3", "7", "伏兵3点目 的中", " 6→ 1→ 5", "10010") +
               kPayouts + RaceLine("12", "") + Hit("1", "6", "本線1点目 的中", " 1- 5- 6", "10000") +
               Hit("2", "5", "本線2正順 的中", " 5→ 6", "**") + Hit("", "3", "x", "x", "99999") + kPayouts);
  // An older day of an unknown course whose first hit has a bet code outside the table.
  WriteLup("20241221100101", RaceLine("01", "未勝利") + Hit("1", "9", "本線1点目 的中", " 2- 3", "20000"));
  // A day before 2020 is not searched.
  WriteLup("20191229060101", RaceLine("01", "未勝利") + Hit("1", "1", "本線1点目 的中", " 2- 3", "50000"));

  const BigPayoutList list = BuildBigPayoutList(2026, board);
  ASSERT_TRUE(list.notes.Clean());

  const std::string race11 =
      "\"2024年\",\"12月\",\"22日\",\"中山\",\"05回\",\"08日\",\"11R\",\"有馬記念\",\"３歳以上\",\"オープン\","
      "\"G1\",\"芝\",\"2500\",\"60\",\"晴良\"";
  const std::string race12 =
      "\"2024年\",\"12月\",\"22日\",\"中山\",\"05回\",\"08日\",\"12R\",\"３歳以上\",\"３歳以上\",\"オープン\","
      "\"G1\",\"芝\",\"2500\",\"60\",\"晴良\"";
  const std::string santan = ",\"３連単\",\"伏兵3点目 的中\",\" 6→ 1→ 5\",\"10010\"";
  const std::string expected =
      race11 + ",\"馬連\",\"本線6点目 的中\",\" 1- 6\",\"12000\"\r\n" +
      race11 + ",\"ワイド1\",\"準本線1点目 的中\",\" 1- 6\",\"1370\"\r\n" +
      race11 + santan + "\r\n" +
      race11 + santan + ",\"単勝\",\" 6\",\"1830\"\r\n" +
      race11 + santan + ",\"複勝\",\" 6\",\"120\"\r\n" +
      race11 + santan + ",\"枠連\",\"1-3\",\"36030\"\r\n" +
      race12 + ",\"３連複\",\"本線1点目 的中\",\" 1- 5- 6\",\"10000\"\r\n" +
      race12 + ",\"馬単\",\"本線2正順 的中\",\" 5→ 6\",\"**\"\r\n" +
      "\"2024年\",\"12月\",\"21日\",\"\",\"01回\",\"01日\",\"01R\",\"未勝利\",\"３歳以上\",\"オープン\","
      "\"G1\",\"芝\",\"2500\",\"60\",\"晴良\",\"馬単\",\"本線1点目 的中\",\" 2- 3\",\"20000\"\r\n";
  EXPECT_EQ(DecodeCp932(folder.Read("TEKICHU/ATARILIST.txt")), expected);

  // Grid: 12000, 10010 and 20000; not 10000, not the payout that is no number.
  const GridCells& g = list.cells;
  ASSERT_EQ(g.Rows(), 4);
  ASSERT_EQ(g.Cols(), 20);
  EXPECT_EQ(g.Text(0, 0), "年  本数");
  EXPECT_EQ(g.Text(0, 9), "配当(円)");
  EXPECT_EQ(g.ColWidth(7), 2200);
  EXPECT_EQ(g.ColWidth(19), kDefaultSize);
  const std::vector<std::string> first{" 2024年 1", "12月", "22日", "中山", "05回", "08日", "11R", "有馬記念", "馬連",
                                       "12000", "本線6点目 的中", "  1- 6", "３歳以上", "オープン", "G1", "芝",
                                       "2500", "60", "晴良", "1"};
  for (int c = 0; c < 20; ++c) EXPECT_EQ(g.Text(1, c), first[static_cast<std::size_t>(c)]) << c;
  EXPECT_EQ(g.Text(2, 8), "３連単");
  EXPECT_EQ(g.Text(2, 19), "2");
  EXPECT_EQ(g.Text(3, 0), " 2024年 3");
  EXPECT_EQ(g.Text(3, 3), "") << "an unknown course has no name";
  EXPECT_EQ(g.Text(3, 8), "馬単") << "the bet name carries over from the day before";

  // Progress: one text per searched date with days, ending on the oldest date; events once per date.
  EXPECT_EQ(board.boxes[6], "2020年01月01日検索中");
  EXPECT_EQ(board.events_processed, 3);
}

TEST_F(BigPayoutListTest, EveryHitOverTenThousandHasItsRow) {
  // 6,000 hits over 10,000 yen in three days: more than the 4,999 rows of the original grid.
  for (const char* key : {"20241222060508", "20241221060507", "20241215060506"}) {
    std::string races;
    for (int r = 1; r <= 10; ++r) {
      races += RaceLine((r < 10 ? "0" : "") + std::to_string(r), "レース");
      for (int h = 1; h <= 200; ++h) races += Hit(std::to_string(h), "7", "本線", " 1→ 2→ 3", std::to_string(10000 + h));
    }
    WriteLup(key, races);
  }
  const BigPayoutList list = BuildBigPayoutList(2026, board);
  ASSERT_EQ(list.cells.Rows(), 6001);
  EXPECT_EQ(list.cells.Text(6000, 0), " 2024年 6000");
  EXPECT_EQ(list.cells.Text(6000, 2), "15日");
  EXPECT_EQ(list.cells.Text(6000, 9), "10200");
}

TEST_F(BigPayoutListTest, ABetNameNeverSetIsAnEmptyUnquotedField) {
  // A race line without a name in cell 3: cell 4 names the race.
  WriteLup("20241222060508", RaceLine("11", "") + Hit("1", "8", "本線1点目 的中", " 1- 6", "12000"));
  const BigPayoutList list = BuildBigPayoutList(2026, board);
  ASSERT_EQ(list.cells.Rows(), 2);
  EXPECT_EQ(list.cells.Text(1, 7), "３歳以上");
  EXPECT_EQ(list.cells.Text(1, 8), "");
  EXPECT_EQ(list.cells.Text(1, 12), "３歳以上");
  EXPECT_EQ(DecodeCp932(folder.Read("TEKICHU/ATARILIST.txt")),
            "\"2024年\",\"12月\",\"22日\",\"中山\",\"05回\",\"08日\",\"11R\",\"３歳以上\",\"３歳以上\",\"オープン\","
            "\"G1\",\"芝\",\"2500\",\"60\",\"晴良\",,\"本線1点目 的中\",\" 1- 6\",\"12000\"\r\n");
}

TEST_F(BigPayoutListTest, NoResultFilesGiveAnEmptyGridAndAnEmptyList) {
  folder.Write("TEKICHU/ATARILIST.txt", "old");
  folder.Write("TEKICHU/.ATARILIST.txt.999999-1.new", "left by a killed run");
  const BigPayoutList list = BuildBigPayoutList(2026, board);
  EXPECT_EQ(list.cells.Rows(), 1);
  EXPECT_EQ(folder.Read("TEKICHU/ATARILIST.txt"), "");
  EXPECT_FALSE(folder.Exists("TEKICHU/.ATARILIST.txt.999999-1.new"));
}

}  // namespace
}  // namespace kov
