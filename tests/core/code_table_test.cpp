// The code table: CP932 rows of 8 values, the last matching row wins, and a
// missing, over-long or cut-off file is reported by name without overflow.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/text/cp932.h"
#include "extended/code_table.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::TempAppFolder;

std::string Row(const std::string& table, const std::string& code, const std::string& name4) {
  return table + "," + code + ",\"名前2\",名前3,\"" + name4 + "\",5,6,7\r\n";
}

TEST(CodeTable, LastMatchingRowWinsAndTextIsDecoded) {
  TempAppFolder app;
  app.Write(kCodeTableFile, EncodeCp932(Row("2001", "05", "東京") + Row("2002", "1", "土") +
                                        "\"2001\",\"06\",a,b,\" 中山 \",c,Nakayama,e\r\n" +
                                        Row("2001", "05", "東京改") + "\r\n"));
  CodeTable table;
  LoadStatus status = LoadCodeTable(table);
  EXPECT_TRUE(status.complete()) << status.Text();
  EXPECT_EQ(table.rows_read, 4);
  struct Case { const char* table; const char* code; int column; const char* want; };
  for (Case c : {Case{"2001", "05", 4, "東京改"}, {"2001", "05", 2, "名前2"}, {"2001", "05", 0, "2001"},
                 {"2002", "1", 4, "土"}, {"2001", "06", 4, " 中山 "}, {"2001", "06", 6, "Nakayama"},
                 {"2001", "5", 4, ""}, {"2001", "05 ", 4, ""}, {"2099", "05", 4, ""}, {"2002", "", 4, ""}})
    EXPECT_EQ(LookupCodeTable(table, c.table, c.code, c.column), c.want) << c.table << "/" << c.code;
  EXPECT_THROW(LookupCodeTable(table, "2001", "05", 8), std::out_of_range);
  EXPECT_THROW(LookupCodeTable(table, "2001", "05", -1), std::out_of_range);
}

TEST(CodeTable, EmptyValuesAtTheEndOfALineKeepTheRowsInStep) {
  TempAppFolder app;
  // As a spreadsheet saves a table whose last columns are empty: unquoted,
  // with nothing after the last comma of the line.
  app.Write(kCodeTableFile, "2007,000,,,,,,\r\n2007,005,a,b,c,d,e,\r\n2007,010,A,B,C,D,E,F\r\n");
  CodeTable table;
  LoadStatus status = LoadCodeTable(table);
  EXPECT_TRUE(status.complete()) << status.Text();
  EXPECT_EQ(table.rows_read, 3);
  struct Case { const char* code; int column; const char* want; };
  for (Case c : {Case{"000", 2, ""}, {"000", 7, ""}, {"005", 2, "a"}, {"005", 6, "e"}, {"005", 7, ""},
                 {"010", 2, "A"}, {"010", 7, "F"}})
    EXPECT_EQ(LookupCodeTable(table, "2007", c.code, c.column), c.want) << c.code << "/" << c.column;
}

TEST(CodeTable, MissingFileIsReportedAndNotCreated) {
  TempAppFolder app;
  CodeTable table;
  LoadStatus status = LoadCodeTable(table);
  ASSERT_EQ(status.problems.size(), 1u);
  EXPECT_NE(status.problems[0].find("JRACODE/CodeTable.csv"), std::string::npos);
  EXPECT_FALSE(app.Exists(kCodeTableFile));
  EXPECT_FALSE(app.Exists("JRACODE"));
  EXPECT_EQ(LookupCodeTable(table, "2001", "05", 4), "");
}

TEST(CodeTable, RowsBeyond501AreReportedAndNotKept) {
  TempAppFolder app;
  std::string text;
  for (int r = 0; r < 503; ++r) text += Row("3000", std::to_string(r), "n" + std::to_string(r));
  app.Write(kCodeTableFile, EncodeCp932(text));
  CodeTable table;
  LoadStatus status = LoadCodeTable(table);
  ASSERT_EQ(status.problems.size(), 1u);
  EXPECT_NE(status.problems[0].find("CodeTable.csv"), std::string::npos);
  EXPECT_NE(status.problems[0].find("503"), std::string::npos);
  EXPECT_EQ(table.rows_read, 501);
  EXPECT_EQ(LookupCodeTable(table, "3000", "500", 4), "n500");
  EXPECT_EQ(LookupCodeTable(table, "3000", "501", 4), "");
}

TEST(CodeTable, LastRowWithFewerThanEightValuesIsReportedAndDropped) {
  TempAppFolder app;
  app.Write(kCodeTableFile, EncodeCp932(Row("2001", "01", "Sapporo") + "2001,02,a,b\r\n"));
  CodeTable table;
  LoadStatus status = LoadCodeTable(table);
  ASSERT_EQ(status.problems.size(), 1u);
  EXPECT_NE(status.problems[0].find("CodeTable.csv"), std::string::npos);
  EXPECT_EQ(table.rows_read, 1);
  EXPECT_EQ(LookupCodeTable(table, "2001", "01", 4), "Sapporo");
  EXPECT_EQ(LookupCodeTable(table, "2001", "02", 2), "");
}

// A file cut while it was written ends inside its last line: that row may be
// whole in its values but not in its last name, so it is told at its line and
// not kept, however many values it still has.
TEST(CodeTable, ALastLineWithoutItsLineEndIsToldAtItsLineAndNotKept) {
  const std::string first = Row("2001", "01", "Sapporo");
  const struct {
    const char* what;
    std::string tail;
  } cases[] = {
      {"cut inside its last name", "2001,02,\"名前2\",名前3,\"Hakod"},
      {"cut after its last value", "2001,02,\"名前2\",名前3,\"Hakodate\",5,6,7"},
      {"cut between its CR and LF", "2001,02,\"名前2\",名前3,\"Hakodate\",5,6,7\r"},
      {"cut after two values", "2001,02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempAppFolder app;
    app.Write(kCodeTableFile, EncodeCp932(first + c.tail));
    CodeTable table;
    const LoadStatus status = LoadCodeTable(table);
    ASSERT_EQ(status.problems.size(), 1u);
    EXPECT_NE(status.problems[0].find("CodeTable.csv の 2 行目"), std::string::npos) << status.problems[0];
    EXPECT_NE(status.problems[0].find("切れています"), std::string::npos) << status.problems[0];
    EXPECT_EQ(table.rows_read, 1);
    EXPECT_EQ(LookupCodeTable(table, "2001", "02", 4), "");
    EXPECT_EQ(LookupCodeTable(table, "2001", "01", 4), "Sapporo");
  }
  // Every line ended: nothing to tell.
  TempAppFolder app;
  app.Write(kCodeTableFile, EncodeCp932(first + Row("2001", "02", "Hakodate")));
  CodeTable table;
  EXPECT_TRUE(LoadCodeTable(table).problems.empty());
  EXPECT_EQ(table.rows_read, 2);
}

}  // namespace
}  // namespace kov
