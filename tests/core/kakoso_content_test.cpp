// The past-runs grid of one horse, cell for cell against the record bytes at
// the offsets the row table gives, the single-precision texts, and which
// clicked texts may open a file at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "extended/code_table.h"
#include "test_folder.h"
#include "viewers/kakoso_content.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;

constexpr std::size_t kRecord = 2607;

enum Kind { T, Course, Week, Join, Lap, Single };
struct Row {
  int row;
  const char* caption;
  Kind kind;
  std::size_t offset, width, offset2 = 0, width2 = 0;
};
// Rows 1 to 161: caption, and where the cell comes from.
const std::vector<Row> kRows = {
    {1, "レコードスペック", T, 0, 2},
    {2, "データ区分", T, 2, 1},
    {3, "作成年月日", T, 3, 8},
    {4, "レース年月日", T, 11, 8},
    {5, "レース開催場所回日R", Course, 21, 6},
    {6, "枠馬番血統番号", T, 27, 13},
    {7, "馬名", T, 788, 36},
    {8, "生年月日", T, 206, 8},
    {9, "馬招待地区", T, 214, 20},
    {10, "生産者コード", T, 234, 8},
    {11, "生産地", T, 314, 20},
    {12, "父馬繁殖番号", T, 334, 10},
    {13, "父馬生年", T, 380, 4},
    {14, "父馬生産地", T, 384, 20},
    {15, "母馬繁殖番号", T, 404, 10},
    {16, "母馬生年", T, 414, 4},
    {17, "母馬生産地", T, 418, 20},
    {18, "母父馬繁殖番号", T, 508, 10},
    {19, "母父馬生年", T, 554, 4},
    {20, "母父馬生産地", T, 558, 20},
    {21, "馬記号", T, 825, 2},
    {22, "馬性別", T, 827, 1},
    {23, "馬品種", T, 828, 1},
    {24, "馬毛色", T, 829, 2},
    {25, "東西所属", T, 831, 1},
    {26, "調教師コード", T, 832, 5},
    {27, "馬主コード", T, 845, 6},
    {28, "服色表示", T, 915, 60},
    {29, "負担重量", T, 975, 3},
    {30, "変更前負担重量", T, 978, 3},
    {31, "ブリンカー使用区分", T, 981, 1},
    {32, "曜日", Week, 42, 1},
    {33, "騎手コード", T, 983, 5},
    {34, "騎手略称", T, 1023, 8},
    {35, "騎手生年月日", T, 988, 8},
    {36, "騎手性別", T, 996, 1},
    {37, "騎乗資格区分", T, 1017, 1},
    {38, "騎手招待地区", T, 997, 20},
    {39, "変更前騎手コード", T, 1018, 5},
    {40, "変更前騎手略称", T, 1031, 8},
    {41, "見習い区分", T, 1039, 1},
    {42, "変更前見習い区分", T, 1040, 1},
    {43, "馬体重", T, 1041, 3},
    {44, "前走増減符号", T, 1044, 1},
    {45, "前走増減差", T, 1045, 3},
    {46, "異常区分", T, 1048, 1},
    {47, "入線順位　1着との秒差", Join, 1049, 2, 1110, 4},
    {48, "確定順位", T, 1051, 2},
    {49, "同着区分", T, 1053, 1},
    {50, "同着頭数", T, 1054, 1},
    {51, "走破タイム", T, 1055, 4},
    {52, "着差コード", T, 1059, 3},
    {53, "着差コード+", T, 1062, 3},
    {54, "着差コード++", T, 1065, 3},
    {55, "第1コーナー順位", T, 1068, 2},
    {56, "第2コーナー順位", T, 1070, 2},
    {57, "第3コーナー順位", T, 1072, 2},
    {58, "第4コーナー順位", T, 1074, 2},
    {59, "単勝オッズ", T, 1076, 4},
    {60, "単勝人気", T, 1080, 2},
    {61, "本賞金", T, 1082, 8},
    {62, "付加賞金", T, 1090, 8},
    {63, "予備", T, 1098, 3},
    {64, "予備", T, 1101, 3},
    {65, "後半4Fタイム", T, 1104, 3},
    {66, "後半3Fタイム", T, 1107, 3},
    {67, "レースグレイド", T, 1114, 1},
    {68, "変更前レースグレイド", T, 1115, 1},
    {69, "競走条件種別", T, 1116, 2},
    {70, "競走条件記号", T, 1118, 3},
    {71, "競走重量種別", T, 1121, 1},
    {72, "競走2歳条件", T, 1122, 3},
    {73, "競走3歳条件", T, 1125, 3},
    {74, "競走4歳条件", T, 1128, 3},
    {75, "競走5歳以上条件", T, 1131, 3},
    {76, "競走最若年条件", T, 1134, 3},
    {77, "距離(m)", T, 1137, 4},
    {78, "変更前距離(m)", T, 1141, 4},
    {79, "トラックコード", T, 1145, 2},
    {80, "変更前トラックコード", T, 1147, 2},
    {81, "コース区分", T, 1149, 2},
    {82, "変更前コース区分", T, 1151, 2},
    {83, "本賞金1着", T, 1153, 8},
    {84, "本賞金2着", T, 1161, 8},
    {85, "本賞金3着", T, 1169, 8},
    {86, "本賞金4着", T, 1177, 8},
    {87, "本賞金5着", T, 1185, 8},
    {88, "同着本賞金5着", T, 1193, 8},
    {89, "同着本賞金5着", T, 1201, 8},
    {90, "同着変更前1着本賞金", T, 1249, 8},
    {91, "同着変更前2着本賞金", T, 1257, 8},
    {92, "同着変更前3着本賞金", T, 1265, 8},
    {93, "同着変更前4着本賞金", T, 1273, 8},
    {94, "同着変更前5着本賞金", T, 1281, 8},
    {95, "付加賞金1着", T, 1209, 8},
    {96, "付加賞金2着", T, 1217, 8},
    {97, "付加賞金3着", T, 1225, 8},
    {98, "同着付加賞金3着", T, 1233, 8},
    {99, "同着付加賞金3着", T, 1241, 8},
    {100, "同着変更前1着付加賞金", T, 1289, 8},
    {101, "同着変更前2着付加賞金", T, 1297, 8},
    {102, "同着変更前3着付加賞金", T, 1305, 8},
    {103, "発走時刻", T, 1313, 4},
    {104, "変更前発走時刻", T, 1317, 4},
    {105, "登録頭数", T, 1321, 2},
    {106, "出走頭数", T, 1323, 2},
    {107, "入線頭数", T, 1325, 2},
    {108, "天候コード", T, 1327, 1},
    {109, "芝馬場状態", T, 1328, 1},
    {110, "ダート馬場状態", T, 1329, 1},
    {111, "ハロン毎先頭馬タイム", Lap, 1330, 3},
    {112, "障害マイルタイム", T, 1405, 4},
    {113, "前半4Fラップタイム計", T, 1412, 3},
    {114, "前半3Fラップタイム計", T, 1409, 3},
    {115, "後半4Fラップタイム計", T, 1418, 3},
    {116, "後半3Fラップタイム計", T, 1415, 3},
    {117, "コ周回各馬通過順位0", T, 1421, 72},
    {118, "コ周回各馬通過順位1", T, 1493, 72},
    {119, "コ周回各馬通過順位2", T, 1565, 72},
    {120, "コ周回各馬通過順位3", T, 1637, 72},
    {121, "累計本賞金対数", T, 40, 2},
    {122, "上がり時速", T, 1709, 7},
    {123, "ペース時速", T, 1716, 7},
    {124, "走破時速", T, 1723, 7},
    {125, "予想上がり時速", T, 1730, 7},
    {126, "予想ペース時速", T, 1737, 7},
    {127, "予想走破時速", T, 1744, 7},
    {128, "騎手サンプル数", T, 1751, 7},
    {129, "生産者サンプル数", T, 1758, 7},
    {130, "調教師サンプル数", T, 1765, 7},
    {131, "父父馬サンプル数", T, 1772, 7},
    {132, "母父馬サンプル数", T, 1779, 7},
    {133, "生産者名", T, 242, 72},
    {134, "調教師名", T, 837, 8},
    {135, "父馬名", T, 344, 36},
    {136, "母父馬名", T, 518, 36},
    {137, "市場コード", T, 53, 6},
    {138, "市場主催者", T, 59, 40},
    {139, "市場名", T, 99, 80},
    {140, "取引馬齢開終", Join, 195, 1, 179, 16},
    {141, "市場取引価格", T, 196, 10},
    {142, "上がり時速（単）", Single, 2525, 4},
    {143, "ペース時速（単）", Single, 2529, 4},
    {144, "走破時速（単）", Single, 2533, 4},
    {145, "予想上がり時速（単）", Single, 2537, 4},
    {146, "予想ペース時速（単）", Single, 2541, 4},
    {147, "予想走破時速（単）", Single, 2545, 4},
    {148, "合成予想走破時速（単）", Single, 2549, 4},
    {149, "実測走破時速-合成走破（単）", Single, 2553, 4},
    {150, "予想走破時速-合成走破（単）", Single, 2557, 4},
    {151, "実測上がり-予想上がり（単）", Single, 2561, 4},
    {152, "実測ペース-予想ペース（単）", Single, 2565, 4},
    {153, "実測走破-予想走破（単）", Single, 2569, 4},
    {154, "100*(sps-spa)/(spp-spa)", Single, 2573, 4},
    {155, "", Single, 2577, 4},
    {156, "", Single, 2581, 4},
    {157, "", Single, 2585, 4},
    {158, "", Single, 2589, 4},
    {159, "", Single, 2593, 4},
    {160, "", Single, 2597, 4},
    {161, "", Single, 2601, 4},
};
struct Factor {
  int i;
  const char* name;
  std::size_t code_offset, code_width;
};
const std::vector<Factor> kFactors = {
    {1, " 年度", 1849, 9},
    {2, " 開催場所距離", 1858, 11},
    {3, " 前走走行情報", 1869, 9},
    {4, " 負担重量", 1878, 4},
    {5, " 本賞金", 1882, 5},
    {6, " 馬競走記号", 1887, 6},
    {7, " 騎手の複勝率", 1893, 5},
    {8, " 競走馬の複勝率", 1898, 4},
    {9, " 経験レース数", 1902, 3},
    {10, " 性別馬体重斤量％", 1905, 3},
    {11, " 馬体重", 1908, 4},
    {12, " 月齢", 1912, 3},
    {13, " 騎手アーニング", 1915, 6},
    {14, " 競走間隔", 1921, 6},
    {15, " 推定支持率（前前走）", 1927, 6},
    {16, " 天候馬場状態", 1933, 4},
    {17, " 調教師アーニング", 1937, 4},
    {18, " 騎手年齢見習い", 1941, 8},
    {19, " 調教師の複勝率", 1949, 5},
    {20, " 種牡馬アーニング", 1954, 10},
    {21, " 第何R", 1964, 10},
    {22, " タイム着差（前前走）", 1974, 5},
    {23, " 種牡馬距離複勝率", 1979, 10},
    {24, " 馬番", 1989, 6},
    {25, " 生れ月", 1995, 4},
    {26, " 前走タイム差", 1999, 4},
    {27, " 日次", 2003, 10},
    {28, " 登録数", 2013, 6},
    {29, " 前後ラップ比", 2019, 6},
    {30, " 馬主アーニング", 2025, 4},
};

// Little-endian single at a byte offset, written apart from the program's layout.
void PutSingle(std::string& image, std::size_t offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  for (int b = 0; b < 4; ++b) image[offset + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
}

// The values each record r (1..n) carries; every one has at most four decimals
// and seven digits, so its text is exact.
float SpeedSingleValue(int r, int j) { return static_cast<float>(r * 100 + j) + 0.25f; }
std::string SpeedSingleText(int r, int j) { return std::to_string(r * 100 + j) + ".25"; }
float AgariValue(int r, int i) { return -static_cast<float>(r + i) - 0.5f; }
std::string AgariText(int r, int i) { return "-" + std::to_string(r + i) + ".5"; }
float PaceValue(int, int i) { return static_cast<float>(i) + 0.0625f; }
std::string PaceText(int, int i) { return std::to_string(i) + ".0625"; }
float SohaValue(int r, int i) { return static_cast<float>(r * 10 + i); }
std::string SohaText(int r, int i) { return std::to_string(r * 10 + i); }

// Record r of a horse: every text byte a letter or digit that differs from
// record to record, a CP932 name, the race's course, meeting, day and weekday
// codes, an arrival position and time difference, four lap times, a never
// written name field, and the singles above.
std::string RecordImage(int r) {
  static const char kAlnum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string image(kRecord, '\0');
  uint32_t seed = 2654435761u * static_cast<uint32_t>(r);
  for (std::size_t i = 0; i < 2153; ++i) {
    seed = seed * 1664525u + 1013904223u;
    image[i] = kAlnum[(seed >> 16) % 62];
  }
  auto put = [&](std::size_t offset, const std::string& bytes) { image.replace(offset, bytes.size(), bytes); };
  std::string name = EncodeCp932("テストホース" + std::to_string(r));
  name.resize(36, ' ');
  put(788, name);
  put(19, r == 2 ? "07" : "05");  // 07: a course the code table lacks
  put(21, "0208" + std::string(r < 10 ? "0" : "") + std::to_string(r));
  put(42, "1");
  put(1049, "03");
  put(1110, "0005");
  put(1330, "123110115118");
  put(518, std::string(36, '\0'));  // the name slot of the group at 508 is never written
  for (int j = 0; j < 20; ++j) PutSingle(image, 2525 + 4 * j, SpeedSingleValue(r, j));
  for (int i = 0; i <= 30; ++i) {
    PutSingle(image, 2153 + 4 * i, AgariValue(r, i));
    PutSingle(image, 2277 + 4 * i, PaceValue(r, i));
    PutSingle(image, 2401 + 4 * i, SohaValue(r, i));
  }
  put(2605, "\r\n");
  return image;
}

void WriteCodeTable(const TempAppFolder& app) {
  app.Write(kCodeTableFile, EncodeCp932("2001,05,a,b,東京,c,d,e\r\n2002,1,a,b,土,c,d,e\r\n"));
}

void WriteHorse(const TempAppFolder& app, const std::string& id, int n) {
  std::string file;
  for (int r = 1; r <= n; ++r) file += RecordImage(r);
  app.Write("UMAGOTOEXTHISWEEKN/" + id + "EX.dat", file);
}

std::string Bytes(const std::string& image, std::size_t offset, std::size_t width) {
  return image.substr(offset, width);
}

// What row `row` shows for record r, by the row table.
std::string Expected(const Row& row, int r) {
  const std::string image = RecordImage(r);
  switch (row.kind) {
    case T:
      if (row.row == 7) return DecodeCp932(Bytes(image, 788, 36));
      if (row.row == 136) return "";  // NUL bytes show as nothing
      return Bytes(image, row.offset, row.width);
    case Course:
      return (r == 2 ? "" : "東京") + Bytes(image, row.offset, row.width);
    case Week:
      return "土";
    case Join:
      return Bytes(image, row.offset, row.width) + " " + Bytes(image, row.offset2, row.width2);
    case Lap:
      return "123-110-115-118-";
    case Single:
      return SpeedSingleText(r, static_cast<int>((row.offset - 2525) / 4));
  }
  return "?";
}

class KakosoContentTest : public ::testing::Test {
 protected:
  TempAppFolder app;
};

TEST_F(KakosoContentTest, TwelveRunsShowLatestFirstEveryRowCellForCell) {
  WriteCodeTable(app);
  WriteHorse(app, "2019104321", 12);
  const KakosoContent content = BuildKakosoContent("テストホース１２３４５６７８９０２０１９2019104321EX.dat");
  EXPECT_TRUE(content.status.complete()) << content.status.Text();
  const GridCells& g = content.cells;
  ASSERT_EQ(g.Rows(), 312);
  ASSERT_EQ(g.Cols(), 13);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Text(0, 0), "");
  EXPECT_EQ(g.ColWidth(0), 2000);
  for (int c = 1; c <= 12; ++c) {
    EXPECT_EQ(g.Text(0, c), "前 " + std::to_string(c - 1) + "走");
    EXPECT_EQ(g.ColWidth(c), 1500);
    EXPECT_EQ(g.ColAlignment(c), CellAlignment::Left);
  }
  EXPECT_EQ(g.Text(0, 11), "前 10走");

  ASSERT_EQ(kRows.size(), 161u);
  for (const Row& row : kRows) {
    EXPECT_EQ(g.Text(row.row, 0), row.caption) << "row " << row.row;
    for (int c = 1; c <= 12; ++c) {
      const int r = 12 - c + 1;
      EXPECT_EQ(g.Text(row.row, c), Expected(row, r)) << "row " << row.row << " column " << c;
    }
  }
  ASSERT_EQ(kFactors.size(), 30u);
  for (const Factor& f : kFactors) {
    const std::string number_and_name = std::to_string(f.i) + f.name;
    EXPECT_EQ(g.Text(161 + f.i, 0), "F" + number_and_name);
    EXPECT_EQ(g.Text(191 + f.i, 0), "FC" + number_and_name);
    EXPECT_EQ(g.Text(221 + f.i, 0), "AgariFW" + number_and_name);
    EXPECT_EQ(g.Text(251 + f.i, 0), "PaceFW" + number_and_name);
    EXPECT_EQ(g.Text(281 + f.i, 0), "SohaFW" + number_and_name);
    for (int c = 1; c <= 12; ++c) {
      const int r = 12 - c + 1;
      const std::string image = RecordImage(r);
      EXPECT_EQ(g.Text(161 + f.i, c), Bytes(image, f.code_offset, f.code_width)) << "F" << f.i;
      EXPECT_EQ(g.Text(191 + f.i, c), Bytes(image, 2029 + 4 * f.i, 4)) << "FC" << f.i;
      EXPECT_EQ(g.Text(221 + f.i, c), AgariText(r, f.i)) << "AgariFW" << f.i;
      EXPECT_EQ(g.Text(251 + f.i, c), PaceText(r, f.i)) << "PaceFW" << f.i;
      EXPECT_EQ(g.Text(281 + f.i, c), SohaText(r, f.i)) << "SohaFW" << f.i;
    }
  }

  // The cases worth reading out, in the words the operator sees.
  EXPECT_EQ(g.Text(47, 1), "03 0005");
  EXPECT_EQ(g.Text(111, 1), "123-110-115-118-");
  EXPECT_EQ(g.Text(5, 1), "東京020812");   // record 12: course 05, 2nd meeting, 8th day, race 12
  EXPECT_EQ(g.Text(5, 12), "東京020801");  // record 1 in the last column, 前 11走
  EXPECT_EQ(g.Text(5, 11), "020802");      // course 07 is not in the code table
  EXPECT_EQ(g.Text(32, 1), "土");
  EXPECT_EQ(g.Text(7, 1), "テストホース12" + std::string(36 - 14, ' '));  // blanks kept
  EXPECT_EQ(g.Text(136, 1), "");
  for (int row : {63, 64}) EXPECT_EQ(g.Text(row, 0), "予備");
  for (int row : {88, 89}) EXPECT_EQ(g.Text(row, 0), "同着本賞金5着");
  for (int row : {98, 99}) EXPECT_EQ(g.Text(row, 0), "同着付加賞金3着");
  for (int row = 155; row <= 161; ++row) {
    EXPECT_EQ(g.Text(row, 0), "");
    EXPECT_EQ(g.Text(row, 1), SpeedSingleText(12, row - 142));
  }
  EXPECT_EQ(g.Text(162, 0), "F1 年度");
  EXPECT_EQ(g.Text(172, 0), "F11 馬体重");
  EXPECT_EQ(g.Text(201, 0), "FC10 性別馬体重斤量％");
  EXPECT_EQ(g.Text(222, 0), "AgariFW1 年度");
  EXPECT_EQ(g.Text(281, 0), "PaceFW30 馬主アーニング");
  EXPECT_EQ(g.Text(311, 0), "SohaFW30 馬主アーニング");
}

TEST_F(KakosoContentTest, OneRunAndARecordCutShortByTheFileEnd) {
  WriteCodeTable(app);
  WriteHorse(app, "0000000001", 1);
  GridCells g = BuildKakosoContent("0000000001EX.dat").cells;
  ASSERT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.Text(0, 1), "前 0走");
  EXPECT_EQ(g.Text(1, 1), Bytes(RecordImage(1), 0, 2));

  // A last record shorter than a record is no run: only the whole ones show.
  app.Write("UMAGOTOEXTHISWEEKN/0000000002EX.dat", RecordImage(1) + RecordImage(2) + RecordImage(3).substr(0, 2000));
  const KakosoContent cut = BuildKakosoContent("x0000000002EX.dat");
  g = cut.cells;
  ASSERT_EQ(g.Cols(), 3);
  ASSERT_EQ(cut.status.problems.size(), 1u);  // the damage is told
  EXPECT_NE(cut.status.Text().find("2000"), std::string::npos) << cut.status.Text();
  EXPECT_NE(cut.status.Text().find("0000000002EX.dat"), std::string::npos) << cut.status.Text();
  EXPECT_EQ(g.Text(5, 1), "020802");
  EXPECT_EQ(g.Text(5, 2), "東京020801");
}

TEST_F(KakosoContentTest, WithoutACodeTableTheNamesStayEmptyAndTheOperatorIsTold) {
  WriteHorse(app, "0000000001", 1);
  const KakosoContent content = BuildKakosoContent("0000000001EX.dat");
  EXPECT_FALSE(content.status.complete());
  EXPECT_NE(content.status.Text().find("CodeTable.csv"), std::string::npos) << content.status.Text();
  EXPECT_EQ(content.cells.Text(5, 1), "020801");
  EXPECT_EQ(content.cells.Text(32, 1), "");
  EXPECT_EQ(content.cells.Text(7, 1).rfind("テストホース1", 0), 0u);
  EXPECT_FALSE(app.Exists(kCodeTableFile));
}

// Listing of every file and folder under the application folder.
std::set<std::string> Entries(const TempAppFolder& app) {
  std::set<std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(app.path())) entries.insert(e.path().string());
  return entries;
}

TEST_F(KakosoContentTest, OnlyTenDigitsAndEXdatOpenAFileAndNothingIsEverCreated) {
  WriteCodeTable(app);
  WriteHorse(app, "1234567890", 2);
  app.Write("secret0000EX.dat", RecordImage(1));
  app.Write("UMAGOTOEXTHISWEEKN/123456789EX.dat", RecordImage(1));
  app.Write("UMAGOTOEXTHISWEEKN/1234567890ex.dat", RecordImage(1));
  const std::set<std::string> before = Entries(app);

  struct Case {
    std::string text;
    int cols;  // 2 with no text for the design, 1 for the caption column alone
  };
  const std::vector<Case> cases = {
      {"", 2},                                   // an empty cell: the grid as designed
      {"1.34.50", 1},                            // a time cell
      {"123456789EX.dat", 1},                    // shorter than 16 characters
      {"1234567890ex.dat", 1},                   // the suffix differs in case
      {"12345678 0EX.dat", 1},                   // a blank among the digits
      {"1234567890EX.dat ", 1},                  // a trailing blank
      {"1234567890EX.dat\n", 1},
      {"../../secret0000EX.dat", 1},             // digits only, no path of its own
      {"/etc/../12345６7890EX.dat", 1},          // a full-width digit
      {"ホース../1234567890EX.dat", 3},          // a path before the name plays no part
      {"0987654321EX.dat", 1},                   // a horse with no extended file
      {"テストホース　　　　　　　　　　　　1234567890EX.dat", 3},
  };
  for (const Case& c : cases) {
    const KakosoContent content = BuildKakosoContent(c.text);
    EXPECT_TRUE(content.status.complete()) << c.text << ": " << content.status.Text();
    ASSERT_EQ(content.cells.Cols(), c.cols) << c.text;
    EXPECT_EQ(content.cells.Rows(), 312) << c.text;
    EXPECT_EQ(content.cells.Text(1, 0), c.cols == 2 && c.text.empty() ? "" : "レコードスペック") << c.text;
    EXPECT_EQ(content.cells.Text(311, 0), c.text.empty() ? "" : "SohaFW30 馬主アーニング") << c.text;
  }
  EXPECT_EQ(Entries(app), before);

  // Something other than a file under the name cannot be read: told, captions shown.
  fs::create_directories(app / "UMAGOTOEXTHISWEEKN/1111111111EX.dat");
  const KakosoContent folder_named = BuildKakosoContent("1111111111EX.dat");
  EXPECT_EQ(folder_named.cells.Cols(), 1);
  EXPECT_NE(folder_named.status.Text().find("1111111111EX.dat"), std::string::npos);

  // Without the folder a horse-name cell shows the captions and makes no folder.
  fs::remove_all(app / "UMAGOTOEXTHISWEEKN");
  EXPECT_EQ(BuildKakosoContent("1234567890EX.dat").cells.Cols(), 1);
  EXPECT_FALSE(fs::exists(app / "UMAGOTOEXTHISWEEKN"));
}

TEST(FormatSingle4, CutsToFourDecimalsTowardsMinusInfinityAndWritesASingle) {
  struct Case {
    float value;
    const char* text;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (Case c : {Case{62.345678f, "62.3456"}, {-0.12345f, "-0.1235"}, {1.5f, "1.5"}, {0.00004f, "0"},
                 {-0.00004f, "-0.0001"}, {0.0f, "0"}, {-0.0f, "0"}, {57.6f, "57.5999"}, {-2.0f, "-2"},
                 {123456.78f, "123456.8"}, {0.99999f, "0.9999"}, {-1.00001f, "-1.0001"},
                 {std::nanf(""), ""}, {inf, ""}, {-inf, ""}})
    EXPECT_EQ(FormatSingle4(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kov
