// The pick CSVs byte for byte: a day of races written before and after the
// results, with picks that arrived 1st, 2nd, 3rd, 4th and not at all, two
// payout records of one race, a dead heat, a demotion, a race without a payout
// record, a one-runner race and a course the code table does not name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "hand_race.h"
#include "outputs/tanfuku_writer.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::Jp;
using testing::TempAppFolder;

// A line of quoted cells given in UTF-8, as the files hold it (CP932, CR LF).
std::string Line(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? ",\"" : "\"") + Jp(cells[i]) + "\"";
  return line + "\r\n";
}

struct Pick {
  int horse;
  int rank;
  std::string arrival = " 0";    // NyusenJuni as stored
  std::string popularity = " 0"; // TanshoNinki as stored
};

// One payout entry: horse code and 9-digit payout.
struct Paid {
  std::string kumi, pay;
};

class PickCsvs : public ::testing::Test {
 protected:
  PickCsvs() {
    CreateStartupFolders();
    codes.rows[0] = {"2001", "07", "中京", "", "中京", "", "Chukyo", ""};
  }

  // Makes race `race_num` of day `day_key` with `tousu` horses the current
  // race: the picks hold the given ranks, the other horses the ranks after them.
  void Race(const std::string& day_key, const std::string& race_num, int tousu, const std::vector<Pick>& picks,
            bool results) {
    PredictionState next = testing::MakeRace(tousu);
    race = MakeRaceInHand(keys::RaceId::Checked(day_key + race_num), "10", "16", results);
    next.RaceSyosai[1] = {day_key.substr(0, 10) + race_num, "", "1025", race_num, Jp("中京記念"),
                          Jp("サラ系３歳以上"), Jp("オープン"), Jp("Ｇ３"), Jp("芝"), "1600", "", "", ""};
    int next_rank = static_cast<int>(picks.size()) + 1;
    for (int j = 1; j <= tousu; ++j) next.YosoJuni[static_cast<std::size_t>(j)] = testing::R2(next_rank++);
    for (const Pick& p : picks) {
      const auto j = static_cast<std::size_t>(p.horse);
      next.YosoJuni[j] = testing::R2(p.rank);
      next.NyusenJuni[j] = p.arrival;
      next.TanshoNinki[j] = p.popularity;
      next.Wakuban[j] = std::to_string((p.horse + 1) / 2);
    }
    next.Codes = codes;
    next.WeekPayouts = payouts;
    next.CreatedDayFiles = state.CreatedDayFiles;
    state = std::move(next);
  }

  void Write() {
    WriteTanfuku1(race, state);
    WriteTanfuku2(race, state);
  }

  // A payout record of a race (16-character race id) with the given 単勝 and 複勝 entries.
  void AddPayout(const std::string& race_id, const std::vector<Paid>& tansho, const std::vector<Paid>& fukusho) {
    HrFields hr = testing::BlankPayout(race_id);
    for (std::size_t i = 0; i < tansho.size(); ++i) hr.PayTansyo[i] = {tansho[i].kumi, tansho[i].pay, "01"};
    for (std::size_t i = 0; i < fukusho.size(); ++i) hr.PayFukusyo[i] = {fukusho[i].kumi, fukusho[i].pay, "01"};
    payouts.push_back(PackHrRecord(hr));
  }

  TempAppFolder folder;
  CodeTable codes;
  std::vector<HrRecord> payouts;
  PredictionState state;
  RaceInHand race = MakeRaceInHand(keys::RaceId::Checked("2023071607020601"), "10", "16", false);  // the current race
};

// The race line of horse `k` of the fixture races: bracket (k+1)/2 for a pick,
// "1" otherwise.
std::vector<std::string> Cells(const std::string& race_num, const std::string& bracket, int k, bool results,
                               const std::string& popularity, const std::string& arrival, const std::string& tansho,
                               const std::string& fukusho) {
  std::vector<std::string> cells{"1025", "第" + race_num + "R", bracket, testing::R2(k)};
  if (results) cells.insert(cells.end(), {popularity, arrival});
  cells.insert(cells.end(), {"アイウエオカキクケ", tansho, fukusho, "武豊  ", results ? "藤沢和雄" : "藤沢和", "牡",
                             " 3歳", "中京記念", "サラ系３歳以上", "オープン", "Ｇ３", "芝", "1600ｍ"});
  return cells;
}

const std::string kDay = "20230716070206";  // 16 July 2023, 中京, meeting 2, day 6

TEST_F(PickCsvs, ResultsDayByteForByte) {
  // Race 05: the first pick won, the second came second.
  AddPayout("2023071607020605", {{"03", "000000250"}}, {{"03", "000000120"}, {"05", "000000180"}, {"01", "000000300"}});
  // Race 06: two records; the later one is the race's.
  AddPayout("2023071607020606", {{"07", "000009990"}}, {{"07", "000009990"}, {"08", "000009990"}, {"02", "000009990"}});
  AddPayout("2023071607020606", {{"07", "000000500"}}, {{"07", "000000200"}, {"08", "000000210"}, {"02", "000000140"}});
  // Race 07: the winner by arrival (horse 4) was demoted; horse 2 got the 単勝.
  AddPayout("2023071607020607", {{"02", "000000410"}}, {{"02", "000000150"}, {"03", "000000160"}, {"05", "000000170"}});
  // Race 08: a dead heat for first between horses 4 and 6; the entries list 4 first.
  AddPayout("2023071607020608", {{"04", "000000300"}, {"06", "000000310"}},
            {{"04", "000000130"}, {"06", "000000140"}, {"02", "000000200"}});
  // Race 09 has no payout record.

  Race(kDay, "05", 8, {{3, 1, " 1", " 2"}, {5, 2, " 2", " 1"}}, true);
  Write();
  Race(kDay, "06", 8, {{2, 1, " 3", " 4"}, {1, 2, " 4", " 3"}}, true);
  Write();
  Race(kDay, "07", 8, {{6, 1, " 0", " 0"}, {4, 2, " 1", " 5"}}, true);
  Write();
  Race(kDay, "08", 8, {{6, 1, " 1", " 1"}, {4, 2, " 1", " 2"}}, true);
  Write();
  Race(kDay, "09", 8, {{1, 1, " 1", " 1"}, {2, 2, " 2", " 2"}}, true);
  Write();

  const std::string heading = Line({"発走時刻", "R番号", "枠番", "馬番", "人気", "入線", "馬名", "単勝配当", "複勝配当",
                                    "騎手名", "調教師名"});
  EXPECT_EQ(folder.Read("TANFUKU/" + kDay + "tnfkRCM.csv"),
            Line({"単勝・複勝 数量化1位 2023年07月16日 第2回 中京 第6日"}) + heading +
                Line(Cells("05", "2", 3, true, " 2", " 1", "000000250", "000000120")) +
                Line(Cells("06", "1", 2, true, " 4", " 3", "", "000000140")) +
                Line(Cells("07", "3", 6, true, " 0", " 0", "", "")) +
                Line(Cells("08", "3", 6, true, " 1", " 1", "000000310", "000000140")) +
                Line(Cells("09", "1", 1, true, " 1", " 1", "", "")));
  EXPECT_EQ(folder.Read("TANFUKU2/" + kDay + "tnfkRCM2.csv"),
            Line({"単勝・複勝 数量化2位 2023年07月16日 第2回 中京 第6日"}) + heading +
                Line(Cells("05", "3", 5, true, " 1", " 2", "", "000000180")) +
                Line(Cells("06", "1", 1, true, " 3", " 4", "", "")) +
                Line(Cells("07", "2", 4, true, " 5", " 1", "", "")) +
                Line(Cells("08", "2", 4, true, " 2", " 1", "000000300", "000000130")) +
                Line(Cells("09", "1", 2, true, " 2", " 2", "", "")));
  // Results mode leaves the files of the entries untouched.
  EXPECT_FALSE(folder.Exists("TANFUKU/" + kDay + "tnfk.csv"));
}

TEST_F(PickCsvs, EntriesDaysOneRunnerRaceAndUnknownCourse) {
  Race(kDay, "05", 8, {{3, 1}, {5, 2}}, false);
  Write();
  // A new day that opens with a one-runner race: no second pick.
  const std::string one_runner_day = "20230717070207";
  Race(one_runner_day, "01", 1, {{1, 1}}, false);
  Write();
  // A course the code table does not name.
  const std::string unknown_day = "20230716990110";
  Race(unknown_day, "12", 8, {{8, 1}, {7, 2}}, false);
  Write();
  // A later race of the first day still goes into its file.
  Race(kDay, "11", 8, {{2, 1}, {3, 2}}, false);
  Write();

  const std::string heading =
      Line({"発走時刻", "R番号", "枠番", "馬番", "馬名", "単勝配当", "複勝配当", "騎手名", "調教師名"});
  EXPECT_EQ(folder.Read("TANFUKU/" + kDay + "tnfk.csv"),
            Line({"単勝・複勝 数量化1位 2023年07月16日 第2回 中京 第6日"}) + heading +
                Line(Cells("05", "2", 3, false, "", "", "", "")) + Line(Cells("11", "1", 2, false, "", "", "", "")));
  EXPECT_EQ(folder.Read("TANFUKU2/" + kDay + "tnfk2.csv"),
            Line({"単勝・複勝 数量化2位 2023年07月16日 第2回 中京 第6日"}) + heading +
                Line(Cells("05", "3", 5, false, "", "", "", "")) + Line(Cells("11", "2", 3, false, "", "", "", "")));
  EXPECT_EQ(folder.Read("TANFUKU/" + one_runner_day + "tnfk.csv"),
            Line({"単勝・複勝 数量化1位 2023年07月17日 第2回 中京 第7日"}) + heading +
                Line(Cells("01", "1", 1, false, "", "", "", "")));
  EXPECT_EQ(folder.Read("TANFUKU2/" + one_runner_day + "tnfk2.csv"),
            Line({"単勝・複勝 数量化2位 2023年07月17日 第2回 中京 第7日"}) + heading);
  EXPECT_EQ(folder.Read("TANFUKU/" + unknown_day + "tnfk.csv"),
            Line({"単勝・複勝 数量化1位 2023年07月16日 第1回  第10日"}) + heading +
                Line(Cells("12", "4", 8, false, "", "", "", "")));
  EXPECT_FALSE(folder.Exists("TANFUKU/" + kDay + "tnfkRCM.csv"));
}

TEST_F(PickCsvs, PayoutsFollowTheHorseNumberAndTheArrival) {
  AddPayout("2023071607020605", {{"04", "000000300"}, {"06", "000000310"}},
            {{"04", "000000130"}, {"06", "000000140"}, {"02", "000000200"}, {"09", "000000220"}});
  // The meeting number and day of the record are not compared.
  const std::string key = "202307160705";
  struct Case {
    int horse;
    std::string arrival;
    std::string tansho, fukusho;
  };
  for (const Case& c : {Case{6, " 1", "000000310", "000000140"}, Case{4, " 1", "000000300", "000000130"},
                        Case{2, " 3", "", "000000200"}, Case{2, " 2", "", "000000200"},
                        Case{9, " 4", "", ""},  // fourth: no payout even where an entry names it
                        Case{9, " 0", "", ""}, Case{5, " 1", "", ""}}) {
    PickPayouts pay = LookUpPickPayouts(payouts, key, c.horse, c.arrival);
    EXPECT_EQ(pay.tansho, c.tansho) << c.horse << c.arrival;
    EXPECT_EQ(pay.fukusho, c.fukusho) << c.horse << c.arrival;
  }
  EXPECT_EQ(LookUpPickPayouts(payouts, "202307160706", 6, " 1").tansho, "") << "another race";
  EXPECT_THROW(LookUpPickPayouts(payouts, key, 6, "**"), std::invalid_argument);
}

TEST_F(PickCsvs, ARankThatIsNoNumberWritesNothingForTheRace) {
  Race(kDay, "05", 3, {{1, 1}, {2, 2}}, false);
  Write();
  const std::string before = folder.Read("TANFUKU/" + kDay + "tnfk.csv");
  Race(kDay, "06", 3, {{1, 1}, {2, 2}}, false);
  state.YosoJuni[3] = "  ";
  EXPECT_THROW(WriteTanfuku1(race, state), std::invalid_argument);
  EXPECT_EQ(folder.Read("TANFUKU/" + kDay + "tnfk.csv"), before);
}

}  // namespace
}  // namespace kov
