// Lines of the race's sort files, raw score file and point sort files.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "prediction/kaime_files.h"

namespace kov {
namespace {

std::string Q(std::string_view utf8) { return "\"" + EncodeCp932(utf8) + "\""; }

SortFileHorse Horse7() {
  SortFileHorse h;
  h.number = 7;
  h.wakuban = "4";
  h.yoso_juni = " 3";
  h.sex_name = EncodeCp932("牡");
  h.barei = "04";
  // 12 characters and blanks up to the field's 36 bytes; the files show 9.
  h.bamei = EncodeCp932("アイウエオカキクケコサシ") + std::string(12, ' ');
  h.futan = "55.0";
  h.shinraido = {"A", "B", "C", "D"};
  h.kishu_name = EncodeCp932("ﾙﾒｰﾙﾃﾞﾑﾛ");  // 8 one-byte characters: the files show 4
  h.chokyo_name = EncodeCp932("藤沢和雄");
  h.suitei_time = "1.12.00";
  h.suitei_agari = "36.00";
  h.suitei_jisoku = 60.0f;  // 60 x 16.666 = 999.96 metres per minute
  return h;
}

TEST(KaimeFiles, RaceSortLineHasFifteenCellsOnlyTheFirstANumber) {
  EXPECT_EQ(RaceSortLine(Horse7()), "7,\"4\",\" 7\",\" 3\"," + Q("牡") + ",\" 4\"," + Q("アイウエオカキクケ") +
                                        ",\"55.0\",\"A\",\"B\",\"C\",\"D\"," + Q("ﾙﾒｰﾙ") +
                                        ",\"1.12.00\",\" 999\"\r\n");
}

TEST(KaimeFiles, LupSortLineHasNoGradesButTheTrainerAndLastSplit) {
  EXPECT_EQ(LupSortLine(Horse7()), "7,\"4\",\" 7\",\" 3\"," + Q("牡") + ",\" 4\"," + Q("アイウエオカキクケ") +
                                       ",\"55.0\"," + Q("ﾙﾒｰﾙ") + "," + Q("藤沢和雄") +
                                       ",\"1.12.00\",\"36.00\"\r\n");
}

TEST(KaimeFiles, AgeAndSpeedCells) {
  EXPECT_EQ(AgeCell("04"), " 4");
  EXPECT_EQ(AgeCell("10"), "10");
  // A horse without records has no age: its line is still written, with blanks.
  EXPECT_EQ(AgeCell("  "), "  ");
  EXPECT_EQ(AgeCell(""), "  ");
  EXPECT_EQ(AgeCell("x1"), "  ");
  SortFileHorse h = Horse7();
  h.number = 12;
  h.barei = "  ";
  h.suitei_time = "";
  std::string line = RaceSortLine(h);
  std::string head = "12,\"4\",\"12\",\" 3\"," + Q("牡") + ",\"  \",";
  EXPECT_EQ(line.substr(0, head.size()), head);
  EXPECT_NE(line.find(",\"\",\" 999\"\r\n"), std::string::npos) << line;

  EXPECT_EQ(MetresPerMinuteCell(0.0f), " 0");  // one blank in front, then cut to four
  EXPECT_EQ(MetresPerMinuteCell(61.0f), "1016");   // 1016.626
  EXPECT_EQ(MetresPerMinuteCell(3.0f), " 49");  // 49.998
  EXPECT_EQ(MetresPerMinuteCell(700.0f), "1666");  // 11666.2: the last four digits
  // A damaged speed read from a runner record has no figure: blanks, not a
  // number made up by an out-of-range conversion.
  EXPECT_EQ(MetresPerMinuteCell(std::numeric_limits<float>::quiet_NaN()), "    ");
  EXPECT_EQ(MetresPerMinuteCell(std::numeric_limits<float>::infinity()), "    ");
  EXPECT_EQ(MetresPerMinuteCell(3.0e30f), "    ");
}

TEST(KaimeFiles, RawAndPointSortLines) {
  EXPECT_EQ(RawPairLine("202007250511", "0102", 120.5f, 120.5f, 0.0f),
            "\"202007250511\",\"Umaren\",\"0102\",120.5,120.5,0\r\n");
  EXPECT_EQ(RawTrioLine("202007250511", "010203", 181.25f, 181.25f, 0.0f),
            "\"202007250511\",\"Sanrenpuku\",\"010203\",181.25,181.25,0\r\n");
  std::vector<std::string> codes{"", "0203", "0102"};
  std::vector<float> scores{0.0f, 121.23456f, 120.0f};
  struct Case {
    PointSortKind kind;
    const char* suffix;
    const char* word;
  };
  for (Case c : {Case{PointSortKind::kUmaren, "UMARENSORT.dat", "Umaren"},
                 Case{PointSortKind::kUmatan, "UMATANSORT.dat", "Umatan"},
                 Case{PointSortKind::kSanrenpuku, "SANRENSORT.dat", "Sanrenpuke"},
                 Case{PointSortKind::kSanrentan, "SANRENTANSORT.dat", "sanrentan"}}) {
    EXPECT_EQ(PointSortSuffix(c.kind), c.suffix);
    std::string w = c.word;
    EXPECT_EQ(PointSortText(c.kind, "202007250511", codes, scores, 2),
              "\"202007250511\",\"" + w + "\",\"0203\",121.2346\r\n\"202007250511\",\"" + w + "\",\"0102\",120\r\n");
  }
  EXPECT_EQ(PointSortText(PointSortKind::kUmaren, "202007250511", codes, scores, 0), "");
}

}  // namespace
}  // namespace kov
