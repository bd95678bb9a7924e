// Bet CSVs: names, the line form, the points each file takes and small fields.
#include <gtest/gtest.h>

#include "crlf_lines.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "extended/code_table.h"
#include "prediction/kaime_csv.h"

namespace kov {
namespace {

std::vector<std::string> Lines(const std::string& text) { return testing::CrLfLines(text); }

// A bet line of race 202007250511: one of the bet kinds `kinds`, then `horses`
// two-digit horse numbers joined by '-', then the stake 100.
bool IsBetLine(const std::string& line, std::initializer_list<std::string_view> kinds, int horses) {
  std::string numbers = "NN";
  for (int h = 1; h < horses; ++h) numbers += "-NN";
  for (std::string_view kind : kinds) {
    const std::string head = "20200725,05,11," + std::string(kind) + ",";
    if (line.size() != head.size() + numbers.size() + 4 || line.compare(0, head.size(), head) != 0 ||
        line.compare(head.size() + numbers.size(), 4, ",100") != 0)
      continue;
    bool shaped = true;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const char c = line[head.size() + i];
      shaped = shaped && (numbers[i] == 'N' ? c >= '0' && c <= '9' : c == '-');
    }
    if (shaped) return true;
  }
  return false;
}

// Points 1..n as a list with element 0 unused.
std::vector<std::string> Points(std::vector<std::string> codes) {
  codes.insert(codes.begin(), "");
  return codes;
}

TEST(KaimeCsv, TheExampleLine) {
  // 馬連 of horses 3 and 7 in race 11 of course 05 on 2020-07-25.
  EXPECT_EQ(BetCsvLine("202007250511", "04", {"03", "07"}), "20200725,05,11,04,03-07,100\r\n");
  // Course code and race number keep their leading zeros.
  EXPECT_EQ(BetCsvText(BetCsvKind::kUmaren, "202007250501", Points({"0307"}), 1),
            "20200725,05,01,04,03-07,100\r\n");
}

TEST(KaimeCsv, FileNamesWithTheCourseNameMadeSafe) {
  CodeTable codes;
  codes.rows[0] = {"2001", "05", "東京", "", "東京", "", "", ""};
  codes.rows[1] = {"2001", "04", "新潟", "", "", "", "", ""};  // no name in column 4
  EXPECT_EQ(BetCsvPath("UMAREN", "202007250511", codes), "UMAREN/200725東京11R.csv");
  // A course without a name leaves nothing between the date and the race number.
  EXPECT_EQ(BetCsvPath("SANRENTAN", "202007250401", codes), "SANRENTAN/20072501R.csv");
  EXPECT_EQ(BetCsvPath("WIDE", "202007259912", codes), "WIDE/20072512R.csv");
  // An edited table cannot lead a file out of its folder.
  codes.rows[2] = {"2001", "06", "a/b", "", "a/b", "", "", ""};
  codes.rows[3] = {"2001", "07", "..", "", "../..", "", "", ""};
  EXPECT_EQ(BetCsvPath("WIDE", "202007250601", codes), "WIDE/200725a_b01R.csv");
  EXPECT_EQ(BetCsvPath("WIDE", "202007250701", codes), "WIDE/200725_____01R.csv");
  EXPECT_THROW(BetCsvPath("WIDE", "2020072505", codes), std::invalid_argument);
  EXPECT_THROW(BetCsvPath("WIDE", "20200725../1", codes), std::invalid_argument);
}

TEST(KaimeCsv, LinesOfAFullRace) {
  // 18 runners: more points than any file takes.
  std::vector<std::string> pairs{""}, trios{""};
  for (int k = 1; k <= 153; ++k) pairs.push_back(k % 2 ? "0305" : "0503");
  for (int k = 1; k <= 816; ++k) trios.push_back("070102");
  const std::string key = "202007250511";
  struct Case {
    BetCsvKind kind;
    const std::vector<std::string>* points;
    int count;
    std::size_t lines;
  };
  for (const Case& c : {Case{BetCsvKind::kUmaren, &pairs, 153, 7}, Case{BetCsvKind::kWide, &pairs, 153, 3},
                        Case{BetCsvKind::kUmatan, &pairs, 153, 14}, Case{BetCsvKind::kSanrenpuku, &trios, 816, 10},
                        Case{BetCsvKind::kSanrentan, &trios, 816, 60}}) {
    EXPECT_EQ(Lines(BetCsvText(c.kind, key, *c.points, c.count)).size(), c.lines);
  }
  std::vector<std::string> umatan = Lines(BetCsvText(BetCsvKind::kUmatan, key, pairs, 153));
  EXPECT_EQ(umatan[0], "20200725,05,11,06,03-05,100");
  EXPECT_EQ(umatan[1], "20200725,05,11,06,05-03,100");
  EXPECT_EQ(umatan[2], "20200725,05,11,06,05-03,100");
  EXPECT_EQ(umatan[3], "20200725,05,11,06,03-05,100");
  std::vector<std::string> santan = Lines(BetCsvText(BetCsvKind::kSanrentan, key, trios, 816));
  const char* orders[] = {"07-01-02", "07-02-01", "01-07-02", "01-02-07", "02-07-01", "02-01-07"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(santan[i], std::string("20200725,05,11,08,") + orders[i] + ",100");
  EXPECT_EQ(Lines(BetCsvText(BetCsvKind::kSanrenpuku, key, trios, 816))[9], "20200725,05,11,07,07-01-02,100");
  EXPECT_EQ(Lines(BetCsvText(BetCsvKind::kWide, key, pairs, 153))[2], "20200725,05,11,05,03-05,100");
}

TEST(KaimeCsv, SmallFieldsWriteOnlyThePointsThatExist) {
  struct Case {
    int runners;
    std::size_t umaren, wide, umatan, sanrenpuku, sanrentan;
  };
  for (Case c : {Case{2, 1, 1, 2, 0, 0}, Case{3, 3, 3, 6, 1, 6}, Case{4, 6, 3, 12, 4, 24}, Case{1, 0, 0, 0, 0, 0}}) {
    std::vector<std::string> pairs{""}, trios{""};
    for (int j = 1; j <= c.runners; ++j) {
      for (int k = j + 1; k <= c.runners; ++k) {
        pairs.push_back("0" + std::to_string(j) + "0" + std::to_string(k));
        for (int l = k + 1; l <= c.runners; ++l) {
          trios.push_back("0" + std::to_string(j) + "0" + std::to_string(k) + "0" + std::to_string(l));
        }
      }
    }
    int np = static_cast<int>(pairs.size()) - 1, nt = static_cast<int>(trios.size()) - 1;
    struct Out {
      BetCsvKind kind;
      std::size_t expected;
    };
    for (Out o : {Out{BetCsvKind::kUmaren, c.umaren}, Out{BetCsvKind::kWide, c.wide},
                  Out{BetCsvKind::kUmatan, c.umatan}, Out{BetCsvKind::kSanrenpuku, c.sanrenpuku},
                  Out{BetCsvKind::kSanrentan, c.sanrentan}}) {
      bool trio = o.kind == BetCsvKind::kSanrenpuku || o.kind == BetCsvKind::kSanrentan;
      std::vector<std::string> lines =
          Lines(BetCsvText(o.kind, "202007250511", trio ? trios : pairs, trio ? nt : np));
      EXPECT_EQ(lines.size(), o.expected) << c.runners << " runners, kind " << static_cast<int>(o.kind);
      for (const std::string& line : lines)
        EXPECT_TRUE(trio ? IsBetLine(line, {"07", "08"}, 3) : IsBetLine(line, {"04", "05", "06"}, 2)) << line;
    }
  }
}

}  // namespace
}  // namespace kov
