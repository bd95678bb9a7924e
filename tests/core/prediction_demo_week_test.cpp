// The prediction run over the small demo week, entries and results phases,
// after ①, ② and extended files standing in for ⑤.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "presentation/main_status_board.h"
#include "common/text/numbers.h"
#include "records/working_files.h"
#include "presentation/user_notice.h"
#include "prediction/prediction_run.h"
#include "prediction/race_estimates.h"
#include "records/race_horse_record.h"
#include "prediction_week.h"
#include "crlf_lines.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) { return testing::CrLfLines(text); }

class PredictionDemoWeek : public ::testing::Test {
 protected:
  PredictionDemoWeek() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
  }
  ~PredictionDemoWeek() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  // Runs the prediction and checks what every phase must give.
  void RunAndCheck(int blanks_before_key) {
    PredictionRun run(state, board);
    std::vector<RaceInHand>& stage_races = given;
    run.race_stages.push_back({"記録", [&](const RaceInHand& race, PredictionState&) { stage_races.push_back(race); }});
    if (extra_stage) run.race_stages.push_back({"集計", extra_stage});
    run.Run();
    EXPECT_TRUE(run.Failures().empty()) << run.FailureSummary();
    EXPECT_EQ(run.EndText(), "予想･結果終了");
    const int races = state.RaceCount;
    ASSERT_GT(races, 0);
    EXPECT_EQ(stage_races.size(), static_cast<std::size_t>(races));

    // The race list: one item per race ending with its key after the blanks.
    ASSERT_EQ(run.ListItems().size(), static_cast<std::size_t>(races));
    for (int r = 1; r <= races; ++r) {
      const std::string& item = run.ListItems()[r - 1];
      const std::string tail = std::string(blanks_before_key, ' ') + state.RaceKeys[r];
      ASSERT_GE(item.size(), tail.size() + 1);
      EXPECT_EQ(item.substr(item.size() - tail.size()), tail) << item;
      EXPECT_NE(item[item.size() - tail.size() - 1], ' ') << item;
    }
    // The week files, one line per race, in list order.
    const auto keys = Lines(folder.Read("RACETHISWEEKN.dat"));
    const auto details = Lines(folder.Read("RACETHISWEEKNSYOSAI.dat"));
    const auto ids = Lines(folder.Read("SOKUDO/RACEID.txt"));
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(races));
    ASSERT_EQ(details.size(), keys.size());
    ASSERT_EQ(ids.size(), keys.size());
    for (int r = 1; r <= races; ++r) {
      EXPECT_EQ(keys[r - 1], "\"" + state.RaceKeys[r] + "\"");
      EXPECT_EQ(details[r - 1].substr(0, 15), keys[r - 1] + ",");
      EXPECT_EQ(ids[r - 1].size(), 16u);
      EXPECT_EQ(ids[r - 1].substr(0, 10) + ids[r - 1].substr(14, 2), state.RaceKeys[r]);
      EXPECT_EQ(state.RaceSyosai[r][0], state.RaceKeys[r]);
      EXPECT_EQ(state.RaceSyosai[r][11], EncodeCp932("晴良")) << r;
    }
    // Runner files: 24024 bytes per horse number, every runner's slot 0 this race.
    int runners = 0;
    for (int r = 1; r <= races; ++r) {
      const std::string image = folder.Read("RACE/" + state.RaceKeys[r] + ".dat");
      ASSERT_EQ(image.size() % kRaceHorseLength, 0u);
      ASSERT_GT(image.size(), 0u) << state.RaceKeys[r];
      int highest = 0;
      for (std::size_t j = 1; j <= image.size() / kRaceHorseLength; ++j) {
        RaceHorseRecord rec(image.substr((j - 1) * kRaceHorseLength, kRaceHorseLength));
        if (IsNeverWritten(rec.Image(), runner::Umaban.At(0))) continue;
        ++runners;
        highest = static_cast<int>(j);
        const std::string id(rec.Get(runner::RaceId16, 0));
        EXPECT_EQ(id.substr(0, 10) + id.substr(14, 2), state.RaceKeys[r]) << rec.Get(runner::KettoNum, 0);
        EXPECT_EQ(rec.Get(runner::Umaban, 0), RightChars(std::to_string(100 + j), 2));
        EXPECT_EQ(rec.Get(runner::CrLf), "\r\n");
      }
      EXPECT_EQ(static_cast<std::size_t>(highest), image.size() / kRaceHorseLength);
      // The raw file: one line per horse.
      EXPECT_EQ(Lines(folder.Read("KAIME/" + state.RaceKeys[r] + ".dat")).size(),
                image.size() / kRaceHorseLength);
    }
    EXPECT_GT(runners, races * 4);
    // The last race stays in the state: ranks 1..Tousu once each, the progress text names it.
    std::set<std::string> ranks;
    for (int j = 1; j <= state.Tousu; ++j) ranks.insert(state.YosoJuni[j]);
    EXPECT_EQ(ranks.size(), static_cast<std::size_t>(state.Tousu));
    EXPECT_EQ(state.YosoJuni[state.SortUmaban[1] == "" ? 0 : std::stoi(state.SortUmaban[1])], " 1");
    for (int k = 2; k <= state.Tousu; ++k) EXPECT_GE(state.SortSpeed[k - 1], state.SortSpeed[k]);
    EXPECT_EQ(board.StatusText(5).substr(board.StatusText(5).size() - std::string("R予想中").size()), "R予想中");
    // Each race's stages are given that race, in the week's mode.
    for (int r = 1; r <= races; ++r) {
      const RaceInHand& race = stage_races[static_cast<std::size_t>(r - 1)];
      EXPECT_EQ(race.key, state.RaceKeys[r]) << r;
      EXPECT_EQ(race.race_id.substr(0, 10) + race.race_id.substr(14, 2), race.key) << r;
      EXPECT_EQ(race.day_key, race.race_id.substr(0, 14)) << r;
      EXPECT_EQ(race.results, state.ResultsConfirmed == 1) << r;
      EXPECT_NE(race.entry_count, "  ") << r;
    }
  }

  std::function<void(const RaceInHand&, PredictionState&)> extra_stage;
  std::vector<RaceInHand> given;  // the race each race's stages were given, in order
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  RecordingStatusBoard board;
  PredictionState state;
};

TEST_F(PredictionDemoWeek, EntriesPhase) {
  testing::PrepareDemoWeek(folder, "entries");
  testing::WriteExtendedFiles(folder);
  RunAndCheck(9);
  // Every runner's latest extended record is this week's entry, written with
  // track "10" and 16 entered: each race is given its last runner's record,
  // not its race record, which says otherwise for some races.
  const std::string ra_file = folder.Read("RATHISWEEKNNEW.dat");
  int listed_otherwise = 0;
  for (std::size_t at = 0; at + kRaRecordLength <= ra_file.size(); at += kRaRecordLength) {
    RaFields ra;
    ParseRA(ra_file.substr(at, kRaRecordLength), ra);
    listed_otherwise += ra.TrackCD != "10" || ra.TorokuTosu != "16";
  }
  EXPECT_GT(listed_otherwise, 0);
  for (const RaceInHand& race : given) {
    EXPECT_EQ(race.track_cd, "10") << race.key;
    EXPECT_EQ(race.entry_count, "16") << race.key;
  }
  EXPECT_EQ(state.ResultsConfirmed, 0);
  EXPECT_EQ(state.RaceCount, 48);  // 2 days x 2 courses x 12 races
  // Before the results no runner has a time.
  for (int j = 1; j <= state.Tousu; ++j) EXPECT_EQ(state.JitsuTime[j], "    ");
}

TEST_F(PredictionDemoWeek, ResultsPhase) {
  testing::PrepareDemoWeek(folder, "results");
  testing::WriteExtendedFiles(folder);
  // The writers' tallies run over one course-day: a stage standing in for them
  // counts races and sees the count restart at each payout record numbered 01.
  state.TekichuTotals[kTotalsUmaren].TierHits[0] = 5;
  state.PcBetSlots[kPcUmarenF].PointSum = 7;
  state.PcBetSlots[kPcUmarenF].HitRate = 12.5;
  std::vector<std::pair<std::string, int>> counted;
  extra_stage = [&](const RaceInHand&, PredictionState& s) {
    counted.emplace_back(s.HrRec.substr(25, 2), s.TekichuTotals[kTotalsUmaren].TierHits[0]);
    if (s.HrRec.substr(25, 2) == "01") {
      EXPECT_EQ(s.PcBetSlots[kPcUmarenF].PointSum, 0);
      EXPECT_EQ(s.PcBetSlots[kPcUmarenF].HitRate, 12.5);  // rates are not reset
    }
    ++s.TekichuTotals[kTotalsUmaren].TierHits[0];
  };
  RunAndCheck(10);
  ASSERT_FALSE(counted.empty());
  EXPECT_EQ(counted[0].first, "01");
  for (std::size_t i = 0; i < counted.size(); ++i)
    EXPECT_EQ(counted[i].second, counted[i].first == "01" ? 0 : counted[i - 1].second + 1) << i;
  EXPECT_EQ(state.ResultsConfirmed, 1);
  EXPECT_EQ(static_cast<std::size_t>(state.RaceCount), folder.Read("HRTHISWEEKN.dat").size() / kHrRecordLength);
  int with_time = 0;
  for (int j = 1; j <= state.Tousu; ++j) with_time += state.JitsuTime[j] != "    ";
  EXPECT_GT(with_time, 0);
}

TEST_F(PredictionDemoWeek, RunnersWithoutExtendedFilesAndABrokenOne) {
  testing::PrepareDemoWeek(folder, "entries");
  // No extended files at all, except one that cannot be read.
  const std::string se = folder.Read("SETHISWEEKNNEW.dat");
  SeFields first;
  for (std::size_t at = 0; at < se.size(); at += kSeRecordLength) {
    ParseSE(se.substr(at, kSeRecordLength), first);
    if (first.RaceId16.Year + first.RaceId16.MonthDay >= "20241102" && first.DataKubun == "2") break;
  }
  fs::create_directories(folder / ("UMAGOTOEXTHISWEEKN/" + first.KettoNum + "EX.dat"));
  // Runners the week's horse list does not name (horses without a master
  // record) have no extended file by rights.
  folder.Write("KETTONUMTHISWEEKN.dat", "");
  PredictionRun run(state, board);
  RaceInHand last;
  run.race_stages.push_back({"記録", [&](const RaceInHand& race, PredictionState&) { last = race; }});
  run.Run();
  // The broken one's race is not predicted.
  ASSERT_EQ(run.Failures().size(), 2u) << run.FailureSummary();
  EXPECT_EQ(run.Failures()[0].part, "拡大構造体");
  ASSERT_TRUE(run.Failures()[0].race && run.Failures()[1].race);
  EXPECT_EQ(run.Failures()[0].race->id.Key().Text(), RaceKey(first.RaceId16));
  EXPECT_EQ(run.Failures()[1].part, "予想");
  EXPECT_EQ(run.Failures()[1].race->id.Key().Text(), RaceKey(first.RaceId16));
  EXPECT_NE(run.FailureSummary().find(run.Failures()[0].race->id.Text()), std::string::npos);
  EXPECT_EQ(run.EndText(), "予想･結果で2件の処理に失敗しました");
  // The run's files are kept, and the report opens with that and the one race
  // it did not predict, named with its id; that race alone is marked.
  const std::string summary = run.FailureSummary();
  EXPECT_EQ(summary.substr(0, summary.find('\n')),
            "今回の予想･結果はすべてのファイルに反映しました。予想しなかったレースが1件あります（「未」の印）。");
  EXPECT_NE(summary.find("予想しなかったレース（ファイルは前回のまま）:\n" + RaceNameWithId(*run.Failures()[0].race) + "\n"),
            std::string::npos)
      << summary;
  EXPECT_TRUE(run.Kept());
  ASSERT_EQ(run.RaceOutcomes().size(), static_cast<std::size_t>(state.RaceCount));
  for (int r = 1; r <= state.RaceCount; ++r)
    EXPECT_EQ(run.RaceOutcomes()[r - 1] == RaceOutcome::kNotPredicted, state.RaceKeys[r] == RaceKey(first.RaceId16))
        << state.RaceKeys[r];
  // Every race is still predicted; no extended file was created.
  EXPECT_EQ(Lines(folder.Read("RACETHISWEEKN.dat")).size(), static_cast<std::size_t>(state.RaceCount));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "UMAGOTOEXTHISWEEKN"), fs::directory_iterator{}), 1);
  // The last race's identity comes from its own race record.
  EXPECT_EQ(last.key, state.RaceKeys[state.RaceCount]);
  EXPECT_NE(last.entry_count, "  ");
  for (int j = 1; j <= state.Tousu; ++j) {
    EXPECT_EQ(state.SuiteiJisoku[j], 0.0f);
    EXPECT_EQ(state.SuiteiTime[j], "");
    EXPECT_EQ(state.KishuName[j], std::string(8, ' '));
  }
}

TEST_F(PredictionDemoWeek, FullWeekListsAndPredictsEveryRace) {
  testing::PrepareDemoWeek(folder, "entries", "week");
  testing::WriteExtendedFiles(folder);
  PredictionRun run(state, board);
  run.Run();
  EXPECT_TRUE(run.Failures().empty()) << run.FailureSummary();
  EXPECT_EQ(state.RaceCount, 108);
  EXPECT_EQ(state.RaceSyosai.size(), 109u);
  EXPECT_EQ(Lines(folder.Read("RACETHISWEEKNSYOSAI.dat")).size(), 108u);
  // The last race's date (key characters 1-8), course name and race number
  // (characters 11-12).
  const std::string& last = state.RaceKeys[108];
  EXPECT_EQ(board.StatusText(5), last.substr(0, 8) + DecodeCp932(LookupCode(state, "2001", last.substr(8, 2), 4)) +
                                     last.substr(10, 2) + "R予想中");
}

}  // namespace
}  // namespace kov
