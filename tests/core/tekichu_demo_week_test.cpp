// The result files and hit tables of a demo week predicted after its results
// (and, for the entries week, before them). The hit lines of every race are
// checked against hits recomputed here from the race's point sort files and
// its payout record, and the day's rates against those hits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "demo_week_road.h"
#include "records/working_files.h"

namespace kov {
namespace {

using testing::TempAppFolder;

std::vector<std::string> Lines(const std::string& text) { return testing::CrLfLines(text); }

using testing::Cells;

// Point codes of a point sort file, in line order; [0] unused.
std::vector<std::string> Points(const TempAppFolder& folder, const std::string& race_key, const char* name) {
  std::vector<std::string> points{""};
  for (const std::string& line : Lines(folder.Read("KAIME/" + race_key + name))) points.push_back(Cells(line).at(2));
  return points;
}

std::string N2(long long n) { return RightChars(" " + IntText(n), 2); }
std::string Pair(const std::string& k, const char* joint) {
  return N2(std::stoi(k.substr(0, 2))) + EncodeCp932(joint) + N2(std::stoi(k.substr(2, 2)));
}
std::string Trio(const std::string& k, const char* joint) {
  return Pair(k.substr(0, 4), joint) + EncodeCp932(joint) + N2(std::stoi(k.substr(4, 2)));
}

// One hit as the result file writes it, with the totals group it feeds.
struct ExpectedHit {
  std::string line;
  int group;  // 0 馬連, 1 ワイド, 2 馬単表, 3 馬単裏, 4 ３連複, 5 ３連単
  int tier;   // 0..2, or -1 outside the tiers
};

// Every hit of a race, recomputed from the point lists and payouts by the
// rules of the hit lines: bet types in order, points outer, entries inner.
std::vector<ExpectedHit> RecomputeHits(const TempAppFolder& folder, const std::string& race_key, const HrFields& hr) {
  const auto umaren = Points(folder, race_key, "UMARENSORT.dat");
  const auto umatan = Points(folder, race_key, "UMATANSORT.dat");
  const auto sanpuku = Points(folder, race_key, "SANRENSORT.dat");
  const auto santan = Points(folder, race_key, "SANRENTANSORT.dat");
  std::vector<ExpectedHit> hits;
  int number = 0;
  auto tier_of = [](int k, int size) { return k <= 3 * size ? (k - 1) / size : -1; };
  const char* words[] = {"本線", "準本線", "伏兵"};
  auto add = [&](int k, int size, int group, const std::string& code, const std::string& suffix,
                 const std::string& kumi, const std::string& pay) {
    ++number;
    const int tier = tier_of(k, size);
    if (tier < 0) {
      hits.push_back({"", group, tier});
      return;
    }
    const std::string label = std::string(words[tier]) + std::to_string(k - tier * size) + suffix;
    hits.push_back({"\"AT\",\"" + std::to_string(number) + "\",\"" + code + "\",\"" + EncodeCp932(label) + "\",\"" +
                        kumi + "\",\"" + IntText(static_cast<long long>(Val(pay))) + "\"",
                    group, tier});
  };
  for (std::size_t k = 1; k < umaren.size(); ++k)
    for (const PayEntry& e : hr.PayUmaren)
      if (e.Kumi == umaren[k]) add(static_cast<int>(k), 6, 0, "1", "点目 的中", Pair(e.Kumi, "-"), e.Pay);
  int wide = 1;
  for (std::size_t k = 1; k < umaren.size(); ++k)
    for (const PayEntry& e : hr.PayWide)
      if (e.Kumi == umaren[k]) add(static_cast<int>(k), 6, 1, std::to_string(++wide), "点目 的中", Pair(e.Kumi, "-"), e.Pay);
  for (std::size_t k = 1; k < umatan.size(); ++k)
    for (const PayEntry& e : hr.PayUmatan) {
      if (e.Kumi == umatan[k]) add(static_cast<int>(k), 6, 2, "5", "正順 的中", Pair(e.Kumi, "→"), e.Pay);
      if (e.Kumi.substr(2, 2) + e.Kumi.substr(0, 2) == umatan[k])
        add(static_cast<int>(k), 6, 3, "5", "逆順 的中", Pair(e.Kumi, "→"), e.Pay);
    }
  for (std::size_t k = 1; k < sanpuku.size(); ++k)
    for (const PayEntry& e : hr.PaySanrenpuku)
      if (e.Kumi == sanpuku[k]) add(static_cast<int>(k), 7, 4, "6", "点目 的中", Trio(e.Kumi, "-"), e.Pay);
  for (std::size_t k = 1; k < santan.size(); ++k) {
    const std::string& p = santan[k];
    const std::string a = p.substr(0, 2), b = p.substr(2, 2), c = p.substr(4, 2);
    const std::string orders[] = {a + b + c, a + c + b, b + a + c, b + c + a, c + a + b, c + b + a};
    for (const PayEntry& e : hr.PaySanrentan) {
      if (e.Kumi == "000000") break;
      for (int n = 0; n < 6; ++n) {
        if (orders[n] != e.Kumi) continue;
        const bool joined = k <= 7 && n >= 2;  // 本線 orders 3 to 6 put the blank last
        const std::string suffix = "第" + std::to_string(n + 1) + (joined ? "順的中 " : "順 的中");
        add(static_cast<int>(k), 7, 5, "7", suffix, Trio(e.Kumi, "→"), e.Pay);
      }
    }
  }
  return hits;
}

class TekichuDemoWeek : public ::testing::Test {
 protected:
  void Predict(const std::string& phase) {
    testing::ExpectNoFailureIn(testing::PredictDemoWeek(folder, phase, state, board), {RaceWriterName(kWriteTekichuFiles)});
  }
  // Day keys of the week's races, in race-list order, from the race and
  // payout records.
  std::vector<std::string> DayKeys() const {
    std::map<std::string, std::string> day_of = testing::DayKeysByRace(folder);
    std::vector<std::string> keys;
    for (int r = 1; r <= state.RaceCount; ++r) {
      const std::string& key = day_of[state.RaceKeys[static_cast<std::size_t>(r)]];
      if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    return keys;
  }
  std::set<std::string> FilesEndingWith(const std::string& tail) const {
    return testing::FilesEndingWith(folder / "TEKICHU", tail);
  }

  TempAppFolder folder;
  PredictionState state;
  RecordingStatusBoard board;
};

TEST_F(TekichuDemoWeek, ResultsWeekHitsAgreeWithTheSortFilesAndPayouts) {
  Predict("results");
  ASSERT_EQ(state.ResultsConfirmed, 1);
  ASSERT_GT(state.RaceCount, 0);
  std::map<std::string, HrFields> payouts;  // by race key
  const std::string hr_file = folder.Read("HRTHISWEEKN.dat");
  for (std::size_t at = 0; at + kHrRecordLength <= hr_file.size(); at += kHrRecordLength) {
    HrFields hr;
    ParseHR(hr_file.substr(at, kHrRecordLength), hr);
    payouts[hr.RaceId16.Year + hr.RaceId16.MonthDay + hr.RaceId16.JyoCD + hr.RaceId16.RaceNum] = hr;
  }

  const std::vector<std::string> days = DayKeys();
  EXPECT_EQ(FilesEndingWith("lupRCM.txt"), std::set<std::string>(days.begin(), days.end()));
  EXPECT_EQ(FilesEndingWith("tekichu.txt"), std::set<std::string>(days.begin(), days.end()));
  EXPECT_TRUE(FilesEndingWith("lup.txt").empty());

  std::size_t races_seen = 0, hits_seen = 0;
  for (const std::string& day : days) {
    SCOPED_TRACE(day);
    const auto lines = Lines(folder.Read("TEKICHU/" + day + "lupRCM.txt"));
    const auto table = Lines(folder.Read("TEKICHU/" + day + "tekichu.txt"));
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(Cells(table[1]).size(), 8u);
    // Per tier and group: hits of the day and the last race number.
    int hit_counts[6][3] = {};
    int last_race = 0;
    std::size_t races = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (Cells(lines[i])[0] != "RC") continue;
      const std::string race_num = Cells(lines[i]).at(3);
      const std::string race_key = day.substr(0, 10) + race_num;
      SCOPED_TRACE(race_key);
      ++races;
      if (races == 1) {
        EXPECT_EQ(race_num, "01");
      }
      last_race = std::stoi(race_num);
      std::vector<std::string> at_lines;
      bool has_kk = false;
      std::size_t j = i + 1;
      for (; j < lines.size() && Cells(lines[j])[0] != "RC"; ++j) {
        if (Cells(lines[j])[0] == "AT") at_lines.push_back(lines[j]);
        if (Cells(lines[j])[0] == "KK") has_kk = true;
      }
      ASSERT_TRUE(payouts.count(race_key));
      EXPECT_TRUE(has_kk);
      std::vector<std::string> expected;
      for (const ExpectedHit& hit : RecomputeHits(folder, race_key, payouts[race_key])) {
        if (!hit.line.empty()) expected.push_back(hit.line);
        if (hit.tier >= 0) ++hit_counts[hit.group][hit.tier];
      }
      EXPECT_EQ(at_lines, expected);
      hits_seen += at_lines.size();
      // The race's four rows: 的中, 当目, 配当, 予人, eight cells each.
      const std::size_t row = 2 + 4 * (races - 1);
      ASSERT_GE(table.size(), row + 4);
      EXPECT_EQ(Cells(table[row])[0], race_num + EncodeCp932("R 的中"));
      for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(Cells(table[row + r]).size(), 8u);
    }
    EXPECT_EQ(table.size(), 2 + 4 * races);
    races_seen += races;

    // The day's rates: hits per race of the day, in percent cut to one decimal.
    const auto rates = Lines(folder.Read("TEKICHU/" + day + "kaiteki.txt"));
    ASSERT_EQ(rates.size(), 9u);
    const int row_groups[] = {0, 2, 3, 4, 5, 1};  // 馬連, 馬単表, 馬単裏, ３連複, ３連単, ワイド
    for (int r = 0; r < 6; ++r) {
      const auto cells = Cells(rates[static_cast<std::size_t>(3 + r)]);
      ASSERT_EQ(cells.size(), 7u);
      for (int tier = 0; tier < 3; ++tier) {
        const double rate = std::floor(hit_counts[row_groups[r]][tier] * 1000.0 / last_race) * 0.1;
        EXPECT_EQ(cells[static_cast<std::size_t>(4 + tier)], DoubleText(rate)) << DecodeCp932(cells[0]) << tier;
      }
    }
  }
  EXPECT_EQ(races_seen, static_cast<std::size_t>(state.RaceCount));
  EXPECT_GT(hits_seen, 0u);
}

TEST_F(TekichuDemoWeek, EntriesWeekHasResultFilesWithoutPayoutsOrHits) {
  Predict("entries");
  ASSERT_EQ(state.ResultsConfirmed, 0);
  const std::vector<std::string> days = DayKeys();
  EXPECT_EQ(FilesEndingWith("lup.txt"), std::set<std::string>(days.begin(), days.end()));
  EXPECT_TRUE(FilesEndingWith("lupRCM.txt").empty());
  EXPECT_TRUE(FilesEndingWith("tekichu.txt").empty());
  std::size_t races = 0;
  for (const std::string& day : days) {
    for (const std::string& line : Lines(folder.Read("TEKICHU/" + day + "lup.txt"))) {
      const std::string code = Cells(line)[0];
      EXPECT_TRUE(code != "KK" && code != "KS" && code != "AT" && code.substr(0, 3) != "ATQ") << line;
      if (code == "RC") ++races;
      if (code == "RR") {
        EXPECT_EQ(Cells(line).size(), 13u);
      }
    }
  }
  EXPECT_EQ(races, static_cast<std::size_t>(state.RaceCount));
}

}  // namespace
}  // namespace kov
