// Damaged records on the way into the week: ① over a replay folder that
// delivers records cut short, a megabyte long, of NUL bytes, with letters in
// their ids or a race date that is no day of the calendar, and ② over working files with
// such records. For every case the notice names the file and the record and
// says what is wrong, the status box does not show the plain end text, and
// every file the damage does not concern keeps the bytes of the clean run.
// Then the whole road over a week with one runner cut short and one race
// dated 13/99: every other race is predicted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "acquisition/race_fetch.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/realtime_results_step.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "acquisition/this_week_odds_fetch.h"
#include "demo_week_steps.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "records/jv_fields.h"
#include "kept_files.h"
#include "test_folder.h"
#include "without_root.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;
using Files = testing::FileTree;

// The week's race records in the demo's replay folder (results phase).
const std::string kWeekRaces = "JVLINK/RACE/20241104-1-results.txt";
const std::string kWeekPayouts = "JVLINK/RACE/20241104-2-payouts.txt";
const std::string kJockeys = "JVLINK/TCVN/20241031-2-jockeys.txt";
const std::string kHorses = "JVLINK/TCVN/20241031-1-horses.txt";
// A replay file of its own for one damaged record, read after the week's files.
const std::string kExtraFile = "JVLINK/RACE/20241104-9-more.txt";

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t lf = bytes.find('\n', at);
    lines.push_back(bytes.substr(at, lf + 1 - at));
    at = lf + 1;
  }
  return lines;
}

// The first line of `kind` in a replay file.
std::string FirstOfKind(const TempAppFolder& f, const std::string& file, const std::string& kind) {
  for (const std::string& line : LinesOf(f.Read(file)))
    if (line.rfind(kind, 0) == 0) return line;
  ADD_FAILURE() << "no " << kind << " in " << file;
  return kind + "\r\n";
}

std::string WithDate(std::string record, const std::string& month_day) {
  record.replace(15, 4, month_day);
  return record;
}

// Where a runner's horse name stands (SE: head 11, race id 16, frame 1,
// number 2, horse id 10), and a byte inside it.
constexpr std::size_t kSeBameiOffset = 40;
constexpr std::size_t kNameCut = kSeBameiOffset + 4;

// The week's first runner with its horse name a full-width アイウエ and
// `bytes` put in at `at` (replacing as many bytes as it adds none).
std::string RunnerWithNameBytes(const TempAppFolder& f, std::size_t at, const std::string& bytes) {
  std::string se = FirstOfKind(f, kWeekRaces, "SE");
  se.replace(kSeBameiOffset, 8, "\x83\x41\x83\x43\x83\x45\x83\x47");
  se.insert(at, bytes);
  return se;
}

// The week's race file with `lines` put in before its line `at` (from 0).
void InsertInWeek(const TempAppFolder& f, std::size_t at, const std::vector<std::string>& lines) {
  std::vector<std::string> week = LinesOf(f.Read(kWeekRaces));
  week.insert(week.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
  std::string bytes;
  for (const std::string& line : week) bytes += line;
  f.Write(kWeekRaces, bytes);
}

// What ① and ② told.
struct Outcome {
  std::string fetch_status, fetch_notices, structure_status, structure_text;
};

Outcome RunFetchAndStructure(bool fetch) {
  Outcome outcome;
  RecordingStatusBoard board;
  if (fetch) {
    ReplayDataService service;
    int32_t download_count = 0;
    bool dialog_result = false;
    const RaceFetchResult result = FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {});
    outcome.fetch_status = board.StatusText(kRaceFetchStatusBox);
    for (const std::string& notice : result.notes.Notices()) outcome.fetch_notices += notice + "\n";
  }
  const StructurePassReport report = RunStructurePass(board, {});
  outcome.structure_status = board.StatusText(4);
  outcome.structure_text = report.Message();
  return outcome;
}

// ① alone, with its message boxes recorded: the status box's last text, the
// step's notes and the boxes it opened.
struct FetchSeen {
  std::string status;
  StepNotes notes;
  std::vector<std::string> boxes;
};

FetchSeen FetchRacesAlone() {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  RecordingStatusBoard board;
  const RaceFetchResult result = FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {});
  InstallMessageBoxes(nullptr);
  return {board.StatusText(kRaceFetchStatusBox), result.notes, boxes.shown};
}

struct Damage {
  std::string what;
  bool fetch;  // the replay folder is damaged and ① runs; else a working file, and only ② runs
  std::function<void(const TempAppFolder&)> damage;
  std::vector<std::string> told;  // texts the notice must hold: the file, the record, what is wrong
  std::string input;              // the damaged input, left out of the comparison
  std::vector<std::string> concerned;  // outputs whose name holds one of these may change
  std::size_t notices = 1;             // notices of ① (records left out)
};

class DamagedFetchInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    before_ = new TempAppFolder;
    testing::WriteDemoWeek(*before_, "results");
    before_files_ = new Files(testing::ReadFileTree(before_->path()));
    RecordingMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    const Outcome clean = RunFetchAndStructure(true);
    InstallMessageBoxes(nullptr);
    ASSERT_EQ(clean.fetch_status, kRaceFetchEndText) << clean.fetch_notices;
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front();
    clean_status_ = new std::string(clean.structure_status);
    clean_ = new Files(testing::ReadFileTree(before_->path()));
  }
  static void TearDownTestSuite() {
    delete clean_;
    delete before_files_;
    delete before_;
    delete clean_status_;
  }

  // A fresh folder holding `files` (empty folders are of no concern to these steps).
  static std::unique_ptr<TempAppFolder> CopyOf(const Files& files) {
    auto folder = std::make_unique<TempAppFolder>();
    for (const auto& [name, bytes] : files) folder->Write(name, bytes);
    fs::create_directories(folder->path() / "UMAGOTOTHISWEEKN");
    return folder;
  }

  void Check(const std::vector<Damage>& cases) const {
    for (const Damage& c : cases) {
      SCOPED_TRACE(c.what);
      auto folder = CopyOf(c.fetch ? *before_files_ : *clean_);
      RecordingMessageBoxes boxes;
      InstallMessageBoxes(&boxes);
      c.damage(*folder);
      const Outcome outcome = RunFetchAndStructure(c.fetch);
      InstallMessageBoxes(nullptr);
      const std::string& told = c.fetch ? outcome.fetch_notices : outcome.structure_text;
      for (const std::string& text : c.told) EXPECT_NE(told.find(text), std::string::npos) << text << "\n--- told:\n" << told;
      if (c.fetch) {
        // One record left out, one notice; the rest of the week is stored and sorted as ever.
        EXPECT_EQ(outcome.fetch_status, std::string(kRaceFetchEndText) + NoticeCountText(c.notices));
        EXPECT_EQ(outcome.structure_status, *clean_status_);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
      } else {
        EXPECT_NE(outcome.structure_status, *clean_status_);
        EXPECT_EQ(outcome.structure_status.rfind("構造体処理終了", 0), std::string::npos) << outcome.structure_status;
      }
      const Files after = testing::ReadFileTree(folder->path());
      auto left_out = [&](const std::string& name) {
        if (name.rfind("JVLINK/", 0) == 0 || (!c.input.empty() && name.rfind(c.input, 0) == 0)) return true;
        for (const std::string& text : c.concerned)
          if (name.find(text) != std::string::npos) return true;
        return false;
      };
      const std::size_t compared = testing::ExpectUnconcernedFilesKept(*clean_, after, left_out);
      EXPECT_GT(compared, 30u);
    }
  }

  static TempAppFolder* before_;
  static Files* before_files_;
  static Files* clean_;
  static std::string* clean_status_;
};

TempAppFolder* DamagedFetchInput::before_ = nullptr;
Files* DamagedFetchInput::before_files_ = nullptr;
Files* DamagedFetchInput::clean_ = nullptr;
std::string* DamagedFetchInput::clean_status_ = nullptr;

const std::string kExtraShown = "RACE/20241104-9-more.txt の 1 件目";

TEST_F(DamagedFetchInput, TheFetchLeavesOutEachDamagedRecordAndNamesIt) {
  const std::size_t week_lines = LinesOf(before_files_->at(kWeekRaces)).size();
  const std::vector<Damage> cases = {
      {"a runner cut short at the end of the week's file", true,
       [](auto& f) { f.Write(kWeekRaces, f.Read(kWeekRaces) + FirstOfKind(f, kWeekRaces, "SE").substr(0, 300) + "\r\n"); },
       {"RACE/20241104-1-results.txt の " + std::to_string(week_lines + 1) + " 件目の SE レコード",
        "長さが 302 バイトで、レコード長 555 バイトではありません"},
       "", {}},
      {"a runner of NUL bytes after its kind", true,
       [](auto& f) { f.Write(kExtraFile, "SE" + std::string(kSeRecordLength - 4, '\0') + "\r\n"); },
       {kExtraShown + "の SE レコード", "番号の欄（11 バイト目から 8 バイト）が数字ではありません"}, "", {}},
      {"a race dated 13/99", true,
       [](auto& f) { f.Write(kExtraFile, WithDate(FirstOfKind(f, kWeekRaces, "RA"), "1399")); },
       {kExtraShown + "の RA レコード", "開催日「2024年13月99日」は暦にない日付です"}, "", {}},
      {"a runner dated 02/30", true,
       [](auto& f) { f.Write(kExtraFile, WithDate(FirstOfKind(f, kWeekRaces, "SE"), "0230")); },
       {kExtraShown + "の SE レコード", "開催日「2024年02月30日」は暦にない日付です"}, "", {}},
      {"payouts dated 00/01", true,
       [](auto& f) { f.Write(kExtraFile, WithDate(FirstOfKind(f, kWeekPayouts, "HR"), "0001")); },
       {kExtraShown + "の HR レコード", "2024年00月01日"}, "", {}},
      {"a horse with letters in its id", true,
       [](auto& f) {
         std::string um = FirstOfKind(f, kHorses, "UM");
         um.replace(16, 3, "ABC");
         f.Write(kExtraFile, um);
       },
       {kExtraShown + "の UM レコード", "番号の欄（11 バイト目から 10 バイト）が数字ではありません"}, "", {}},
      {"a runner a megabyte long among the week's records", true,
       [](auto& f) {
         std::vector<std::string> lines = LinesOf(f.Read(kWeekRaces));
         const std::string se = FirstOfKind(f, kWeekRaces, "SE");
         lines.insert(lines.begin() + 3, se.substr(0, se.size() - 2) + std::string(1 << 20, '0') + "\r\n");
         std::string bytes;
         for (const std::string& line : lines) bytes += line;
         f.Write(kWeekRaces, bytes);
       },
       // The line comes as its first 128000 bytes, the longest record there is.
       {"RACE/20241104-1-results.txt の 4 件目の SE レコードは128000 バイトを超える行で、レコード長 555 バイトではありません"},
       "", {}},
      // Framing broken inside one record: it costs only itself, named by its
      // file and its line; the lines after it still come.
      {"a CR inside a runner's horse name", true,
       [](auto& f) { InsertInWeek(f, 3, {RunnerWithNameBytes(f, kNameCut, "\r")}); },
       {"RACE/20241104-1-results.txt の 4 件目の SE レコードは途中（" + std::to_string(kNameCut + 1) +
        " バイト目）に CR があります"},
       "", {}},
      {"a CR LF inside a runner's horse name", true,
       [](auto& f) { InsertInWeek(f, 3, {RunnerWithNameBytes(f, kNameCut, "\r\n")}); },
       {"RACE/20241104-1-results.txt の 4 件目の SE レコードは長さが " + std::to_string(kNameCut + 2) + " バイト",
        "RACE/20241104-1-results.txt の 5 件目のレコードは先頭にレコード種別"},
       "", {}, 2},
      {"a line feed alone inside a runner's horse name", true,
       [](auto& f) { InsertInWeek(f, 3, {RunnerWithNameBytes(f, kNameCut, "\n")}); },
       {"RACE/20241104-1-results.txt の 4 件目の SE レコードは行が途中の LF で切れています",
        "RACE/20241104-1-results.txt の 5 件目のレコードは先頭にレコード種別"},
       "", {}, 2},
      {"an empty line among the week's records", true, [](auto& f) { InsertInWeek(f, 3, {"\r\n"}); },
       {"RACE/20241104-1-results.txt の 4 件目のレコードは先頭にレコード種別"}, "", {}},
      // (A file whose lines end in CR alone stops the fetch: the next test.)
      {"a file whose last record lacks its CR LF", true,
       [](auto& f) {
         const std::string ra = FirstOfKind(f, kWeekRaces, "RA");
         f.Write(kWeekRaces, f.Read(kWeekRaces) + ra.substr(0, ra.size() - 2));
       },
       {"RACE/20241104-1-results.txt の " + std::to_string(week_lines + 1) +
        " 件目の RA レコードはファイルの終わりで切れていて、末尾に CR LF がありません"},
       "", {}},
      {"a jockey delivered at its stored length", true,
       [](auto& f) {
         const std::string ks = FirstOfKind(f, kJockeys, "KS");
         f.Write(kExtraFile, ks.substr(0, kKsRecordLength - 2) + "\r\n");
       },
       {kExtraShown + "の KS レコード", "長さが 4161 バイトで、レコード長 4173 バイトではありません"}, "", {}},
  };
  Check(cases);
}

// The lines of `bytes` with their line ends made `end`.
std::string WithLineEnds(const std::string& bytes, const std::string& end) {
  std::string out;
  for (const std::string& line : LinesOf(bytes)) out += line.substr(0, line.size() - 2) + end;
  return out;
}

// A replay file whose lines end in CR alone hides its records in one damaged
// line, and a file none of whose lines is a record delivers nothing: either
// stops ① with its failure naming the file and its line ends, and last
// time's files keep their bytes. (A file with a few damaged records costs
// only those records: the first test.)
TEST_F(DamagedFetchInput, AFileThatCannotBeFramedStopsTheFetchAndKeepsLastTimesFiles) {
  const std::string not_stored = "。このファイルのレコードが欠けるため、今週のデータは保存しませんでした。";
  const std::string week_cr_only = "RACE/20241104-1-results.txt は改行が CR だけのファイルで、レコードを行に区切れません";
  const std::string extra = "RACE/20241104-9-more.txt";
  struct Case {
    std::string what;
    std::function<void(const TempAppFolder&)> change;
    std::string failure;  // the failure that stops the fetch
  };
  const std::vector<Case> cases = {
      {"the week's results file with its lines ending in CR alone",
       [](auto& f) { f.Write(kWeekRaces, WithLineEnds(f.Read(kWeekRaces), "\r")); }, week_cr_only + not_stored},
      {"the second half of the week's results file ending in CR alone",
       [](auto& f) {
         const std::vector<std::string> lines = LinesOf(f.Read(kWeekRaces));
         std::string head, tail;
         for (std::size_t k = 0; k < lines.size(); ++k) (k < lines.size() / 2 ? head : tail) += lines[k];
         f.Write(kWeekRaces, head + WithLineEnds(tail, "\r"));
       },
       week_cr_only + not_stored},
      {"a file of a few records ending in CR alone",
       [](auto& f) {
         const std::vector<std::string> lines = LinesOf(f.Read(kWeekRaces));
         f.Write(kExtraFile, WithLineEnds(lines[0] + lines[1] + lines[2], "\r"));
       },
       extra + " は改行が CR だけのファイルで、レコードを行に区切れません" + not_stored},
      {"a file whose lines end in LF alone",
       [](auto& f) {
         const std::vector<std::string> lines = LinesOf(f.Read(kWeekRaces));
         f.Write(kExtraFile, WithLineEnds(lines[0] + lines[1] + lines[2], "\n"));
       },
       extra + " には行に区切れるレコードが 1 件もありません（改行が LF だけ）" + not_stored},
      {"a file none of whose lines has a kind in front",
       [](auto& f) { f.Write(kExtraFile, "\x82\xA0\x82\xA2\x82\xA4\r\n\x82\xA0\x82\xA2\x82\xA4\r\n"); },
       extra + " には行に区切れるレコードが 1 件もありません" + not_stored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto folder = CopyOf(*clean_);
    c.change(*folder);
    const FetchSeen fetch = FetchRacesAlone();
    EXPECT_EQ(fetch.status, kRaceFetchKeptText);
    EXPECT_NE(std::find(fetch.notes.Failures().begin(), fetch.notes.Failures().end(), c.failure),
              fetch.notes.Failures().end())
        << c.failure << "\n--- failures:\n" << ::testing::PrintToString(fetch.notes.Failures());
    EXPECT_TRUE(fetch.boxes.empty()) << "the fetch opens no message box";
    const std::size_t compared = testing::ExpectUnconcernedFilesKept(
        *clean_, testing::ReadFileTree(folder->path()),
        [](const std::string& name) { return name.rfind("JVLINK/", 0) == 0; });
    EXPECT_GT(compared, 30u);
  }
}

// The fetches of the odds and of the race days over a part of the records
// folder with nothing to read for them: missing, empty or unreadable (without
// root rights, as the operator meets it). Each keeps every file it would
// replace and says so; an unreadable part is named with the system's reason.
// Ⅲ over an unreadable odds part still appends the results it fetched, and
// keeps the earlier win odds.
enum class OddsOrRaceDay { kRealTimeOdds, kRealTimeResults, kOdds, kTrifectaOdds };

std::string RunFetchOf(OddsOrRaceDay fetch) {
  ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  const FetchOpener opener{service, download_count, dialog_result};
  std::string status;
  StepNotes notes;
  switch (fetch) {
    case OddsOrRaceDay::kRealTimeOdds: {
      const RealTimeOddsStep step = RunRealTimeOddsStep(service);
      status = step.status, notes = step.counts.notes;
      break;
    }
    case OddsOrRaceDay::kRealTimeResults: {
      const RealTimeResultsStep step = RunRealTimeResultsStep(service);
      status = step.Status(), notes = step.notes;
      break;
    }
    case OddsOrRaceDay::kOdds:
    case OddsOrRaceDay::kTrifectaOdds: {
      const OddsFetchResult result =
          fetch == OddsOrRaceDay::kOdds ? FetchThisWeekOdds(opener, {}) : FetchThisWeekTrifectaOdds(opener, {});
      status = result.Complete() ? "complete" : "kept";
      notes = result.notes;
      break;
    }
  }
  std::string seen = status + "\n";
  for (const std::string& failure : notes.Failures()) seen += "failure: " + failure + "\n";
  return seen;
}

TEST_F(DamagedFetchInput, NothingToReadForTheOddsOrARaceDayKeepsTheirFilesAndSaysWhy) {
  const std::string realtime_odds = "JVLINK/RT/0B30", realtime_results = "JVLINK/RT/0B12";
  const std::string denied = " を読めません（アクセス権がありません）";
  auto empty_part = [](const std::string& part) {
    return [part](const TempAppFolder& f) {
      for (const auto& entry : fs::directory_iterator(f / part)) fs::remove(entry.path());
    };
  };
  auto missing_part = [](const std::string& part) { return [part](const TempAppFolder& f) { fs::remove_all(f / part); }; };
  auto no_odds_in_race_part = [](const TempAppFolder& f) {
    for (const auto& entry : fs::directory_iterator(f / "JVLINK/RACE"))
      if (entry.path().filename().string().find("odds") != std::string::npos) fs::remove(entry.path());
  };
  struct Case {
    std::string what;
    OddsOrRaceDay fetch;
    std::function<void(const TempAppFolder&)> change;
    std::string unreadable;               // made unreadable (relative), or empty
    std::string status;                   // the status text (the odds fetches: "kept")
    std::vector<std::string> told;        // in the failures
    std::vector<std::string> concerned = {};  // outputs whose name holds one of these may change
  };
  const std::vector<Case> cases = {
      {"Ⅱ, the real-time odds part empty", OddsOrRaceDay::kRealTimeOdds, empty_part(realtime_odds), "",
       kRealTimeOddsKeptText, {"データサービスの速報（0B30）に該当するデータがありません。"}},
      {"Ⅱ, the real-time odds part missing", OddsOrRaceDay::kRealTimeOdds, missing_part(realtime_odds), "",
       kRealTimeOddsKeptText, {"データサービスの速報（0B30）に該当するデータがありません。"}},
      {"Ⅱ, the real-time odds part unreadable", OddsOrRaceDay::kRealTimeOdds, {}, realtime_odds,
       kRealTimeOddsKeptText,
       {realtime_odds + denied, "データサービスの速報（0B30）を続けて同じ理由で開けなかったため、残りの取得をやめました。"}},
      {"Ⅲ, the real-time results part empty", OddsOrRaceDay::kRealTimeResults, empty_part(realtime_results), "",
       kRealTimeResultsKeptText, {"データサービスの速報（0B12）に該当するデータがありません。"}},
      {"Ⅲ, the real-time results part missing", OddsOrRaceDay::kRealTimeResults, missing_part(realtime_results), "",
       kRealTimeResultsKeptText, {"データサービスの速報（0B12）に該当するデータがありません。"}},
      {"Ⅲ, the real-time results part unreadable", OddsOrRaceDay::kRealTimeResults, {}, realtime_results,
       kRealTimeResultsKeptText, {realtime_results + denied}},
      {"Ⅲ, the real-time odds part unreadable", OddsOrRaceDay::kRealTimeResults, {}, realtime_odds,
       kRealTimeResultsFailedText, {realtime_odds + denied},
       {"RARIALTIME.dat", "SERIALTIME.dat", "HRRIALTIME.dat"}},
      {"the odds fetch, no odds in the race part", OddsOrRaceDay::kOdds, no_odds_in_race_part, "", "kept",
       {"該当するデータがありません。"}},
      {"the 3連単 fetch, no odds in the race part", OddsOrRaceDay::kTrifectaOdds, no_odds_in_race_part, "", "kept",
       {"該当するデータがありません。"}},
      {"the odds fetch, the race part unreadable", OddsOrRaceDay::kOdds, {}, "JVLINK/RACE", "kept",
       {"JVOpenエラー。RC=", "JVLINK/RACE" + denied}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto folder = CopyOf(*clean_);
    // The files of an earlier fetch, which the fetch would replace.
    ASSERT_EQ(RunFetchOf(c.fetch).rfind("failure: "), std::string::npos) << RunFetchOf(c.fetch);
    if (c.change) c.change(*folder);
    const Files before = testing::ReadFileTree(folder->path());
    testing::GiveToUnprivileged(folder->path());
    if (!c.unreadable.empty()) fs::permissions(*folder / c.unreadable, fs::perms::none);
    const std::string seen = testing::RunWithoutRoot([&c] { return RunFetchOf(c.fetch); });
    if (!c.unreadable.empty()) fs::permissions(*folder / c.unreadable, fs::perms::owner_all | fs::perms::group_read);
    EXPECT_EQ(seen.rfind(c.status + "\n", 0), 0u) << seen;
    for (const std::string& text : c.told) EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
    const std::size_t compared =
        testing::ExpectUnconcernedFilesKept(before, testing::ReadFileTree(folder->path()), [&c](const std::string& name) {
          if (name.rfind("JVLINK/", 0) == 0) return true;
          for (const std::string& text : c.concerned)
            if (name.find(text) != std::string::npos) return true;
          return false;
        });
    EXPECT_GT(compared, 30u);
  }
}

// Bytes that are no CP932 character, or control characters, in the text
// fields of a record: the record is stored as delivered (its stored image is
// the delivered bytes), and named as a notice with the field and the byte, so
// that the operator knows which names will show damaged. No other file
// changes.
TEST_F(DamagedFetchInput, TextThatWillShowDamagedIsNamedAndStoredAsDelivered) {
  struct Case {
    std::string what;
    std::string kind;        // the week's first record of this kind is changed
    std::size_t offset;      // where the bytes go (0-based in the record)
    std::string bytes;       // put there in place of as many
    std::string told;        // the field and the byte, as the notice says them
  };
  // Field offsets: RA 競走名本題 at 32; SE 馬名 at 40, 騎手名略称 at 306.
  const std::vector<Case> cases = {
      {"0xFF in a horse name", "SE", 40, "\xFF", "馬名の 1 バイト目（0xFF）は CP932 の文字ではありません"},
      {"0x80 in a horse name", "SE", 42, "\x80", "馬名の 3 バイト目（0x80）は CP932 の文字ではありません"},
      {"0xA0 in a horse name", "SE", 40, "\xA0", "馬名の 1 バイト目（0xA0）は CP932 の文字ではありません"},
      {"0xFD in a horse name", "SE", 40, "\xFD", "馬名の 1 バイト目（0xFD）は CP932 の文字ではありません"},
      {"a lead byte followed by a blank", "SE", 40, "\x83\x20",
       "馬名の 1 バイト目（0x83 0x20）は CP932 の文字ではありません"},
      {"NUL in a race name", "RA", 32, std::string(1, '\0'), "競走名本題の 1 バイト目（0x00 NUL）は制御文字です"},
      {"ESC in a race name", "RA", 34, "\x1B", "競走名本題の 3 バイト目（0x1B ESC）は制御文字です"},
      {"TAB in a jockey name", "SE", 306, "\t", "騎手名略称の 1 バイト目（0x09 タブ）は制御文字です"},
  };
  // ① alone, in the latest TempAppFolder (the application folder), over the
  // clean week first: ② sorts its record files afterwards.
  const Files fetched = [&] {
    auto folder = CopyOf(*before_files_);
    EXPECT_EQ(FetchRacesAlone().status, kRaceFetchEndText);
    return testing::ReadFileTree(folder->path());
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto folder = CopyOf(*before_files_);
    std::vector<std::string> week = LinesOf(folder->Read(kWeekRaces));
    std::size_t line = 0;
    while (line < week.size() && week[line].rfind(c.kind, 0) != 0) ++line;
    ASSERT_LT(line, week.size());
    const std::string clean_record = week[line];
    week[line].replace(c.offset, c.bytes.size(), c.bytes);
    std::string bytes;
    for (const std::string& l : week) bytes += l;
    folder->Write(kWeekRaces, bytes);

    const auto [status, notes, boxes_shown] = FetchRacesAlone();
    EXPECT_TRUE(boxes_shown.empty());
    EXPECT_EQ(status, std::string(kRaceFetchEndText) + "（注意 1件）");
    ASSERT_EQ(notes.Notices().size(), 1u);
    const std::string& notice = notes.Notices()[0];
    const std::string where = "RACE/20241104-1-results.txt の " + std::to_string(line + 1) + " 件目の " + c.kind +
                              " レコードは文字化けして表示される文字を含みます（";
    EXPECT_EQ(notice, where + c.told + "）。そのまま保存しました。");

    // The record file holds the delivered bytes where the clean run stored the clean record.
    const std::string file = c.kind == "RA" ? "RATHISWEEKN.dat" : "SETHISWEEKN.dat";
    std::string expected = fetched.at(file);
    const std::size_t at = expected.find(clean_record);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at + c.offset, c.bytes.size(), c.bytes);
    EXPECT_TRUE(folder->Read(file) == expected) << file << " is not the delivered bytes";
    for (const char* other : {"RATHISWEEKN.dat", "SETHISWEEKN.dat", "UMTHISWEEKN.dat", "KSTHISWEEKN.dat",
                              "HRTHISWEEKN.dat"}) {
      if (other != file) {
        EXPECT_TRUE(folder->Read(other) == fetched.at(other)) << other << " changed";
      }
    }
  }
}

// ① over a service with nothing to read for it, or a part or file it cannot
// read: no data (or the unreadable one named with the system's reason), never
// the plain end text, and last time's files keep their bytes. The unreadable
// cases run in a child without root rights, as the operator meets them.
TEST_F(DamagedFetchInput, NothingToReadKeepsLastTimesFilesAndSaysWhy) {
  const std::string race_part = "JVLINK/RACE";
  struct Case {
    std::string what;
    std::function<void(const TempAppFolder&)> change;
    fs::path unreadable;           // made unreadable (relative), or empty
    std::vector<std::string> told;  // in the failures
  };
  const std::string denied = "を読めません（アクセス権がありません）";
  const std::vector<Case> cases = {
      {"the RACE part missing", [&](auto& f) { fs::remove_all(f / race_part); }, {}, {"該当するデータがありません。"}},
      {"the RACE part's files empty",
       [&](auto& f) {
         for (const auto& entry : fs::directory_iterator(f / race_part)) fs::resize_file(entry.path(), 0);
       },
       {}, {"該当するデータがありません。"}},
      {"the whole records folder missing", [&](auto& f) { fs::remove_all(f / "JVLINK"); }, {},
       {"該当するデータがありません。"}},
      {"the RACE part unreadable", {}, race_part, {"JVOpenエラー。RC=", "JVLINK/RACE " + denied}},
      {"the week's race file unreadable", {}, kWeekRaces, {"JVReadエラー。 RC=", kWeekRaces + " " + denied}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto folder = CopyOf(*clean_);
    if (c.change) c.change(*folder);
    testing::GiveToUnprivileged(folder->path());
    if (!c.unreadable.empty()) fs::permissions(*folder / c.unreadable.string(), fs::perms::none);
    const std::string seen = testing::RunWithoutRoot([] {
      const FetchSeen fetch = FetchRacesAlone();
      std::string seen = fetch.status + "\n";
      for (const std::string& failure : fetch.notes.Failures()) seen += "failure: " + failure + "\n";
      for (const std::string& box : fetch.boxes) seen += "box: " + box + "\n";
      return seen;
    });
    if (!c.unreadable.empty())
      fs::permissions(*folder / c.unreadable.string(), fs::perms::owner_all | fs::perms::group_read);
    EXPECT_EQ(seen.rfind(std::string(kRaceFetchKeptText) + "\n", 0), 0u) << seen;
    EXPECT_NE(seen.find("前回のファイルはそのままです"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("box: "), std::string::npos) << "the fetch opens no message box\n" << seen;
    for (const std::string& text : c.told) EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
    const std::size_t compared = testing::ExpectUnconcernedFilesKept(
        *clean_, testing::ReadFileTree(folder->path()),
        [](const std::string& name) { return name.rfind("JVLINK/", 0) == 0; });
    EXPECT_GT(compared, 30u);
    for (const char* file : {"RATHISWEEKN.dat", "SETHISWEEKN.dat", "HRTHISWEEKN.dat", "UMTHISWEEKN.dat"})
      EXPECT_FALSE(clean_->at(file).empty()) << file << ": the clean week's file, kept whole";
  }
}

// Record k (from 1) of a record file of `length`, changed by `change`.
void ChangeRecord(const TempAppFolder& f, const std::string& name, std::size_t length, std::size_t k,
                  const std::function<void(std::string&)>& change) {
  std::string bytes = f.Read(name);
  std::string record = bytes.substr((k - 1) * length, length);
  change(record);
  bytes.replace((k - 1) * length, length, record);
  f.Write(name, bytes);
}

TEST_F(DamagedFetchInput, TheStructurePassLeavesOutEachDamagedRecordAndNamesIt) {
  const std::vector<std::string> runner_outputs = {"SETHISWEEKNNEW", "UMAGOTOTHISWEEKN/"};
  const std::vector<std::string> horse_outputs = {"UMTHISWEEKNNEW", "KETTONUMTHISWEEKN", "HAHAHANNUMTHISWEEKN",
                                                  "UMAGOTOTHISWEEKN/"};
  const std::vector<Damage> cases = {
      {"a race dated 13/99", false,
       [](auto& f) { ChangeRecord(f, "RATHISWEEKN.dat", kRaRecordLength, 3, [](std::string& r) { r = WithDate(r, "1399"); }); },
       {"RATHISWEEKN.dat のレコード 1 件は開催日が暦にない日付です（最初はレコード 3、「", "年13月99日」）"},
       "RATHISWEEKN.dat", {"RATHISWEEKNNEW"}},
      {"runners cut", false,
       [](auto& f) {
         const std::string b = f.Read("SETHISWEEKN.dat");
         f.Write("SETHISWEEKN.dat", b.substr(0, b.size() - 100));
       },
       {"SETHISWEEKN.dat の長さ", "末尾の 455 バイトは不完全なレコード"}, "SETHISWEEKN.dat", runner_outputs},
      {"a runner with letters in its horse id", false,
       [](auto& f) { ChangeRecord(f, "SETHISWEEKN.dat", kSeRecordLength, 10, [](std::string& r) { r.replace(32, 3, "ABC"); }); },
       {"SETHISWEEKN.dat のレコード 1 件は番号の欄が数字ではなく", "最初はレコード 10 の 30 バイト目から 10 バイト"},
       "SETHISWEEKN.dat", runner_outputs},
      {"a payout record among the horses", false,
       [](auto& f) {
         ChangeRecord(f, "UMTHISWEEKN.dat", kUmRecordLength, 5, [](std::string& r) { r.replace(0, 2, "HR"); });
       },
       {"UMTHISWEEKN.dat のレコード 1 件は種別が UM ではありません（最初はレコード 5、種別「HR」）"}, "UMTHISWEEKN.dat",
       horse_outputs},
      {"a horse record without its CR LF", false,
       [](auto& f) {
         ChangeRecord(f, "UMTHISWEEKN.dat", kUmRecordLength, 2, [](std::string& r) { r.replace(r.size() - 2, 2, "  "); });
       },
       {"UMTHISWEEKN.dat のレコード 1 件は末尾が CR LF ではなく", "最初はレコード 2"}, "UMTHISWEEKN.dat",
       horse_outputs},
      {"the race file is a folder", false,
       [](auto& f) {
         fs::remove(f / "RATHISWEEKN.dat");
         fs::create_directories(f / "RATHISWEEKN.dat");
       },
       {"RATHISWEEKN.dat はファイルではありません", "RATHISWEEKNNEW.dat"}, "RATHISWEEKN.dat", {}},
  };
  Check(cases);
}

// The whole road over a week in which one runner's record comes cut short and
// one race is dated 13/99 in all its records: ① and ② leave them out and say
// so, ⑤ and ⑥ go on, every other race is predicted and no file is named after
// the impossible date.
TEST_F(DamagedFetchInput, TheRoadPredictsEveryOtherRaceOfTheWeek) {
  auto folder = CopyOf(*before_files_);
  // The race of the week's second RA record: its id (date to race number) at offset 11.
  std::vector<std::string> week = LinesOf(folder->Read(kWeekRaces));
  std::vector<std::string> races;
  for (const std::string& line : week)
    if (line.rfind("RA", 0) == 0) races.push_back(line.substr(11, 16));
  ASSERT_GE(races.size(), 3u);
  const std::string gone = races[1];
  std::string bad_id = gone;
  bad_id.replace(4, 4, "1399");
  std::size_t records_of_race = 0, cut_runner = 0;
  for (const std::string& file : {kWeekRaces, kWeekPayouts}) {
    std::string bytes;
    for (std::string line : LinesOf(folder->Read(file))) {
      if (line.substr(11, 16) == gone) {
        line.replace(11, 16, bad_id);
        ++records_of_race;
      } else if (cut_runner == 0 && line.rfind("SE", 0) == 0 && line.substr(11, 16) == races[2]) {
        line = line.substr(0, 200) + "\r\n";  // one runner of another race, cut short
        cut_runner = 1;
      }
      bytes += line;
    }
    folder->Write(file, bytes);
  }
  ASSERT_EQ(cut_runner, 1u);

  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  const Outcome fetched = RunFetchAndStructure(true);
  EXPECT_EQ(fetched.fetch_status,
            std::string(kRaceFetchEndText) + "（注意 " + std::to_string(records_of_race + 1) + "件）")
      << fetched.fetch_notices;
  EXPECT_NE(fetched.fetch_notices.find("2024年13月99日"), std::string::npos) << fetched.fetch_notices;
  EXPECT_NE(fetched.fetch_notices.find("長さが 202 バイト"), std::string::npos) << fetched.fetch_notices;
  EXPECT_EQ(fetched.structure_status.rfind("構造体処理終了", 0), 0u) << fetched.structure_text;

  WindowModelSets sets;
  LoadWindowModelSets(sets);
  std::string five_status;
  StepFiveCallbacks callbacks;
  callbacks.text3 = [&five_status](const std::string& text) { five_status = text; };
  const StepFiveReport five = RunStepFive(sets, callbacks);
  EXPECT_FALSE(five.stopped) << five.Message();
  EXPECT_FALSE(five.not_written) << five.Message();

  RecordingStatusBoard board;
  PredictionState state;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  InstallMessageBoxes(nullptr);
  EXPECT_NE(run.EndText(), kPredictionStoppedText) << run.FailureSummary();
  EXPECT_EQ(run.EndText().find("失敗"), std::string::npos) << run.EndText() << "\n" << run.FailureSummary();

  // Every race but the one of the impossible date has its runner file.
  const Files after = testing::ReadFileTree(folder->path());
  for (const std::string& race : races) {
    const std::string key = race.substr(0, 8) + race.substr(8, 2) + race.substr(14, 2);
    bool found = false;
    for (const auto& [name, bytes] : after) found = found || name.rfind("RACE/" + key, 0) == 0;
    EXPECT_EQ(found, race != gone) << key;
  }
  for (const auto& [name, bytes] : after)
    EXPECT_EQ(name.find("1399"), std::string::npos) << name << " carries the impossible date";
}

}  // namespace
}  // namespace kov
