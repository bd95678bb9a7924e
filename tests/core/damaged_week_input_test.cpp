// Damaged inputs of ⑤ and ⑥ over a demo week that has been through ① ② ⑤ ⑥
// once: each input missing, empty, cut, padded, of another record kind or
// garbled. For every case the report names the file, the status text is not
// the end text, and every file the damage does not concern keeps the bytes of
// the clean run.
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

// What a step told: its message and its status text.
struct Outcome {
  std::string report;
  std::string status;
};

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

// The damages, each on one file of the folder.
void Cut(const TempAppFolder& f, const std::string& name, std::size_t bytes) {
  std::string b = f.Read(name);
  f.Write(name, b.substr(0, b.size() - bytes));
}
void Pad(const TempAppFolder& f, const std::string& name) { f.Write(name, f.Read(name) + std::string(7, '\0')); }
void Empty(const TempAppFolder& f, const std::string& name) { f.Write(name, ""); }
void Remove(const TempAppFolder& f, const std::string& name) { fs::remove_all(f / name); }
// As many records of `kind` as the file holds records of `length`.
void OtherKind(const TempAppFolder& f, const std::string& name, std::size_t length, const char* kind) {
  std::string b;
  for (std::size_t n = 0; n < std::max<std::size_t>(1, f.Read(name).size() / length); ++n)
    b += testing::PatternedRecord(kind, length, static_cast<std::uint32_t>(n + 7));
  f.Write(name, b);
}
// Random-looking bytes over `count` bytes at `offset` (clamped into the file).
void Garble(const TempAppFolder& f, const std::string& name, std::size_t offset, std::size_t count) {
  std::string b = f.Read(name);
  if (offset + count > b.size()) offset = b.size() > count ? b.size() - count : 0;
  std::uint32_t seed = 12345;
  for (std::size_t i = offset; i < offset + count && i < b.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    b[i] = static_cast<char>(0x80 | (seed >> 24));
  }
  f.Write(name, b);
}

struct Damage {
  std::string what;
  int step;  // 5 or 6
  std::function<void(const TempAppFolder&)> damage;
  std::string named;       // a text the report must hold: the file
  std::string input;       // the damaged input (a file or a folder), left out of the comparison
  // Outputs whose name holds one of these texts may change; "*" stands for
  // every output (a damage that concerns them all).
  std::vector<std::string> concerned;
};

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
    clean_ = new Files(testing::ReadFileTree(prepared_->path()));
  }
  static void TearDownTestSuite() {
    delete clean_;
    delete prepared_;
  }

  // A copy of the clean folder, made the application folder.
  std::unique_ptr<TempAppFolder> CleanCopy() const {
    auto folder = std::make_unique<TempAppFolder>();
    for (const auto& [name, bytes] : *clean_) folder->Write(name, bytes);
    for (const auto& entry : fs::recursive_directory_iterator(prepared_->path()))
      if (entry.is_directory()) fs::create_directories(folder->path() / fs::relative(entry.path(), prepared_->path()));
    return folder;
  }

  static std::string Clean(const std::string& name) { return clean_->at(name); }

  void Check(const std::vector<Damage>& cases) const {
    for (const Damage& c : cases) {
      SCOPED_TRACE(c.what);
      auto folder = CleanCopy();
      RecordingMessageBoxes boxes;
      InstallMessageBoxes(&boxes);
      c.damage(*folder);
      const Outcome outcome = c.step == 5 ? RunFive() : RunSix();
      InstallMessageBoxes(nullptr);
      EXPECT_NE(outcome.report.find(c.named), std::string::npos) << c.named << "\n--- report:\n" << outcome.report;
      EXPECT_FALSE(outcome.status.empty());
      EXPECT_NE(outcome.status, c.step == 5 ? kStepFiveEndText : kPredictionEndText);
      const Files after = testing::ReadFileTree(folder->path());
      std::size_t compared = 0;
      const bool everything = c.concerned.size() == 1 && c.concerned[0] == "*";
      auto left_out = [&](const std::string& name) {
        if (everything || name.rfind(c.input, 0) == 0) return true;
        for (const std::string& text : c.concerned)
          if (name.find(text) != std::string::npos) return true;
        return false;
      };
      for (const auto& [name, bytes] : *clean_) {
        if (left_out(name)) continue;
        ++compared;
        auto it = after.find(name);
        if (it == after.end())
          ADD_FAILURE() << name << " is gone";
        else if (it->second != bytes)
          ADD_FAILURE() << name << " changed";
      }
      for (const auto& [name, bytes] : after)
        if (!left_out(name) && !clean_->count(name)) ADD_FAILURE() << name << " is new";
      if (!everything) {
        EXPECT_GT(compared, 100u);
      }
    }
  }

  static TempAppFolder* prepared_;
  static Files* clean_;
};

TempAppFolder* DamagedWeekInput::prepared_ = nullptr;
Files* DamagedWeekInput::clean_ = nullptr;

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

TEST_F(DamagedWeekInput, StepSixTellsTheFileAndKeepsEveryFileItDoesNotConcern) {
  // A race of the week, its first runner and that runner's extended file.
  const std::string race_file = clean_->lower_bound("RACE/")->first;
  const std::string race_key = race_file.substr(5, 12);
  const std::string horse = Clean(race_file).substr(runner::KettoNum.At(0).offset, 10);
  const std::string extended = "UMAGOTOEXTHISWEEKN/" + horse + "EX.dat";
  // The race's day files: named by date and course code, the speed export by
  // the date, the WordPress and printable texts by the date and course word.
  const std::string date = race_key.substr(0, 8);
  CodeTable codes;
  LoadCodeTable(codes);
  std::string word = DecodeCp932(LookupCodeTable(codes, "2001", race_key.substr(8, 2), 6));
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::vector<std::string> day_outputs = {race_key.substr(0, 10), "HR" + date, date + "-" + word,
                                                date + "_" + word};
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
      {"no code table", 6, [](auto& f) { Remove(f, kCodeTableFile); }, "CodeTable.csv", kCodeTableFile, {"*"}},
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
  Check(cases);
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
      {"④", [] { FixZenjitsuUmagoto(); FixZenjitsuRace({}); },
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
