// The per-race work after the ranking inside the prediction run: the writer
// table's order, a failing writer, and the course-day totals of results mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "presentation/main_status_board.h"
#include "records/working_files.h"
#include "prediction/prediction_run.h"
#include "prediction/prediction_state.h"
#include "prediction/race_stages.h"
#include "week_records.h"
#include "outputs/race_writers.h"

namespace kov {
namespace {

using testing::RaceAt;

// Two course-days at course 05: 25 July races 01 and 02, and 26 July whose
// first race in the week's list is race 05 (races 01 to 04 missing).
const std::vector<RaceAt> kRaces = {{"0725", "05", "01"}, {"0725", "05", "02"}, {"0726", "05", "05"},
                                    {"0726", "05", "06"}};

class RaceStages : public ::testing::Test {
 protected:
  void WriteWeek(bool results) {
    for (const char* f : {"KAIME", "RACE", "SOKUDO", "TEKICHU", "UMAREN", "WIDE", "UMATAN", "SANRENPUKU",
                          "SANRENTAN", "UMAGOTOEXTHISWEEKN", "JRACODE"}) {
      std::filesystem::create_directories(folder_ / f);
    }
    folder_.Write("JRACODE/CodeTable.csv", EncodeCp932("2001,05,東京,,東京,,,\r\n"));
    std::string ra, se, hr;
    for (const RaceAt& race : kRaces) {
      ra += testing::Ra(race, results ? "7" : "2", "");
      se += testing::Se(race, "2", "01", "2017100001");
      se += testing::Se(race, "2", "02", "2017100002");
      se += testing::Se(race, "2", "03", "2017100003");
      hr += PackHrRecord(testing::NewForm<HrFields>("HR", race.Id(), "2"));
    }
    folder_.Write(wf::kRaSorted, ra);
    folder_.Write(wf::kSeSorted, se);
    if (results) folder_.Write(wf::kHrThisWeek, hr);
  }

  // Writers that note each call with the race they are given; WriteTwiFile writes a line into its own
  // file and then fails; WriteTekichuFiles counts one 本線 馬連 hit of 1,230
  // yen per race, as the result writer would.
  RaceWriterTable RecordingWriters() {
    RaceWriterTable writers;
    for (std::size_t slot = 0; slot < kRaceWriterCount; ++slot) {
      writers[slot] = [this, slot](const RaceInHand& race, PredictionState&) { Note(slot, race); };
    }
    writers[kWriteTekichuFiles] = [this](const RaceInHand& race, PredictionState& s) {
      Note(kWriteTekichuFiles, race);
      s.TekichuTotals[kTotalsUmaren].TierHits[0] += 1;
      s.TekichuTotals[kTotalsUmaren].AllTierHits += 1;
      s.TekichuTotals[kTotalsUmaren].TierPaySums[0] += 1230;
    };
    writers[kWriteTwiFile] = [this](const RaceInHand& race, PredictionState& s) {
      Note(kWriteTwiFile, race);
      std::ofstream twi(folder_ / "TEKICHU" / "twi_probe.txt", std::ios::app);
      twi << "race " << s.RaceIndex << "\n";
      throw std::runtime_error("短文ファイルの失敗");
    };
    writers[kWriteTanfuku1] = [this](const RaceInHand& race, PredictionState& s) {
      Note(kWriteTanfuku1, race);
      // The failed writer's file is closed: its line is there in full.
      std::string probe = folder_.Read("TEKICHU/twi_probe.txt");
      probe_complete_ = probe_complete_ && probe.find("race " + std::to_string(s.RaceIndex) + "\n") != std::string::npos;
    };
    return writers;
  }

  void Note(std::size_t slot, const RaceInHand& race) {
    calls_.push_back(std::string(RaceWriterName(slot)) + "@" + race.race_id + "/" + race.day_key + "/" + race.key + "/" +
                     race.entry_count + (race.results ? " results" : ""));
  }

  // Every writer of every race in order, each given its race: the race id
  // (year 2020, meeting 02, day 03), its course-day, its key and its entry
  // count as the race records hold it (blank).
  std::vector<std::string> ExpectedCalls(bool results) const {
    std::vector<std::string> calls;
    for (const RaceAt& r : kRaces) {
      const std::string day = "2020" + r.month_day + r.jyo + "0203";
      for (std::size_t slot = 0; slot < kRaceWriterCount; ++slot) {
        calls.push_back(std::string(RaceWriterName(slot)) + "@" + day + r.race_num + "/" + day + "/2020" + r.month_day +
                        r.jyo + r.race_num + "/  " + (results ? " results" : ""));
      }
    }
    return calls;
  }

  std::vector<StepNote> Run(PredictionState& state) {
    PredictionRun run(state, board_);
    InstallRaceStages(run, RecordingWriters());
    run.Run();
    summary_ = run.FailureSummary();
    return run.Failures();
  }

  // "part@race key" of each failure.
  static std::vector<std::string> Steps(const std::vector<StepNote>& failures) {
    std::vector<std::string> steps;
    for (const StepNote& f : failures) steps.push_back(f.part + "@" + (f.race ? f.race->id.Key().Text() : "-"));
    return steps;
  }

  testing::TempAppFolder folder_;
  RecordingStatusBoard board_;
  std::vector<std::string> calls_;
  std::string summary_;
  bool probe_complete_ = true;
};

const std::vector<std::string> kTwiFailures = {"短文ファイル@202007250501", "短文ファイル@202007250502",
                                               "短文ファイル@202007260505", "短文ファイル@202007260506"};

TEST_F(RaceStages, EntriesModeCallsTheElevenWritersInOrderAndWritesNoTotals) {
  WriteWeek(false);
  PredictionState state;
  std::vector<StepNote> failures = Run(state);
  EXPECT_EQ(calls_, ExpectedCalls(false));
  EXPECT_EQ(Steps(failures), kTwiFailures);
  EXPECT_TRUE(probe_complete_);
  // The summary names the writer by what it writes, with its count, and the
  // first race as the operator knows it, with its id.
  EXPECT_NE(summary_.find("  短文ファイル: 4件"), std::string::npos) << summary_;
  EXPECT_NE(summary_.find("7月25日 東京 1R (2020072505020301) 短文ファイル: 短文ファイルの失敗"), std::string::npos)
      << summary_;
  EXPECT_FALSE(folder_.Exists("TEKICHU/20200725050203kaiteki.txt"));
  EXPECT_FALSE(folder_.Exists("TEKICHU/20200725050203kaitekiPC.txt"));
  EXPECT_FALSE(folder_.Exists("TEKICHU/20200726050203kaiteki.txt"));
  // The race's files are there before its writers run.
  EXPECT_TRUE(folder_.Exists("KAIME/202007260506SANRENTANSORT.dat"));
  EXPECT_TRUE(folder_.Exists("SANRENTAN/200726東京06R.csv"));
}

TEST_F(RaceStages, ResultsModeRunsTheTotalsAfterTheWritersEvenWhenOneFails) {
  WriteWeek(true);
  PredictionState state;
  std::vector<StepNote> failures = Run(state);
  EXPECT_EQ(calls_, ExpectedCalls(true));
  EXPECT_EQ(Steps(failures), kTwiFailures);
  EXPECT_TRUE(probe_complete_);
  auto line = [&](const char* day_key, int n) {
    std::string text = DecodeCp932(folder_.Read(std::string("TEKICHU/") + day_key + "kaiteki.txt"));
    for (int i = 1; i < n; ++i) text = text.substr(text.find("\r\n") + 2);
    return text.substr(0, text.find("\r\n"));
  };
  // 25 July after race 02: two hits in two races, 2,460 yen on 1,200 yen.
  EXPECT_EQ(line("20200725050203", 4), "\"馬連\",205,0,0,100,0,0");
  EXPECT_EQ(line("20200725050203", 1), "\"2020年\",\"07月\",\"25日\",\"2回\",\"東京\",\"3日目\"");
  // 26 July starts at race 05: no reset, so the totals of 25 July go on and
  // the rates divide by the race number. After race 06: 4 hits in "6 races",
  // Int(4000 / 6) x 0.1 = 66.6 and Int(4920 x 1000 / 3600) x 0.1 = 136.6.
  EXPECT_EQ(line("20200726050203", 4), "\"馬連\",136.6,0,0,66.6,0,0");
  EXPECT_EQ(state.YosoRaceCount, 6.0f);
  std::string pc = DecodeCp932(folder_.Read("TEKICHU/20200726050203kaitekiPC.txt"));
  EXPECT_NE(pc.find("\"購入点数\",6,6,6,6,0,0,0,0,0,0,0\r\n"), std::string::npos) << pc;
}

TEST_F(RaceStages, EmptySlotsArePassedOver) {
  RaceWriterTable writers;
  writers[kWriteSokudoDay] = [](const RaceInHand&, PredictionState&) {};
  std::vector<RaceStage> stages = LaterRaceStages(writers);
  std::vector<std::string> names;
  for (const RaceStage& s : stages) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{kPointsStageName, "速度ファイル", kTotalsStageName}));
  EXPECT_EQ(LaterRaceStages(StandardRaceWriters()).front().name, kPointsStageName);
}

}  // namespace
}  // namespace kov
