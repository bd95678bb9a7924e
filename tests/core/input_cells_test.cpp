// Reading back the program's comma-separated lines and text files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/input_cells.h"
#include "test_folder.h"

namespace kov {
namespace {

TEST(InputCellsTest, QuotedCellsKeepTheirTextBareCellsLoseTheirBlanks) {
  struct Case {
    std::string line;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {R"("202612130511","Umaren","0102",123.5)", {"202612130511", "Umaren", "0102", "123.5"}},
      {R"(3,"1"," 3"," 3","a,b",  56.0 )", {"3", "1", " 3", " 3", "a,b", "56.0"}},
      {R"("",,"x")", {"", "", "x"}},
      {"", {""}},
      {R"("unclosed)", {"unclosed"}},
  };
  for (const Case& c : cases) EXPECT_EQ(InputCells(c.line), c.cells) << c.line;
}

TEST(InputCellsTest, TextLinesOfAFileWithoutCreatingAMissingOne) {
  testing::TempAppFolder folder;
  folder.Write("a.txt", "one\r\ntwo\nthree");
  EXPECT_EQ(ReadTextLines(folder / "a.txt"), (std::vector<std::string>{"one", "two", "three"}));
  folder.Write("b.txt", "");
  EXPECT_EQ(ReadTextLines(folder / "b.txt"), std::vector<std::string>{});
  EXPECT_FALSE(ReadTextLines(folder / "missing.txt"));
  EXPECT_FALSE(folder.Exists("missing.txt"));
}

}  // namespace
}  // namespace kov
