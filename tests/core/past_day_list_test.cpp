// The past-record window's day search and day list: which hit tables are
// found, in which order, the item texts, the day list file and the progress
// texts; and the token reading the history viewers share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"
#include "viewers/past_day_list.h"
#include "viewers/past_day_search.h"
#include "viewers/token_reader.h"

namespace kov {
namespace {

using testing::TempAppFolder;

const std::string kBlanks18(18, ' ');

// A hit table whose first line holds `header` (quoted cells) and a caption line.
void WriteHitTable(const TempAppFolder& folder, const std::string& key, const std::string& header) {
  folder.Write("TEKICHU/" + key + "tekichu.txt",
               EncodeCp932(header + "\r\n\"R番号\",\"馬連\",\"馬単\",\"3連複\",\"3連単\",\"ワイド1\",\"ワイド2\",\"ワイド3\"\r\n"));
}

std::vector<std::string> Tokens(const std::string& bytes, int count) {
  TokenReader in(bytes);
  std::vector<std::string> tokens;
  for (int i = 0; i < count; ++i) tokens.emplace_back(in.Next());
  return tokens;
}

TEST(TokenReader, CellsEndAtCommasAndLineEndsOnly) {
  struct Case {
    std::string bytes;
    int reads;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      // a trailing empty cell is a token; line ends carry no other meaning
      {"\"a\",\"b\",\r\n\"c\"\r\n", 4, {"a", "b", "", "c"}},
      // quoted cells keep their blanks and commas, bare ones lose the blanks around them
      {"\" 1\",  12 ,\"x, y\"\r\n", 3, {" 1", "12", "x, y"}},
      // no cell between commas, LF alone, then reads past the end
      {"\"RC\",,\"1\"\n7", 6, {"RC", "", "1", "7", "", ""}},
      {"", 2, {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.bytes, c.reads), c.tokens) << c.bytes;

  TokenReader in("\"a\",\r\n");
  EXPECT_FALSE(in.AtEnd());
  in.Next();
  EXPECT_FALSE(in.AtEnd()) << "the empty cell after the comma is still to be read";
  EXPECT_EQ(in.Next(), "");
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(TokenReader::Open("/nonexistent/file.txt").AtEnd());
}

class PastDayListTest : public ::testing::Test {
 protected:
  TempAppFolder folder;
  RecordingStatusBoard board;
};

TEST_F(PastDayListTest, ListsTheSearchedDaysNewestFirstWithTheirHeaders) {
  const std::string header = "\"2024年\",\"12月\",\"22日\",\"5回\",\"中山\",\"8日目\"";
  WriteHitTable(folder, "20241222060508", header);
  WriteHitTable(folder, "20241222050108", "\"2024年\",\"12月\",\"22日\",\"1回\",\"東京\",\"8日目\"");
  WriteHitTable(folder, "20241222060101", "\"2024年\",\"12月\",\"22日\",\"1回\",\"中山\",\"1日目\"");
  WriteHitTable(folder, "20240230010101", "\"2024年\",\"02月\",\"30日\",\"1回\",\"札幌\",\"1日目\"");
  WriteHitTable(folder, "20261220060508", "\"2026年\",\"12月\",\"20日\",\"5回\",\"中山\",\"8日目\"");
  WriteHitTable(folder, "20191231060101", "\"2019年\",\"12月\",\"31日\",\"1回\",\"中山\",\"1日目\"");
  // Not listed: an empty first cell; parts no search reaches (course 11, meeting 8, day 13, day 32).
  WriteHitTable(folder, "20241221060101", "\"\",\"12月\",\"21日\",\"1回\",\"中山\",\"1日目\"");
  for (const char* key : {"20241222110101", "20241222060801", "20241222060113", "20241232060101"})
    WriteHitTable(folder, key, header);
  folder.Write("TEKICHU/20241222060508lupRCM.txt", "\"DY\"\r\n");      // another file of a listed day
  folder.Write("TEKICHU/2024122206050tekichu.txt", header + "\r\n");  // a name one digit short
  folder.Write("TEKICHU/RACEIDYMDLKN.txt", "20001231010101\r\n");

  const PastDayList list = ListPastDays(2026, board);

  std::vector<std::string> keys, items;
  for (const PastDay& day : list.days) keys.push_back(day.day_key.Text()), items.push_back(day.item);
  EXPECT_EQ(keys, (std::vector<std::string>{"20261220060508", "20241222050108", "20241222060101",
                                            "20241222060508", "20240230010101"}));
  EXPECT_EQ(items[3], "2024年12月22日5回中山8日目" + kBlanks18 + "20241222060508");
  EXPECT_EQ(items[4], "2024年02月30日1回札幌1日目" + kBlanks18 + "20240230010101");
  EXPECT_EQ(DayKeyOfItem(items[3]), "20241222060508");
  EXPECT_EQ(folder.Read("TEKICHU/RACEIDYMDLKN.txt"),
            "20261220060508\r\n20241222050108\r\n20241222060101\r\n20241222060508\r\n20240230010101\r\n");
  EXPECT_TRUE(list.notes.Clean());

  // One progress text per date with days, then the oldest date's; nothing else.
  std::vector<std::string> texts;
  for (const auto& [box, text] : board.history) {
    EXPECT_EQ(box, 6);
    texts.push_back(text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"2026年12月20日検索中", "2024年12月22日検索中",
                                             "2024年12月21日検索中", "2024年02月30日検索中",
                                             "2020年01月01日検索中"}));

  // The newest searched year is the clock's: a year before, the 2026 day is not reached.
  RecordingStatusBoard again;
  EXPECT_EQ(ListPastDays(2025, again).days.size(), 4u);
  EXPECT_EQ(folder.Read("TEKICHU/RACEIDYMDLKN.txt").substr(0, 16), "20241222050108\r\n");
}

TEST_F(PastDayListTest, NoHitTableGivesAnEmptyListAndAnEmptyListFile) {
  folder.Write("TEKICHU/RACEIDYMDLKN.txt", "20241222060508\r\n");
  folder.Write("TEKICHU/.RACEIDYMDLKN.txt.999999-1.new", "left by a killed run");
  EXPECT_TRUE(ListPastDays(2026, board).days.empty());
  EXPECT_EQ(folder.Read("TEKICHU/RACEIDYMDLKN.txt"), "");
  EXPECT_FALSE(folder.Exists("TEKICHU/.RACEIDYMDLKN.txt.999999-1.new"));
  EXPECT_EQ(board.boxes[6], "2020年01月01日検索中");

  // Without the folder nothing is written and nothing is told.
  std::filesystem::remove_all(folder / "TEKICHU");
  const PastDayList none = ListPastDays(2026, board);
  EXPECT_TRUE(none.days.empty());
  EXPECT_TRUE(none.notes.Clean());
  EXPECT_FALSE(folder.Exists("TEKICHU"));
}

TEST_F(PastDayListTest, AListFileThatCannotBeReplacedIsNamedAndTheListStays) {
  WriteHitTable(folder, "20241222060508", "\"2024年\",\"12月\",\"22日\",\"5回\",\"中山\",\"8日目\"");
  std::filesystem::create_directories(folder / "TEKICHU/RACEIDYMDLKN.txt/blocked");  // a folder in its place
  const PastDayList list = ListPastDays(2026, board);
  EXPECT_EQ(list.days.size(), 1u);
  ASSERT_EQ(list.notes.Failures().size(), 1u);
  EXPECT_NE(list.notes.Failures()[0].find("RACEIDYMDLKN.txt"), std::string::npos) << list.notes.Failures()[0];
}

}  // namespace
}  // namespace kov
