// The second bet scheme over a demo week predicted before and after its
// results: one line-up file per course-day, every race's block with its
// fifteen bet lines, the hit table's three rows per race, and the rate file
// agreeing with the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "demo_week_road.h"
#include "prediction/race_stages.h"

namespace kov {
namespace {

using testing::Cells;

const std::vector<std::string> kBetCodes = {"TF1", "TF2", "UF1", "UF2", "UBX", "S11", "S12", "S1A",
                                            "S21", "S22", "S2A", "S31", "S32", "S3A", "SBX"};

class PcBetsDemoWeek : public ::testing::Test {
 protected:
  void Predict(const std::string& phase) {
    testing::ExpectNoFailureIn(testing::PredictDemoWeek(folder, phase, state, board),
                               {RaceWriterName(kWritePcTekichuFiles), kTotalsStageName});
  }
  // Course-day keys of the week's race list (from the race or payout records).
  std::set<std::string> Days() const {
    const std::map<std::string, std::string> day_of = testing::DayKeysByRace(folder);
    std::set<std::string> days;
    for (int r = 1; r <= state.RaceCount; ++r)
      if (auto it = day_of.find(state.RaceKeys[static_cast<std::size_t>(r)]); it != day_of.end())
        days.insert(it->second);
    return days;
  }
  std::set<std::string> FilesEndingWith(const std::string& tail) const {
    return testing::FilesEndingWith(folder / "TEKICHU", tail);
  }
  // The file's lines, each checked to end with CR LF and to be CP932 throughout.
  std::vector<std::string> Read(const std::string& name) const {
    return testing::Cp932CrLfLines(folder, "TEKICHU/" + name);
  }
  // Races of a line-up file, each block checked: RC, RR, HS lines, the 15 bet lines.
  std::size_t CheckBlocks(const std::string& name, std::size_t rr_cells) const {
    const auto lines = Read(name);
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(Cells(lines.at(0))[0], "DY");
    EXPECT_EQ(Cells(lines.at(1))[0], "PL");
    std::size_t races = 0;
    std::size_t i = 2;
    while (i < lines.size()) {
      EXPECT_EQ(Cells(lines[i])[0], "RC") << name << " line " << i;
      EXPECT_EQ(Cells(lines[i + 1]).size(), rr_cells) << name;
      i += 2;
      while (i < lines.size() && Cells(lines[i])[0] == "HS") {
        EXPECT_EQ(Cells(lines[i]).size(), rr_cells) << lines[i];
        ++i;
      }
      for (const std::string& code : kBetCodes) {
        EXPECT_LT(i, lines.size());
        if (i >= lines.size()) return races;
        EXPECT_EQ(Cells(lines[i])[0], code) << name << " line " << i;
        ++i;
      }
      ++races;
    }
    return races;
  }

  testing::TempAppFolder folder;
  PredictionState state;
  RecordingStatusBoard board;
};

TEST_F(PcBetsDemoWeek, ResultsWeekLineUpHitTableAndRates) {
  Predict("results");
  ASSERT_EQ(state.ResultsConfirmed, 1);
  const std::set<std::string> days = Days();
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(FilesEndingWith("lupRCMPC.txt"), days);
  EXPECT_EQ(FilesEndingWith("tekichuPC.txt"), days);
  EXPECT_EQ(FilesEndingWith("kaitekiPC.txt"), days);
  EXPECT_TRUE(FilesEndingWith("lupPC.txt").empty());

  std::size_t races = 0, hits = 0;
  for (const std::string& day : days) {
    SCOPED_TRACE(day);
    const std::size_t day_races = CheckBlocks(day + "lupRCMPC.txt", 14);
    races += day_races;
    // Every race of the results week is settled by its own payout record.
    const auto table = Read(day + "tekichuPC.txt");
    ASSERT_EQ(table.size(), 2 + 3 * day_races);
    std::vector<long long> hit_counts(11), point_sums(11);
    for (std::size_t row = 2; row < table.size(); row += 3) {
      const auto points = Cells(table[row]), hit = Cells(table[row + 1]), pay = Cells(table[row + 2]);
      ASSERT_EQ(points.size(), 12u);
      ASSERT_EQ(hit.size(), 12u);
      ASSERT_EQ(pay.size(), 12u);
      for (std::size_t c = 1; c <= 11; ++c) {
        EXPECT_EQ(hit[c].empty(), pay[c].empty()) << table[row + 1];
        if (!hit[c].empty()) ++hit_counts[c - 1];
        point_sums[c - 1] += static_cast<long long>(Val(points[c]));
      }
    }
    for (long long h : hit_counts) hits += static_cast<std::size_t>(h);
    // The rate file counts what the table shows; 単勝 and 複勝 buy one ticket a race.
    const auto rates = Read(day + "kaitekiPC.txt");
    ASSERT_EQ(rates.size(), 8u);
    const auto hit_line = Cells(rates[3]), point_line = Cells(rates[5]), rate_line = Cells(rates[4]);
    ASSERT_EQ(hit_line.size(), 12u);
    ASSERT_EQ(point_line.size(), 12u);
    for (std::size_t c = 1; c <= 11; ++c) {
      EXPECT_EQ(hit_line[c], IntText(hit_counts[c - 1])) << "column " << c;
      EXPECT_EQ(point_line[c], IntText(point_sums[c - 1])) << "column " << c;
      EXPECT_FALSE(rate_line[c].empty()) << "column " << c;
    }
  }
  EXPECT_EQ(races, static_cast<std::size_t>(state.RaceCount));
  EXPECT_GT(hits, 0u);
}

TEST_F(PcBetsDemoWeek, EntriesWeekHasLineUpFilesAlone) {
  Predict("entries");
  ASSERT_EQ(state.ResultsConfirmed, 0);
  const std::set<std::string> days = Days();
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(FilesEndingWith("lupPC.txt"), days);
  EXPECT_TRUE(FilesEndingWith("lupRCMPC.txt").empty());
  EXPECT_TRUE(FilesEndingWith("tekichuPC.txt").empty());
  EXPECT_TRUE(FilesEndingWith("kaitekiPC.txt").empty());
  std::size_t races = 0;
  for (const std::string& day : days) races += CheckBlocks(day + "lupPC.txt", 11);
  EXPECT_EQ(races, static_cast<std::size_t>(state.RaceCount));
}

}  // namespace
}  // namespace kov
