// Inputs of ② ④ ⑤ ⑥ and the model files that are there but cannot be read
// (no read permission), over a demo week that has been through ① ② ④ ⑤ ⑥ once
// (② over one through ① ② only). Root reads any file,
// so every step runs in a child process that has given up root. For every case
// the report names the file as unreadable with the system's reason, never as
// missing, the status text is not the plain end text, and every file the case
// does not concern keeps the bytes of the clean run (damaged_week.h).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/structure_pass.h"
#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "damaged_week.h"
#include "demo_week_steps.h"
#include "extended/code_table.h"
#include "extended/day_before_fix.h"
#include "extended/factor_weight_files.h"
#include "extended/load_status.h"
#include "extended/statistics_tables.h"
#include "extended/track_surface.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "records/race_horse_record.h"
#include "test_folder.h"
#include "without_root.h"

namespace kov {
namespace {

using testing::Damage;
using testing::TempAppFolder;
using Outcome = testing::StepOutcome;

constexpr const char* kNoPermission = "アクセス権がありません";

Outcome RunStep(int step) {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  Outcome outcome;
  if (step == 4) {
    const DayBeforeFixReport report = RunDayBeforeFix({});
    outcome = {report.Message(), report.EndText()};
  } else if (step == 5) {
    WindowModelSets sets;
    LoadWindowModelSets(sets);
    StepFiveCallbacks callbacks;
    callbacks.text3 = [&outcome](const std::string& text) { outcome.status = text; };
    const StepFiveReport report = RunStepFive(sets, callbacks);
    outcome.report = report.Message();
  } else {
    RecordingStatusBoard board;
    PredictionState state;
    PredictionRun run(state, board);
    InstallRaceStages(run, StandardRaceWriters());
    run.Run();
    outcome = {run.FailureSummary() + "\n" + run.NoticeSummary(), run.EndText()};
  }
  InstallMessageBoxes(nullptr);
  return outcome;
}

const char* EndText(int step) {
  return step == 4 ? kDayBeforeFixEndText : step == 5 ? kStepFiveEndText : kPredictionEndText;
}

// The step over the current application folder, in a child without root.
Outcome RunWithoutRoot(int step) {
  testing::GiveToUnprivileged(AppFolder);
  const std::string seen = testing::RunWithoutRoot([step] {
    const Outcome outcome = RunStep(step);
    return outcome.status + '\x1E' + outcome.report;
  });
  const std::size_t cut = seen.find('\x1E');
  if (cut == std::string::npos) return {"no status: " + seen, ""};
  return {seen.substr(cut + 1), seen.substr(0, cut)};
}

// Takes every permission from the file: root still reads it, the child does not.
void Unreadable(const TempAppFolder& f, const std::string& name) {
  ASSERT_EQ(chmod((f / name).c_str(), 0000), 0) << name;
}

class UnreadableInputs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepared_ = new TempAppFolder;
    testing::PrepareDemoWeek(*prepared_, "results");
    for (int step : {4, 5, 6}) {
      const Outcome clean = RunStep(step);
      ASSERT_EQ(clean.status, EndText(step)) << clean.report;
    }
    week_ = new testing::DamagedWeek(*prepared_);
  }
  static void TearDownTestSuite() {
    delete week_;
    delete prepared_;
  }

  // Each case's file is named "<name> を読めません（アクセス権がありません）" and
  // never "<name> がありません".
  static void Check(std::vector<Damage> cases) {
    for (Damage& c : cases) c.named = c.input + " を読めません（" + kNoPermission + "）";
    week_->Check(
        cases,
        [](int step) {
          const Outcome outcome = RunWithoutRoot(step);
          EXPECT_EQ(outcome.report.find(" がありません。"), std::string::npos) << outcome.report;
          // Nothing is said of the content of a file that was not read.
          EXPECT_EQ(outcome.report.find("にレコードがありません"), std::string::npos) << outcome.report;
          return outcome;
        },
        [](int step) { return std::string(EndText(step)); });
  }

  static std::string Clean(const std::string& name) { return week_->Clean(name); }

  static TempAppFolder* prepared_;
  static testing::DamagedWeek* week_;
};

TempAppFolder* UnreadableInputs::prepared_ = nullptr;
testing::DamagedWeek* UnreadableInputs::week_ = nullptr;

TEST_F(UnreadableInputs, EachStepNamesTheFileItCannotReadAndKeepsWhatItDoesNotConcern) {
  const std::string list = Clean("KETTONUMTHISWEEKN.dat");
  const std::string horse = list.substr(1, 10);
  const std::string umagoto = "UMAGOTOTHISWEEKN/" + horse + ".dat";
  // A race of the week and its first runner's extended file; the race's day
  // files are named by date and course code, the speed export by the date, the
  // WordPress and printable texts by the date and course word.
  const std::string race_file = week_->clean().lower_bound("RACE/")->first;
  const std::string race_key = race_file.substr(5, 12);
  const std::string first_runner = Clean(race_file).substr(runner::KettoNum.At(0).offset, 10);
  const std::string extended = "UMAGOTOEXTHISWEEKN/" + first_runner + "EX.dat";
  const std::string date = race_key.substr(0, 8);
  CodeTable codes;
  LoadCodeTable(codes);
  std::string word = DecodeCp932(LookupCodeTable(codes, "2001", race_key.substr(8, 2), 6));
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  // The date's speed export keeps the race's previous line: it stays as it was.
  const std::vector<std::string> day_outputs = {race_key.substr(0, 10), date + "-" + word, date + "_" + word};
  auto unreadable = [](std::string name) { return [name](const TempAppFolder& f) { Unreadable(f, name); }; };
  const std::vector<Damage> cases = {
      {"④ the horse list", 4, unreadable("KETTONUMTHISWEEKN.dat"), "", "KETTONUMTHISWEEKN.dat", {}},
      {"④ a horse's file", 4, unreadable(umagoto), "", umagoto, {}},
      {"④ the races", 4, unreadable("RATHISWEEKNNEW.dat"), "", "RATHISWEEKNNEW.dat", {}},
      {"④ the payouts", 4, unreadable("HRTHISWEEKN.dat"), "", "HRTHISWEEKN.dat", {}},
      {"⑤ the horse list", 5, unreadable("KETTONUMTHISWEEKN.dat"), "", "KETTONUMTHISWEEKN.dat", {}},
      {"⑤ the dam list", 5, unreadable("HAHAHANNUMTHISWEEKN.dat"), "", "HAHAHANNUMTHISWEEKN.dat", {}},
      {"⑤ the horse masters", 5, unreadable("UMTHISWEEKNNEW.dat"), "", "UMTHISWEEKNNEW.dat", {}},
      {"⑤ the races", 5, unreadable("RATHISWEEKNNEW.dat"), "", "RATHISWEEKNNEW.dat", {}},
      {"⑤ this week's jockeys", 5, unreadable("KSTHISWEEKN.dat"), "", "KSTHISWEEKN.dat", {}},
      {"⑤ the jockey master", 5, unreadable("OPTION1N/KSOPTION1NNEW.dat"), "", "OPTION1N/KSOPTION1NNEW.dat", {}},
      {"⑤ the breeding master", 5, unreadable("OPTION1N/HNOPTION1NNEW.dat"), "", "OPTION1N/HNOPTION1NNEW.dat", {}},
      {"⑤ the jockey table", 5, unreadable(kKishuSeiseiFile), "", kKishuSeiseiFile, {}},
      {"⑤ the horse table", 5, unreadable(kKyosobaFile), "", kKyosobaFile, {}},
      {"⑤ the dam and foal list", 5, unreadable(kHnskFile), "", kHnskFile, {}},
      {"⑤ a horse's file", 5, unreadable(umagoto), "", umagoto, {}},
      {"⑥ the runners", 6, unreadable("SETHISWEEKNNEW.dat"), "", "SETHISWEEKNNEW.dat", {}},
      {"⑥ the payouts", 6, unreadable("HRTHISWEEKN.dat"), "", "HRTHISWEEKN.dat", {}},
      {"⑥ the races", 6, unreadable("RATHISWEEKNNEW.dat"), "", "RATHISWEEKNNEW.dat", {}},
      {"⑥ the code table", 6, unreadable(kCodeTableFile), "", kCodeTableFile, {}},
      {"⑥ a runner's extended file", 6, unreadable(extended), "", extended, day_outputs},
  };
  Check(cases);
}

// The model files the extended-structure window loads when it opens: one that
// cannot be read is named as unreadable, never as missing, and the load is
// damaged, so that the window refuses ⑤ as it does for a damaged model.
TEST_F(UnreadableInputs, AModelFileThatCannotBeReadIsNamedAsUnreadable) {
  for (TrackSurface surface : kTrackSurfaces) {
    const FactorWeightFiles files = FactorWeightFilesOf(surface);
    for (const std::string& name : {files.total_data, files.item_category, files.soha_weight}) {
      SCOPED_TRACE(name);
      auto folder = week_->CleanCopy();
      Unreadable(*folder, name);
      testing::GiveToUnprivileged(folder->path());
      const std::string seen = testing::RunWithoutRoot([] {
        WindowModelSets sets;
        const LoadStatus status = LoadWindowModelSets(sets);
        return std::string(status.damaged ? "damaged\n" : "not damaged\n") + status.Text();
      });
      EXPECT_EQ(seen.rfind("damaged\n", 0), 0u) << seen;
      EXPECT_NE(seen.find(name + " を読めません（" + kNoPermission + "）"), std::string::npos) << seen;
      EXPECT_EQ(seen.find(name + " がありません"), std::string::npos) << seen;
    }
  }
}

// A package folder that cannot be searched (mode 000) is no missing package:
// the window's model files and ⑤'s tables in it are each named as unreadable
// with the system's reason, and ⑤ stops before it writes.
TEST_F(UnreadableInputs, APackageFolderThatCannotBeSearchedIsUnreadableNotMissing) {
  const FactorWeightFiles files = FactorWeightFilesOf(kTrackSurfaces[0]);
  const std::vector<Damage> cases = {{"⑤ the package folder", 5, [](const TempAppFolder& f) { Unreadable(f, "OPTION1N"); },
                                      kHahaumaFile + std::string(" を読めません（") + kNoPermission + "）", "OPTION1N", {}}};
  week_->Check(
      cases,
      [&files](int) {
        testing::GiveToUnprivileged(AppFolder);
        const std::string seen = testing::RunWithoutRoot([] {
          WindowModelSets sets;
          const LoadStatus models = LoadWindowModelSets(sets);
          const Outcome five = RunStep(5);
          return five.status + '\x1E' + models.Text() + five.report;
        });
        chmod((std::filesystem::path(AppFolder) / "OPTION1N").c_str(), 0755);
        const std::size_t cut = seen.find('\x1E');
        if (cut == std::string::npos) return Outcome{"no status: " + seen, ""};
        const Outcome outcome{seen.substr(cut + 1), seen.substr(0, cut)};
        EXPECT_NE(outcome.report.find(files.total_data + " を読めません（" + kNoPermission + "）"), std::string::npos)
            << outcome.report;
        EXPECT_EQ(outcome.report.find("がありません。"), std::string::npos) << outcome.report;
        EXPECT_EQ(outcome.status, kStepFiveStoppedText);
        return outcome;
      },
      [](int) { return std::string(kStepFiveEndText); });
}

// ② over a demo week that has been through ① and ② once: a fetched file it
// cannot read is named with the system's reason, the outputs built from it keep
// their bytes, and every other output is written as the clean run wrote it.
class UnreadableStructureInputs : public ::testing::Test {
 protected:
  static Outcome RunTwo() {
    RecordingMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    RecordingStatusBoard board;
    const StructurePassReport report = RunStructurePass(board, {});
    InstallMessageBoxes(nullptr);
    return {report.Message(), report.BoardText()};
  }

  static void SetUpTestSuite() {
    prepared_ = new TempAppFolder;
    testing::PrepareDemoWeek(*prepared_, "results");
    end_text_ = new std::string(RunTwo().status);
    week_ = new testing::DamagedWeek(*prepared_);
  }
  static void TearDownTestSuite() {
    delete week_;
    delete end_text_;
    delete prepared_;
  }

  static TempAppFolder* prepared_;
  static std::string* end_text_;
  static testing::DamagedWeek* week_;
};

TempAppFolder* UnreadableStructureInputs::prepared_ = nullptr;
std::string* UnreadableStructureInputs::end_text_ = nullptr;
testing::DamagedWeek* UnreadableStructureInputs::week_ = nullptr;

TEST_F(UnreadableStructureInputs, TheStructurePassNamesTheFileItCannotRead) {
  ASSERT_EQ(end_text_->rfind("構造体処理終了", 0), 0u) << *end_text_;
  auto unreadable = [](std::string name) { return [name](const TempAppFolder& f) { Unreadable(f, name); }; };
  std::vector<Damage> cases;
  for (const char* name : {"RATHISWEEKN.dat", "SETHISWEEKN.dat", "UMTHISWEEKN.dat"})
    cases.push_back({std::string("the fetched ") + name, 2, unreadable(name),
                     std::string(name) + " を読めません（" + kNoPermission + "）", name, {}});
  week_->Check(
      cases,
      [](int) {
        testing::GiveToUnprivileged(AppFolder);
        const std::string seen = testing::RunWithoutRoot([] {
          const Outcome outcome = RunTwo();
          return outcome.status + '\x1E' + outcome.report;
        });
        const std::size_t cut = seen.find('\x1E');
        if (cut == std::string::npos) return Outcome{"no status: " + seen, ""};
        const Outcome outcome{seen.substr(cut + 1), seen.substr(0, cut)};
        EXPECT_EQ(outcome.report.find(" がありません。"), std::string::npos) << outcome.report;
        return outcome;
      },
      [](int) { return *end_text_; });
}

}  // namespace
}  // namespace kov
