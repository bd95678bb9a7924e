// The real-time steps over the small demo week in its entries phase, through
// the replay service: the fetch and the structure pass as on Friday, runner
// files as the prediction leaves them (built here by hand), then Ⅱ (real-time
// odds), Ⅲ (win odds, results, runner-file patch) and the scratch pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/odds_tables.h"
#include "acquisition/race_fetch.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/runner_file_patch.h"
#include "acquisition/scratch_pass.h"
#include "acquisition/structure_pass.h"
#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "common/files/jv_record_line_file.h"
#include "presentation/main_status_board.h"
#include "common/text/numbers.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"
#include "records/race_horse_record.h"
#include "app/startup.h"
#include "prediction/prediction_run.h"
#include "prediction_week.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::ImagesIn;

constexpr std::size_t kRecord = 24024;

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class RealTimeDemoWeekTest : public ::testing::Test {
 protected:
  RealTimeDemoWeekTest() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
  }
  ~RealTimeDemoWeekTest() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  void PrepareWeek() {
    const std::string command =
        "'" + testing::DemoProgram() + "' --scale test --phase entries '" + folder.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    folder.Write("OPTION1N/STALLION.dat", "stallions\r\n");
    folder.Write("OPTION1N/KYOSOBA.dat", "model\r\n");
    RecordingStatusBoard board;
    int32_t download_count = 0;
    bool dialog_result = false;
    ASSERT_TRUE(FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {}).Complete());
    ASSERT_TRUE(RunStructurePass(board, {}).Completed());
    WriteRunnerFiles();
  }

  // One runner file per race of this week's entries (data kind "2"), one
  // record per horse number up to the race's highest, every byte patterned.
  // The last race gets none (the patch must not create it), the first one a
  // record less than its horses (the patch must not lengthen it).
  void WriteRunnerFiles() {
    std::map<std::string, long long> horses;  // race key -> highest horse number
    for (const std::string& image : ImagesIn(folder, "SETHISWEEKNNEW.dat", 555)) {
      SeFields se;
      ParseSE(image, se);
      if (se.DataKubun != "2") continue;
      long long& top = horses[RaceKey(se.RaceId16)];
      top = std::max(top, static_cast<long long>(Val(se.Umaban)));
    }
    ASSERT_GE(horses.size(), 3u);
    fs::create_directories(folder / "RACE");
    missing_race = horses.rbegin()->first;
    short_race = horses.begin()->first;
    for (const auto& [key, top] : horses) {
      if (key == missing_race) continue;
      std::size_t records = static_cast<std::size_t>(key == short_race ? top - 1 : top);
      std::string bytes;
      for (std::size_t h = 1; h <= records; ++h) {
        RaceHorseRecord record;
        std::string& image = record.MutableImage();
        for (std::size_t k = 0; k < image.size(); ++k) image[k] = static_cast<char>('A' + (k + h * 3) % 26);
        bytes += image;
      }
      folder.Write("RACE/" + key + ".dat", bytes);
    }
  }

  // Slot-0 values by race key and horse number as the patch rule gives them:
  // every real-time runner record in order, then every O1 win entry in order.
  struct Expected {
    std::string nyusen, ninki, odds, soha, kohan;
  };
  std::map<std::string, std::map<long long, Expected>> ExpectedValues() {
    std::map<std::string, std::map<long long, Expected>> expected;
    for (const std::string& image : ImagesIn(folder, "SERIALTIME.dat", 555)) {
      SeFields se;
      ParseSE(image, se);
      expected[RaceKey(se.RaceId16)][static_cast<long long>(Val(se.Umaban))] =
          Expected{se.NyusenJuni, se.TanshoNinki, se.TanshoOdds, se.SohaTime, se.Kohan3F};
    }
    JvRecordLineReader lines(folder / "O1RIALTIME.dat");
    std::string line;
    while (lines.Next(line)) {
      O1Fields o1;
      ParseO1(line, o1);
      for (const OddsTansyoEntry& entry : o1.OddsTansyo) {
        long long number = static_cast<long long>(Val(entry.Umaban));
        if (number == 0) continue;
        Expected& e = expected[RaceKey(o1.RaceId16)][number];
        e.ninki = entry.Ninki;
        e.odds = entry.Odds;
      }
    }
    return expected;
  }

  // Every patched horse's five slot-0 fields hold the real-time values and
  // every other byte of every runner file is as before; the count of horses patched.
  std::size_t CheckPatched(const std::map<std::string, std::string>& before,
                           const std::map<std::string, std::string>& after) {
    const auto expected = ExpectedValues();
    std::size_t patched = 0;
    for (const auto& [name, bytes] : after) {
      const std::string key = name.substr(0, name.size() - 4);
      std::string want = before.at(name);
      EXPECT_EQ(bytes.size(), want.size()) << name;
      auto race = expected.find(key);
      if (race == expected.end()) {  // no real-time runner of this race: untouched
        EXPECT_TRUE(bytes == want) << name;
        continue;
      }
      for (const auto& [number, e] : race->second) {
        if (number < 1 || static_cast<std::size_t>(number) * kRecord > want.size()) continue;
        const std::size_t at = static_cast<std::size_t>(number - 1) * kRecord;
        want.replace(at + 2961, 2, e.nyusen);
        want.replace(at + 3481, 2, e.ninki);
        want.replace(at + 3611, 4, e.odds);
        want.replace(at + 3221, 4, e.soha);
        want.replace(at + 3871, 3, e.kohan);
        ++patched;
      }
      EXPECT_TRUE(bytes == want) << name;
    }
    return patched;
  }

  void RunResults() {
    FetchRealtimeWinOdds(service);
    FetchRealtimeResults(service);
    PatchRunnerFiles();
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  ReplayDataService service;
  std::string missing_race, short_race;
};

TEST_F(RealTimeDemoWeekTest, RealTimeOddsFillTheLineFilesAndTheOddsTablesAreBuiltFromThem) {
  PrepareWeek();
  RealTimeFetchCounts counts = FetchRealTimeOdds(service);
  EXPECT_EQ(counts.sessions, 97u);
  // The races of the walk that the service has real-time odds of (a race with
  // two data kinds is walked twice).
  const auto sorted = ImagesIn(folder, "RATHISWEEKNNEW.dat", 1272);
  ASSERT_GE(sorted.size(), 97u);
  std::size_t served = 0;
  for (std::size_t i = sorted.size() - 97; i < sorted.size(); ++i) {
    RaFields ra;
    ParseRA(sorted[i], ra);
    served += fs::exists(folder / "JVLINK/RT/0B30" / (ra.RaceId16.Text() + ".txt"));
  }
  EXPECT_GE(served, 48u);
  for (const char* file : {"O2RIALTIME.dat", "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"}) {
    std::vector<std::string> records;
    std::string line;
    JvRecordLineReader lines(folder / file);
    while (lines.Next(line)) records.push_back(line);
    EXPECT_EQ(records.size(), served) << file;  // one record of each kind per session
    EXPECT_EQ(records.front().substr(0, 2), std::string(file).substr(0, 2));
  }
  OddsTablesReport tables = BuildOddsTables(OddsSource::kRealTime);
  EXPECT_GE(tables.tables_written, 4u * 48u);
  EXPECT_TRUE(fs::exists(folder / KaimeOddsTable(short_race, OddsBetType::kUmaren)));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RealTimeDemoWeekTest, ResultsPatchEveryRunnerFileAndTouchNoOtherByte) {
  PrepareWeek();
  const std::map<std::string, std::string> before = FilesIn(folder / "RACE");

  RunResults();
  const std::map<std::string, std::string> after = FilesIn(folder / "RACE");
  ASSERT_EQ(after.size(), before.size());  // no new file
  EXPECT_FALSE(fs::exists(folder / "RACE" / (missing_race + ".dat")));
  EXPECT_FALSE(ImagesIn(folder, "RARIALTIME.dat", 1272).empty());
  EXPECT_FALSE(ImagesIn(folder, "HRRIALTIME.dat", 719).empty());

  EXPECT_GT(CheckPatched(before, after), 200u);

  // Ⅲ a second time: the records are appended again and the values are the same.
  const std::size_t runners = ImagesIn(folder, "SERIALTIME.dat", 555).size();
  RunResults();
  EXPECT_EQ(ImagesIn(folder, "SERIALTIME.dat", 555).size(), 2 * runners);
  EXPECT_TRUE(FilesIn(folder / "RACE") == after);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RealTimeDemoWeekTest, ResultsPatchTheRunnerFilesThePredictionWrote) {
  testing::PrepareDemoWeek(folder, "entries");
  testing::WriteExtendedFiles(folder);
  ASSERT_TRUE(CreateStartupFolders().empty());
  PredictionState state;
  RecordingStatusBoard board;
  PredictionRun run(state, board);
  run.Run();
  ASSERT_TRUE(run.Failures().empty()) << run.FailureSummary();
  const std::map<std::string, std::string> before = FilesIn(folder / "RACE");
  ASSERT_EQ(before.size(), static_cast<std::size_t>(state.RaceCount));

  RunResults();
  const std::map<std::string, std::string> after = FilesIn(folder / "RACE");
  ASSERT_EQ(after.size(), before.size());  // no new file
  EXPECT_GT(CheckPatched(before, after), 100u);
  RunResults();
  EXPECT_TRUE(FilesIn(folder / "RACE") == after);
}

TEST_F(RealTimeDemoWeekTest, ScratchPassTakesTheCancelledRaceOutOfTheSortedAndPerHorseFiles) {
  PrepareWeek();
  const auto ra_unfiltered = ImagesIn(folder, "RATHISWEEKNNEWd.dat", 1272);
  const auto se_unfiltered = ImagesIn(folder, "SETHISWEEKNNEWd.dat", 555);

  ScratchPassReport report = ChusiShori(service, {});
  ASSERT_TRUE(report.Completed()) << report.Message();

  // The cancelled race: the real-time race record of data kind "9".
  std::set<std::string> cancelled;  // race match keys
  for (const std::string& image : ImagesIn(folder, "RARIALTIME.dat", 1272))
    if (image[2] == '9') cancelled.insert(RaceMatchKey(image));
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(report.races_cancelled, 1u);
  EXPECT_GT(report.runners_cancelled, 4u);

  const auto ra_after = ImagesIn(folder, "RATHISWEEKNNEWd.dat", 1272);
  ASSERT_EQ(ra_after.size(), ra_unfiltered.size());
  std::size_t nines = 0;
  for (const std::string& image : ra_after) nines += image[2] == '9' && cancelled.count(RaceMatchKey(image));
  EXPECT_EQ(nines, 1u);
  EXPECT_EQ(ImagesIn(folder, "SETHISWEEKNNEWd.dat", 555).size(), se_unfiltered.size());

  for (const std::string& image : ImagesIn(folder, "RATHISWEEKNNEW.dat", 1272)) {
    EXPECT_FALSE(cancelled.count(RaceMatchKey(image)));
    EXPECT_NE(image[2], '1');
  }
  std::set<std::string> cancelled_runs;  // KettoNum + race match key
  for (const std::string& image : ImagesIn(folder, "SETHISWEEKNNEW.dat", 555)) {
    EXPECT_FALSE(cancelled.count(RunnerMatchKey(image).substr(0, 12)));
    EXPECT_NE(image[2], '9');
  }
  for (const std::string& image : se_unfiltered) {
    SeFields se;
    ParseSE(image, se);
    const RaceId16& id = se.RaceId16;
    if (!cancelled.count(id.JyoCD + id.Year + id.Kaiji + id.Nichiji + id.RaceNum)) continue;
    for (const std::string& entry : ImagesIn(folder, UmagotoFile(se.KettoNum), 555)) {
      SeFields run;
      ParseSE(entry, run);
      EXPECT_NE(run.RaceId16.Text(), id.Text()) << se.KettoNum;
    }
    cancelled_runs.insert(se.KettoNum);
  }
  EXPECT_FALSE(cancelled_runs.empty());
}

}  // namespace
}  // namespace kov
