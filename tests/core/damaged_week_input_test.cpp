// Damaged inputs of ⑤ and ⑥ over a demo week that has been through ① ② ⑤ ⑥
// once: each input missing, empty, cut, padded, of another record kind or
// garbled. For every case the report names the file, the status text is not
// the end text, and every file the damage does not concern keeps the bytes of
// the clean run (damaged_week.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "damaged_week.h"
#include "demo_week_steps.h"
#include "extended/breeding_jockey_masters.h"
#include "extended/code_table.h"
#include "extended/day_before_fix.h"
#include "extended/statistics_tables.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "jv_record_builder.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "records/jv_fields.h"
#include "records/kakudai_kouzoutai.h"
#include "records/race_horse_record.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;
using Files = testing::FileTree;

using testing::Cut;
using testing::Damage;
using testing::Empty;
using testing::Garble;
using testing::OtherKind;
using testing::Pad;
using testing::Remove;
using Outcome = testing::StepOutcome;

Outcome RunFive() {
  WindowModelSets sets;
  LoadWindowModelSets(sets);
  Outcome outcome;
  StepFiveCallbacks callbacks;
  callbacks.text3 = [&outcome](const std::string& text) { outcome.status = text; };
  const StepFiveReport report = RunStepFive(sets, callbacks);
  outcome.report = report.Message();
  return outcome;
}

Outcome RunSix() {
  RecordingStatusBoard board;
  PredictionState state;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  return {run.FailureSummary(), run.EndText()};
}

class DamagedWeekInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepared_ = new TempAppFolder;
    RecordingMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    testing::PrepareDemoWeek(*prepared_, "results");
    const Outcome five = RunFive();
    const Outcome six = RunSix();
    InstallMessageBoxes(nullptr);
    ASSERT_EQ(five.status, kStepFiveEndText) << five.report;
    ASSERT_EQ(six.status, kPredictionEndText) << six.report;
    week_ = new testing::DamagedWeek(*prepared_);
    clean_ = &week_->clean();
  }
  static void TearDownTestSuite() {
    delete week_;
    delete prepared_;
  }

  std::unique_ptr<TempAppFolder> CleanCopy() const { return week_->CleanCopy(); }
  static std::string Clean(const std::string& name) { return week_->Clean(name); }

  void Check(const std::vector<Damage>& cases) const {
    week_->Check(
        cases,
        [](int step) {
          RecordingMessageBoxes boxes;
          InstallMessageBoxes(&boxes);
          const Outcome outcome = step == 5 ? RunFive() : RunSix();
          InstallMessageBoxes(nullptr);
          return outcome;
        },
        [](int step) { return std::string(step == 5 ? kStepFiveEndText : kPredictionEndText); });
  }

  static TempAppFolder* prepared_;
  static testing::DamagedWeek* week_;
  static const Files* clean_;
};

TempAppFolder* DamagedWeekInput::prepared_ = nullptr;
testing::DamagedWeek* DamagedWeekInput::week_ = nullptr;
const Files* DamagedWeekInput::clean_ = nullptr;

const std::string kUmSorted = "UMTHISWEEKNNEW.dat";
const std::string kRaSorted = "RATHISWEEKNNEW.dat";
const std::string kSeSorted = "SETHISWEEKNNEW.dat";
const std::string kHr = "HRTHISWEEKN.dat";
const std::string kKsWeek = "KSTHISWEEKN.dat";
const std::string kKsMaster = "OPTION1N/KSOPTION1NNEW.dat";
const std::string kHnMaster = "OPTION1N/HNOPTION1NNEW.dat";

TEST_F(DamagedWeekInput, StepFiveTellsTheFileAndKeepsEveryFileItDoesNotConcern) {
  const std::string horse = Clean("KETTONUMTHISWEEKN.dat").substr(1, 10);
  const std::string umagoto = "UMAGOTOTHISWEEKN/" + horse + ".dat";
  const std::string kyosoba = kKyosobaFile, stallion = kStallionFile, hnsk = kHnskFile, kishu = kKishuSeiseiFile;
  const std::vector<Damage> cases = {
      {"no horse list", 5, [](auto& f) { Remove(f, "KETTONUMTHISWEEKN.dat"); }, "KETTONUMTHISWEEKN.dat",
       "KETTONUMTHISWEEKN.dat", {}},
      {"no dam list", 5, [](auto& f) { Remove(f, "HAHAHANNUMTHISWEEKN.dat"); }, "HAHAHANNUMTHISWEEKN.dat",
       "HAHAHANNUMTHISWEEKN.dat", {}},
      {"a line of the horse list that is no id", 5,
       [](auto& f) { f.Write("KETTONUMTHISWEEKN.dat", f.Read("KETTONUMTHISWEEKN.dat") + "\"12345\"\r\n"); },
       "KETTONUMTHISWEEKN.dat の", "KETTONUMTHISWEEKN.dat", {}},
      {"horse masters missing", 5, [](auto& f) { Remove(f, kUmSorted); }, kUmSorted, kUmSorted,
       {"UMAGOTOEXTHISWEEKN/"}},
      {"horse masters empty", 5, [](auto& f) { Empty(f, kUmSorted); }, kUmSorted, kUmSorted, {"UMAGOTOEXTHISWEEKN/"}},
      {"horse masters cut", 5, [](auto& f) { Cut(f, kUmSorted, 100); }, kUmSorted, kUmSorted, {}},
      {"horse masters padded", 5, [](auto& f) { Pad(f, kUmSorted); }, kUmSorted, kUmSorted, {}},
      {"horse masters of KS records", 5, [](auto& f) { OtherKind(f, kUmSorted, kUmRecordLength, "KS"); }, kUmSorted,
       kUmSorted, {}},
      {"horse masters garbled", 5, [](auto& f) { Garble(f, kUmSorted, 3 * kUmRecordLength + 5, 20); }, kUmSorted,
       kUmSorted, {}},
      {"races cut", 5, [](auto& f) { Cut(f, kRaSorted, 1); }, kRaSorted, kRaSorted, {}},
      {"races empty", 5, [](auto& f) { Empty(f, kRaSorted); }, kRaSorted, kRaSorted, {"UMAGOTOEXTHISWEEKN/"}},
      {"this week's jockeys cut", 5, [](auto& f) { Cut(f, kKsWeek, 2); }, kKsWeek, kKsWeek, {}},
      {"jockey master cut", 5, [](auto& f) { Cut(f, kKsMaster, 9); }, kKsMaster, kKsMaster, {}},
      {"breeding master of UM records", 5, [](auto& f) { OtherKind(f, kHnMaster, kHnRecordLength, "UM"); },
       kHnMaster, kHnMaster, {}},
      {"races of SE records", 5, [](auto& f) { OtherKind(f, kRaSorted, kRaRecordLength, "SE"); }, kRaSorted,
       kRaSorted, {}},
      {"this week's jockeys of HR records", 5, [](auto& f) { OtherKind(f, kKsWeek, kKsRecordLength, "HR"); }, kKsWeek,
       kKsWeek, {}},
      {"jockey master garbled", 5, [](auto& f) { Garble(f, kKsMaster, 0, 64); }, kKsMaster, kKsMaster, {}},
      {"breeding master padded", 5, [](auto& f) { Pad(f, kHnMaster); }, kHnMaster, kHnMaster, {}},
      {"sire table garbled", 5, [&](auto& f) { Garble(f, stallion, 402 + 100, 8); }, stallion, stallion, {}},
      {"horse table cut", 5, [&](auto& f) { Cut(f, kyosoba, 50); }, kyosoba, kyosoba, {}},
      {"jockey table padded", 5, [&](auto& f) { Pad(f, kishu); }, kishu, kishu, {}},
      {"dam and foal list cut", 5, [&](auto& f) { Cut(f, hnsk, 3); }, hnsk, hnsk, {}},
      {"a horse's file missing", 5, [&](auto& f) { Remove(f, umagoto); }, umagoto, umagoto, {}},
      {"a horse's file empty", 5, [&](auto& f) { Empty(f, umagoto); }, umagoto, umagoto, {}},
      {"a horse's file cut", 5, [&](auto& f) { Cut(f, umagoto, 200); }, umagoto, umagoto, {}},
      {"a horse's file of HR records", 5, [&](auto& f) { OtherKind(f, umagoto, kSeRecordLength, "HR"); }, umagoto,
       umagoto, {}},
      {"a horse's file garbled", 5, [&](auto& f) { Garble(f, umagoto, 25, 10); }, umagoto, umagoto, {}},
  };
  Check(cases);
}

// ⑥'s cases, in four tests: together they outlast a sanitizer build's time
// limit for one test.
class DamagedWeekInputStepSix : public DamagedWeekInput {
 protected:
  // Checks cases [from, to) of the table below.
  void CheckStepSix(std::size_t from, std::size_t to) const {
  // A race of the week, its first runner and that runner's extended file.
  const std::string race_file = clean_->lower_bound("RACE/")->first;
  const std::string race_key = race_file.substr(5, 12);
  const std::string horse = Clean(race_file).substr(runner::KettoNum.At(0).offset, 10);
  const std::string extended = "UMAGOTOEXTHISWEEKN/" + horse + "EX.dat";
  // The race's day files: named by date and course code, the WordPress and
  // printable texts by the date and course word. The date's speed export,
  // shared with the date's other courses, keeps the race's previous line in
  // its place: it stays as it was.
  const std::string date = race_key.substr(0, 8);
  CodeTable codes;
  LoadCodeTable(codes);
  std::string word = DecodeCp932(LookupCodeTable(codes, "2001", race_key.substr(8, 2), 6));
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::vector<std::string> day_outputs = {race_key.substr(0, 10), date + "-" + word, date + "_" + word};
  // Every runner of the course-day cut short: none of its races is predicted,
  // so its files, day files and lines in the date's export all stay as they were.
  const std::string course_day = race_key.substr(0, 10);
  std::vector<std::string> course_day_extended;
  for (auto file = clean_->lower_bound("RACE/" + course_day); file != clean_->end() && file->first.starts_with("RACE/" + course_day); ++file)
    for (std::size_t at = 0; at + kRaceHorseLength <= file->second.size(); at += kRaceHorseLength)
      course_day_extended.push_back("UMAGOTOEXTHISWEEKN/" + file->second.substr(at + runner::KettoNum.At(0).offset, 10) + "EX.dat");
  ASSERT_GT(std::count_if(course_day_extended.begin(), course_day_extended.end(),
                          [&](const std::string& name) { return clean_->count(name) > 0; }),
            24);
  std::string infinite = Clean(extended);
  const float inf = std::numeric_limits<float>::infinity();
  std::memcpy(infinite.data() + kakudai::kAgariFWOffset, &inf, 4);
  const std::vector<Damage> cases = {
      {"no extended folder", 6, [](auto& f) { Remove(f, "UMAGOTOEXTHISWEEKN"); }, "UMAGOTOEXTHISWEEKN",
       "UMAGOTOEXTHISWEEKN", {}},
      {"runners missing", 6, [](auto& f) { Remove(f, kSeSorted); }, kSeSorted, kSeSorted, {}},
      {"runners cut", 6, [](auto& f) { Cut(f, kSeSorted, 300); }, kSeSorted, kSeSorted, {}},
      {"runners cut to less than a record", 6, [](auto& f) { f.Write(kSeSorted, f.Read(kSeSorted).substr(0, 100)); },
       kSeSorted, kSeSorted, {}},
      {"runners padded", 6, [](auto& f) { Pad(f, kSeSorted); }, kSeSorted, kSeSorted, {}},
      {"runners of HR records", 6, [](auto& f) { OtherKind(f, kSeSorted, kSeRecordLength, "HR"); }, kSeSorted,
       kSeSorted, {}},
      {"runners garbled", 6, [](auto& f) { Garble(f, kSeSorted, 10 * kSeRecordLength + 28, 12); }, kSeSorted,
       kSeSorted, {}},
      {"payouts missing", 6, [](auto& f) { Remove(f, kHr); }, kHr, kHr, {}},
      {"payouts empty", 6, [](auto& f) { Empty(f, kHr); }, kHr, kHr, {}},
      {"payouts lose their tail", 6, [](auto& f) { Cut(f, kHr, 100); }, kHr, kHr, {}},
      {"payouts of SE records", 6, [](auto& f) { OtherKind(f, kHr, kHrRecordLength, "SE"); }, kHr, kHr, {}},
      {"payouts garbled", 6, [](auto& f) { Garble(f, kHr, kHrRecordLength + 11, 16); }, kHr, kHr, {}},
      {"races missing", 6, [](auto& f) { Remove(f, kRaSorted); }, kRaSorted, kRaSorted, {}},
      {"races empty", 6, [](auto& f) { Empty(f, kRaSorted); }, kRaSorted, kRaSorted, {}},
      {"races padded", 6, [](auto& f) { Pad(f, kRaSorted); }, kRaSorted, kRaSorted, {}},
      {"races of UM records", 6, [](auto& f) { OtherKind(f, kRaSorted, kRaRecordLength, "UM"); }, kRaSorted,
       kRaSorted, {}},
      {"an extended file missing", 6, [&](auto& f) { Remove(f, extended); }, extended, extended, day_outputs},
      {"an extended file empty", 6, [&](auto& f) { Empty(f, extended); }, extended, extended, day_outputs},
      {"an extended file cut", 6, [&](auto& f) { Cut(f, extended, 1000); }, extended, extended, day_outputs},
      {"an extended file padded", 6, [&](auto& f) { Pad(f, extended); }, extended, extended, day_outputs},
      {"an extended file of HR records", 6, [&](auto& f) { OtherKind(f, extended, kKakudaiLength, "HR"); }, extended,
       extended, day_outputs},
      {"an extended file with an infinite weight", 6, [&](auto& f) { f.Write(extended, infinite); }, extended,
       extended, day_outputs},
      {"every runner of a course-day cut short", 6,
       [&](auto& f) {
         for (const std::string& name : course_day_extended)
           if (f.Exists(name)) Cut(f, name, 1000);
       },
       course_day_extended.front(), course_day_extended.front(), course_day_extended},
      {"no code table", 6, [](auto& f) { Remove(f, kCodeTableFile); }, "CodeTable.csv がありません", kCodeTableFile, {}},
      {"an empty code table", 6, [](auto& f) { Empty(f, kCodeTableFile); }, "CodeTable.csv は空です", kCodeTableFile, {}},
      {"a code table without a row it can use", 6, [](auto& f) { f.Write(kCodeTableFile, "2001,05\r\n"); },
       "CodeTable.csv の 1 行目", kCodeTableFile, {}},
      {"a quote never closed in an unused row of the code table", 6,
       [](auto& f) { f.Write(kCodeTableFile, f.Read(kCodeTableFile) + "9999,01,\"a,b,c,d,e,f\r\n"); },
       "CodeTable.csv の", kCodeTableFile, {}},
      {"a quote inside a value of an unused row", 6,
       [](auto& f) { f.Write(kCodeTableFile, f.Read(kCodeTableFile) + "9999,\"\"12\",a,b,c,d,e,f\r\n"); },
       "CodeTable.csv の", kCodeTableFile, {}},
      {"the code table saved as UTF-8", 6,
       [](auto& f) { f.Write(kCodeTableFile, DecodeCp932(f.Read(kCodeTableFile))); }, "UTF-8", kCodeTableFile, {}},
      {"the code table cut inside its last line, an unused row", 6,
       [](auto& f) { f.Write(kCodeTableFile, f.Read(kCodeTableFile) + "9999,01,a,b,c,d,e,f"); },
       "CodeTable.csv の", kCodeTableFile, {}},
      {"bytes that are no CP932 in an unused row", 6,
       [](auto& f) { f.Write(kCodeTableFile, f.Read(kCodeTableFile) + "9999,01,\xFD\xFE,b,c,d,e,f\r\n"); },
       "CP932", kCodeTableFile, {}},
  };
  ASSERT_LT(from, cases.size());
  Check(std::vector<Damage>(cases.begin() + static_cast<std::ptrdiff_t>(from),
                            cases.begin() + static_cast<std::ptrdiff_t>(std::min(to, cases.size()))));
  }
};

// The week's runners file: missing or cut.
TEST_F(DamagedWeekInputStepSix, StepSixTellsAMissingOrCutRunnersFileAndKeepsEveryFileItDoesNotConcern) {
  CheckStepSix(0, 4);
}

// The week's runners file: padded, of another kind, garbled.
TEST_F(DamagedWeekInputStepSix, StepSixTellsAGarbledRunnersFileAndKeepsEveryFileItDoesNotConcern) { CheckStepSix(4, 7); }

// The week's payouts and races files.
TEST_F(DamagedWeekInputStepSix, StepSixTellsADamagedPayoutsOrRacesFileAndKeepsEveryFileItDoesNotConcern) {
  CheckStepSix(7, 16);
}

// The extended files and the code table.
TEST_F(DamagedWeekInputStepSix, StepSixTellsADamagedExtendedFileOrCodeTableAndKeepsEveryFileItDoesNotConcern) {
  CheckStepSix(16, std::numeric_limits<std::size_t>::max());
}

// Without a code table every course of a date would be named alike and their
// files written over one another: ⑥ stops before it writes, and says so first.
TEST_F(DamagedWeekInput, StepSixStopsWithoutACodeTableItCanUse) {
  const std::vector<std::function<void(const TempAppFolder&)>> damages = {
      [](auto& f) { Remove(f, kCodeTableFile); }, [](auto& f) { Empty(f, kCodeTableFile); },
      [](auto& f) { f.Write(kCodeTableFile, "2001,05\r\n"); }};
  for (const auto& damage : damages) {
    auto folder = CleanCopy();
    damage(*folder);
    const Outcome outcome = RunSix();
    EXPECT_EQ(outcome.status, kPredictionStoppedText);
    EXPECT_EQ(outcome.report.substr(0, outcome.report.find('\n')),
              "予想･結果を中止しました。今回の予想･結果はどれも反映せず、前回のファイルをそのまま残しました。");
    EXPECT_NE(outcome.report.find("競馬場の名前はコード表（JRACODE/CodeTable.csv）から取るため"), std::string::npos)
        << outcome.report;
  }
}

// A killed writer leaves its temporary file beside the target; the step that
// owns the target removes it when it starts, and leaves the others' alone,
// also when the step then stops on a missing input and writes nothing.
TEST_F(DamagedWeekInput, EachStepRemovesTheTemporaryFilesOfItsOwnTargetsWhenItStarts) {
  const std::string race_file = clean_->lower_bound("RACE/")->first;
  const std::string race_key = race_file.substr(5, 12);
  const std::string horse = Clean("KETTONUMTHISWEEKN.dat").substr(1, 10);
  auto temp = [](const std::string& folder, const std::string& target, int n) {
    return (folder.empty() ? "" : folder + "/") + "." + target + ".999999-" + std::to_string(n) + ".new";
  };
  struct StepTemps {
    std::string step;
    std::function<void()> run;
    std::vector<std::string> owned, others;
    std::string removed_input;
  };
  const std::vector<StepTemps> steps = {
      {"⑤", [] { RunFive(); },
       {temp("UMAGOTOEXTHISWEEKN", horse + "EX.dat", 1), temp("OPTION1N", "KYOSOBATHISWEEK.dat", 2)},
       {temp("OPTION1N", "KSOPTION1NNEW.dat", 3), temp("", kUmSorted, 4)},
       "KETTONUMTHISWEEKN.dat"},
      {"⑥", [] { RunSix(); },
       {temp("RACE", race_key + ".dat", 5), temp("KAIME", race_key + ".dat", 6),
        temp("TEKICHU", race_key.substr(0, 10) + "tekichu.txt", 7), temp("quorvel_daxi_yosou", "page.html", 8),
        temp("", "RACETHISWEEKNSYOSAI.dat", 9)},
       {temp("KAIME", race_key + "SANRENTANODDS.dat", 10), temp("", kRaSorted, 11)},
       kSeSorted},
      {"④", [] { RunDayBeforeFix({}); },
       {temp("UMAGOTOTHISWEEKN", horse + ".dat", 12), temp("", kRaSorted, 13)},
       {temp("UMAGOTOEXTHISWEEKN", horse + "EX.dat", 14), temp("", kSeSorted, 15)},
       ""},
  };
  for (const StepTemps& step : steps) {
    SCOPED_TRACE(step.step);
    auto folder = CleanCopy();
    for (const std::string& name : step.owned) folder->Write(name, "half");
    for (const std::string& name : step.others) folder->Write(name, "someone else's");
    if (!step.removed_input.empty()) Remove(*folder, step.removed_input);
    RecordingMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    step.run();
    InstallMessageBoxes(nullptr);
    for (const std::string& name : step.owned) EXPECT_FALSE(folder->Exists(name)) << name;
    for (const std::string& name : step.others) EXPECT_TRUE(folder->Exists(name)) << name;
  }
}

}  // namespace
}  // namespace kov
