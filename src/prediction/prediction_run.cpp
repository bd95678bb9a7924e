#include "prediction/prediction_run.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "common/files/app_folder.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"
#include "common/files/jv_record_file.h"
#include "extended/code_table.h"
#include "common/text/numbers.h"
#include "common/files/id_list_file.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/files/step_stagings.h"
#include "common/threads/drop_aside.h"
#include "common/threads/ordered_work.h"
#include "common/threads/parallel_for.h"
#include "records/race_keys.h"
#include "records/working_files.h"
#include "acquisition/odds_tables.h"
#include "prediction/race_estimates.h"
#include "presentation/step_notes.h"
#include "prediction/runner_file_build.h"

namespace kov {
namespace {

constexpr const char* kWritingStep = "ファイルの書き込み";
// Told after what is wrong with the code table when there is none to use.
constexpr const char* kNoCodeTableConsequence =
    "競馬場の名前はコード表（JRACODE/CodeTable.csv）から取るため、使えるコード表がないと予想･結果のファイル名を決められません。";

std::string RaceKeyOfSlotZero(const RaceHorseRecord& rec) {
  return keys::RaceKeyOfIdText(StateField(rec.Get(runner::RaceId16, 0)));
}

void ReplaceAppFile(std::string_view relative, std::string bytes) { ReplaceWhole(AppFile(relative), std::move(bytes)); }

// Runs `work`; a failure is told to `failed` with its message.
bool Attempt(const std::function<void()>& work, const std::function<void(const std::string&)>& failed) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    failed(MessageOf(e));
  } catch (...) {
    failed("不明なエラー");
  }
  return false;
}

}  // namespace

std::string PredictingText(const keys::RaceKey& race_key, const std::string& course_name_cp932) {
  return race_key.Date().Text() + DecodeCp932(course_name_cp932) + race_key.RaceNum() + "R予想中";
}

PredictionRun::PredictionRun(PredictionState& state, StatusBoard& board) : state_(state), board_(board) {}
PredictionRun::~PredictionRun() = default;

// What is done ahead for one race, on another thread when there are threads.
struct PredictionRun::RaceWork {
  // First: the runner records with their extended records folded in, the
  // notes of their reading in order, and the weather and going cell.
  RaceRunners runners;
  std::vector<AheadNote> notes;
  bool skipped = false;
  std::optional<std::string> weather;
  std::string file_bytes;  // of the runner file, unless the race is skipped
  // Set before the work starts: the worker writes the runner file itself
  // (into `file`), to be adopted in the race's turn.
  bool write_ahead = false;
  StagedOutputs::AheadFile file;
  // Then, for a race whose estimates and ranking went without a failure: the
  // race as the ranking left it (MoveRaceEstimates), and each stage's rest
  // after its work ahead (none for a stage without RaceStage::ahead). A race
  // with a failure has none: it is estimated again in its turn, on the state
  // itself, so that what the failure leaves is what one thread would leave.
  std::unique_ptr<PredictionState> estimates;
  std::optional<RaceInHand> race;
  std::vector<RaceStage::Rest> rests;
};

bool PredictionRun::Guarded(const std::string& part, int r, const std::function<void()>& work,
                            const std::string& subject) {
  return Attempt(work, [&](const std::string& message) { Note(part, r, subject + message); });
}

std::optional<NoteRace> PredictionRun::NamedRace(int r) const {
  if (r < 1 || static_cast<std::size_t>(r) > week_.races.size()) return std::nullopt;
  const WeekRace& race = week_.races[r - 1];
  return NoteRace{race.id, DecodeCp932(race.course_name)};
}

void PredictionRun::Note(const std::string& part, int r, const std::string& what) {
  if (r >= 1 && static_cast<std::size_t>(r) < failed_.size()) failed_[r] = true;
  notes_.Failure({NamedRace(r), part, what});
}

void PredictionRun::Notice(const std::string& part, int r, const std::string& what) {
  notes_.Notice({NamedRace(r), part, what});
}

void PredictionRun::Run() {
  state_.RaceIndex = 0;
  RemoveOwnLeftovers();
  ReadInputs();
  if (stopped_) return;
  // Every file of the run is put in place together at its end: a run that
  // cannot write a file, or is stopped, leaves the previous run's files.
  std::optional<StagedOutputs> staging;
  try {
    staging.emplace(AppFolderRoot(), std::string(kPredictionStaging.name));
  } catch (const std::exception& e) {
    Note(kWritingStep, 0, MessageOf(e));
    return;
  }
  BuildWeek();
  GatherRunners();
  work_.clear();
  for (int r = 0; r <= state_.RaceCount; ++r) work_.push_back(std::make_unique<RaceWork>());
  const std::size_t used = std::max<std::size_t>(threads, 1);
  // Writing the runner files is much of their building: the helpers write
  // them, and the calling thread adopts them in race order. A race left out
  // already has none written.
  runner_files_ahead_ = used > 1 ? &*staging : nullptr;
  runner_files_ready_.store(false);
  if (runner_files_ahead_)
    for (int r = 1; r <= state_.RaceCount; ++r) work_[static_cast<std::size_t>(r)]->write_ahead = !skipped_[r];
  // Each thread estimates on a state of its own, which holds what the
  // estimates read of the week; the calling thread alone reads the state itself.
  std::vector<PredictionState> scratch(used > 1 ? used : 0);
  for (PredictionState& s : scratch) {
    s.Codes = state_.Codes;
    s.RaceKeys = state_.RaceKeys;
    s.RaceSyosai = state_.RaceSyosai;
    s.RaceCount = state_.RaceCount;
    s.ResultsConfirmed = state_.ResultsConfirmed;
  }
  try {
    // A race's work is held from its estimate to its turn: a race ahead for
    // each thread keeps them busy, more would only hold more states.
    OrderedWork ahead(
        static_cast<std::size_t>(state_.RaceCount), used, used,
        {[&](std::size_t item, std::size_t t) {
           FoldRunners(static_cast<int>(item) + 1, *work_[item + 1], used > 1 ? scratch[t] : state_);
         },
         [&](std::size_t item, std::size_t t) {
           // On the calling thread alone nothing is gained by a race estimated
           // apart: each is estimated in its turn on the state itself.
           if (used > 1) EstimateAhead(static_cast<int>(item) + 1, *work_[item + 1], scratch[t]);
         }});
    BuildRunnerFiles(ahead);
    // A race's work is freed aside once predicted: its state of its own alone
    // would take the calling thread a good part of the race's time.
    DropAside<RaceWork> done(used > 1);
    for (int r = 1; r <= state_.RaceCount; ++r) {
      if (staging->Failed()) {
        Note(kWritingStep, r, "書き込めないファイルがあったため、このレースから後は予想しませんでした");
        break;
      }
      PredictRace(r, ahead, done);
    }
  } catch (...) {
    // What no race's own handling caught, on whichever thread, ends the run:
    // nothing of it is put in place.
    Stop("予想", "予想を続けられなくなりました（" + MessageOf(std::current_exception()) + "）");
    progress_.Flush();
    work_.clear();
    entries_.clear();
    SettleOutcomes(false);
    return;
  }
  progress_.Flush();
  work_.clear();
  entries_.clear();
  const StagedOutputs::Outcome outcome = staging->Commit();
  for (const std::string& problem : outcome.problems) Note(kWritingStep, 0, problem);
  some_not_replaced_ = outcome.committed && !outcome.problems.empty();
  SettleOutcomes(outcome.committed);
}

void PredictionRun::SettleOutcomes(bool committed) {
  kept_ = committed;
  outcomes_.assign(list_items_.size(), RaceOutcome::kNotPredicted);
  if (!kept_) return;
  for (std::size_t i = 0; i < outcomes_.size(); ++i) {
    const std::size_t r = i + 1;
    if (skipped_[r] || !reached_[r]) continue;
    outcomes_[i] = failed_[r] ? RaceOutcome::kIncomplete : RaceOutcome::kPredicted;
  }
}

// Temporary files that a killed writer of this run's files left beside them.
void PredictionRun::RemoveOwnLeftovers() {
  RemoveLeftoverTemps(AppFile(wf::kRaceFolder), AnyTarget);
  RemoveLeftoverTemps(AppFile(wf::kKaimeFolder), [](std::string_view name) { return !IsOddsTableName(name); });
  for (std::string_view folder : wf::kPredictionOutputFolders) RemoveLeftoverTemps(AppFile(folder), AnyTarget);
  RemoveLeftoverTempsOf({AppFile(wf::kRaceKeyList), AppFile(wf::kRaceDetails)});
}

void PredictionRun::Stop(const std::string& part, const std::string& what) {
  Note(part, 0, what);
  stopped_ = true;
}

// The week's record files are read and checked before anything is written:
// the race list, every runner file and every output is built from them, so a
// damaged one stops the run and the previous run's files stay as they were.
void PredictionRun::ReadInputs() {
  // The three record files are read and checked at once, each on a thread of
  // its own (reading them is much of the run's start); what each tells is
  // told in the usual order.
  struct Read {
    CheckedRecords checked;
    std::exception_ptr thrown;
    // The records, or what reading them threw.
    CheckedRecords Get() {
      if (thrown) std::rethrow_exception(thrown);
      return std::move(checked);
    }
  };
  Read entries_read, races_read, payouts_read;
  auto read_apart = [](Read& into, std::string_view name, RecordForm form) -> std::function<void()> {
    return [&into, name, form = std::move(form)] {
      try {
        into.checked = ReadCheckedRecords(AppFile(name), name, form);
      } catch (...) {
        into.thrown = std::current_exception();
      }
    };
  };

  LoadStatus codes;
  RunBeside(std::max<std::size_t>(threads, 1),
            {read_apart(entries_read, wf::kSeSorted, SeRecordForm()), read_apart(races_read, wf::kRaSorted, RaRecordForm()),
             read_apart(payouts_read, wf::kHrThisWeek, HrRecordForm())},
            [&] { codes = LoadCodeTable(state_.Codes); });
  // The course names of the code table name the files of a date's courses
  // apart: without a table they would all write to one name, so a missing,
  // unreadable or empty one stops the run. A fault in a row is told.
  const bool no_codes = codes.damaged || state_.Codes.rows_read == 0;
  for (const std::string& problem : codes.problems) no_codes ? Stop("コード表", problem) : Note("コード表", 0, problem);
  if (no_codes) Stop("コード表", kNoCodeTableConsequence);

  // Nothing when the file could not be read: that is told, and no more is
  // said of its content.
  auto read = [this](Read& file, const char* step) -> std::optional<CheckedRecords> {
    CheckedRecords checked;
    try {
      checked = file.Get();
    } catch (const std::exception& e) {
      Stop(step, MessageOf(e));
      return std::nullopt;
    }
    for (const std::string& problem : checked.problems) Stop(step, problem);
    return checked;
  };
  std::optional<CheckedRecords> races_read_whole = read(races_read, "レース一覧");
  if (races_read_whole && (races_read_whole->missing || races_read_whole->file_length == 0))
    Stop("レース一覧", std::string(wf::kRaSorted) +
                           (races_read_whole->missing ? " がありません。" : " にレコードがありません。") +
                           "②の構造体処理を先に行って下さい。");
  CheckedRecords races = std::move(races_read_whole).value_or(CheckedRecords{});
  // With the results the payout file lists the races, and a damaged one
  // stops the run. Before them it may be missing or empty, and it only gives
  // the races already run their payouts: a damaged one is told and the
  // records that passed are used.
  const bool results = DecideResultsMode(races.records) == 1;
  CheckedRecords payouts;
  try {
    payouts = payouts_read.Get();
    for (const std::string& problem : payouts.problems) results ? Stop("払戻", problem) : Note("払戻", 0, problem);
  } catch (const std::exception& e) {
    results ? Stop("払戻", MessageOf(e)) : Note("払戻", 0, MessageOf(e));
  }
  if (results && !stopped_ && payouts.records.empty())
    Stop("払戻", std::string(wf::kHrThisWeek) + (payouts.missing ? " がありません" : " にレコードがありません") +
                     "。結果の出た週のレースは払戻レコードから並べます。");
  // A week without runners is possible (an empty file); a missing file is ② not run.
  CheckedRecords entries = read(entries_read, "出走馬").value_or(CheckedRecords{});
  if (entries.missing) Stop("出走馬", std::string(wf::kSeSorted) + " がありません。②の構造体処理を先に行って下さい。");
  std::error_code ec;
  if (!std::filesystem::is_directory(AppFile(wf::kUmagotoExFolder), ec))
    Stop("拡大構造体", std::string(wf::kUmagotoExFolder) + " フォルダがありません。⑤の計算を先に行って下さい。");
  // ⑤ writes an extended file for every horse of this list: a listed horse
  // without one has lost it. A runner not in the list (it has no horse
  // record), or any runner when there is no list, has none as far as the run
  // can tell, and is predicted without figures.
  try {
    std::vector<std::string> problems;
    const std::string list = AppFile(wf::kHorseIds);
    if (std::filesystem::exists(list, ec))
      for (std::string& id : IdListFile::Read(list, wf::kHorseIds, problems)) week_horses_.insert(std::move(id));
    for (const std::string& problem : problems) Note("出走馬一覧", 0, problem);
  } catch (const std::exception& e) {
    Note("出走馬一覧", 0, MessageOf(e));
  }
  ra_records_ = std::move(races.records);
  state_.WeekPayouts = std::move(payouts.records);
  se_records_ = std::move(entries.records);
}

void PredictionRun::BuildWeek() {
  Guarded("レース一覧", 0, [&] { week_ = BuildWeekRaceList(state_.Codes, ra_records_, state_.WeekPayouts); });
  for (const std::string& line : week_.left_out) Note("レース一覧", 0, line);
  state_.ResultsConfirmed = week_.results_confirmed;
  state_.RaceCount = static_cast<int32_t>(week_.races.size());
  state_.RaceKeys.assign(week_.races.size() + 1, "");
  state_.RaceSyosai.assign(week_.races.size() + 1, {});
  skipped_.assign(week_.races.size() + 1, false);
  failed_.assign(week_.races.size() + 1, false);
  reached_.assign(week_.races.size() + 1, false);
  for (std::size_t i = 0; i < week_.races.size(); ++i) {
    const WeekRace& race = week_.races[i];
    state_.RaceKeys[i + 1] = race.key.Text();
    std::copy(race.details.begin(), race.details.end(), state_.RaceSyosai[i + 1].begin());
    list_items_.push_back(race.list_item);
  }
  for (const char* folder : {"RACE", "KAIME", "SOKUDO"}) {
    std::error_code ignored;
    std::filesystem::create_directories(AppFile(folder), ignored);
  }
  auto write = [this](const char* part, std::string_view name, std::string bytes) {
    Guarded(part, 0, [&] { ReplaceAppFile(name, std::move(bytes)); });
  };
  write("レースキー一覧", wf::kRaceKeyList, RaceKeyListText(week_));
  write("レース詳細一覧", wf::kRaceDetails, RaceDetailsText(week_));
  write("レース番号一覧", wf::kRaceIdList, RaceIdListText(week_));
}

void PredictionRun::Skip(int r, const std::string& part, const std::string& what) {
  Note(part, r, what);
  skipped_[r] = true;
}

void PredictionRun::GatherRunners() {
  auto race_of = [this](const std::string& key) {
    for (int i = 1; i <= state_.RaceCount; ++i)
      if (state_.RaceKeys[i] == key) return i;
    return 0;
  };
  Guarded("出走馬", 0, [&] {
    std::vector<RunnerBuildNote> notes;
    entries_ = GatherEntryImages(se_records_,
                                 std::vector<std::string>(state_.RaceKeys.begin() + 1, state_.RaceKeys.end()), notes);
    // A runner left out would change the race's order and bets.
    for (const RunnerBuildNote& n : notes) {
      const int r = race_of(n.race_key);
      if (r > 0) Skip(r, "出走馬", n.text); else Note("出走馬", 0, n.text);
    }
  });
}

void PredictionRun::FoldRunners(int r, RaceWork& work, const PredictionState& s) const {
  const std::string& key = s.RaceKeys[r];
  // A key listed twice (payout records delivered twice) shares its entries.
  if (auto found = entries_.find(key); found != entries_.end()) work.runners = EntryRecords(found->second);
  auto note = [&](AheadNote::Kind kind, const std::string& part, const std::string& what) {
    work.notes.push_back({kind, part, what});
  };
  auto attempt = [&](const std::string& part, const std::function<void()>& fold) {
    return Attempt(fold, [&](const std::string& message) { note(AheadNote::Kind::kFailure, part, message); });
  };
  for (std::size_t j = 1; j <= work.runners.size(); ++j) {
    RaceHorseRecord& rec = work.runners[j - 1];
    const bool has_horse = !IsNeverWritten(rec.Image(), runner::Umaban.At(0));
    if (has_horse) {
      const std::string horse = "馬番" + IntText(static_cast<long long>(j)) + ": ";
      // A runner without its extended records, or with damaged ones, would
      // be ranked without figures: the race is not predicted and its files
      // stay as they were.
      const bool read = attempt("拡大構造体", [&] {
        const CheckedKakudaiFile extended = ReadRunnerExtendedFile(rec);
        for (const std::string& problem : extended.problems)
          note(AheadNote::Kind::kSkip, "拡大構造体", horse + problem);
        const bool listed = week_horses_.count(std::string(rec.Get(runner::KettoNum, 0))) > 0;
        if (listed && (extended.missing || (extended.problems.empty() && extended.records.empty())))
          note(AheadNote::Kind::kSkip, "拡大構造体",
               horse + extended.shown + (extended.missing ? " がありません。" : " にレコードがありません。"));
        if (extended.records.empty()) return;
        FoldExtendedRecords(rec, extended.records);
        if (RaceKeyOfSlotZero(rec) != key)
          note(AheadNote::Kind::kNotice, "拡大構造体",
               "馬番" + IntText(static_cast<long long>(j)) +
                   "の最後の拡大構造体が今週のこのレースではないため、それより前の走から予想しました");
      });
      if (!read) work.skipped = true;
    }
    // Every record writes the cell in turn: the race's last record decides it.
    attempt("天候･馬場", [&] { work.weather = RunnerWeatherGoing(s.Codes, rec); });
  }
  for (const AheadNote& n : work.notes)
    if (n.kind == AheadNote::Kind::kSkip) work.skipped = true;
  if (work.skipped) return;
  work.file_bytes = RaceHorseFileBytes(work.runners);
  if (!work.write_ahead || !runner_files_ready_.load(std::memory_order_acquire)) return;
  // A key that names no file is told when the race's file is written in its turn.
  Attempt([&] { work.file = runner_files_ahead_->WriteAhead(RaceHorseFilePath(key), work.file_bytes); },
          [](const std::string&) {});
  // Swapped out, not assigned: assigning an empty string keeps the buffer.
  if (work.file) std::string().swap(work.file_bytes);
}

void PredictionRun::BuildRunnerFiles(OrderedWork& ahead) {
  written_.assign(static_cast<std::size_t>(state_.RaceCount) + 1, false);
  bool first_file = true;
  for (int r = 1; r <= state_.RaceCount; ++r) {
    ahead.Wait(0, static_cast<std::size_t>(r) - 1);
    RaceWork& work = *work_[static_cast<std::size_t>(r)];
    for (const AheadNote& n : work.notes) {
      switch (n.kind) {
        case AheadNote::Kind::kFailure: Note(n.part, r, n.what); break;
        case AheadNote::Kind::kNotice: Notice(n.part, r, n.what); break;
        case AheadNote::Kind::kSkip: Skip(r, n.part, n.what); break;
      }
    }
    if (work.skipped) skipped_[r] = true;
    if (work.weather) state_.RaceSyosai[r][11] = *work.weather;
    if (skipped_[r]) continue;
    // A race whose runner file cannot be written is not predicted: it would
    // leave outputs without runners in the place of good ones. The records
    // stay in memory for the race loop, which so never reads the file back.
    written_[r] = Guarded("出走表ファイル", r, [&] {
      if (work.file)
        runner_files_ahead_->Adopt(RaceHorseFilePath(state_.RaceKeys[r]), std::move(work.file));
      else
        WriteRaceHorseFile(state_.RaceKeys[r], work.file_bytes);
    });
    std::string().swap(work.file_bytes);  // its buffer freed, not kept
    // The first file is written the usual way, so that a folder that cannot
    // take the files is told as for any file; then the workers write the rest.
    if (runner_files_ahead_ && std::exchange(first_file, false))
      runner_files_ready_.store(runner_files_ahead_->ReadyForWriteAhead(AppFile(wf::kRaceFolder)),
                                std::memory_order_release);
  }
}

void PredictionRun::EstimateAhead(int r, RaceWork& work, PredictionState& scratch) const {
  if (work.skipped) return;
  // The weather and going cell as the race's turn will have it, for the work ahead that prints it.
  if (work.weather) scratch.RaceSyosai[static_cast<std::size_t>(r)][11] = *work.weather;
  bool clean = true;
  std::optional<RaceInHand> race =
      EstimateRace(scratch, r, work.runners, [&](const std::string&, const std::string&) { clean = false; });
  if (!clean || !race) return;
  std::vector<RaceStage::Rest> rests(race_stages.size());
  const bool ahead = Attempt(
      [&] {
        for (std::size_t i = 0; i < race_stages.size(); ++i)
          if (race_stages[i].ahead) rests[i] = race_stages[i].ahead(*race, scratch);
      },
      [](const std::string&) {});
  if (!ahead) return;
  auto estimates = std::make_unique<PredictionState>();
  estimates->RaceIndex = r;
  estimates->RaceSyosai.resize(static_cast<std::size_t>(r) + 1);
  MoveRaceEstimates(scratch, *estimates);
  work.estimates = std::move(estimates);
  work.race = std::move(race);
  work.rests = std::move(rests);
}

void PredictionRun::PredictRace(int r, OrderedWork& ahead, DropAside<RaceWork>& done) {
  state_.RaceIndex = r;
  if (static_cast<std::size_t>(r) <= state_.WeekPayouts.size()) state_.HrRec = state_.WeekPayouts[r - 1];
  if (RaceIdOfRecord(state_.HrRec).RaceNum == "01") ResetCourseDayTotals(state_);
  if (skipped_[r]) {
    Note("予想", r, "このレースは予想せず、このレースのファイルは前のままです。日ごとのファイル（出馬表・的中表など）にこのレースは載りません。");
    KeepPreviousLines(r);
    return;
  }
  if (!written_[r]) {
    Note("予想", r, "出走表ファイルがないため予想しませんでした");
    KeepPreviousLines(r);
    return;
  }
  ahead.Wait(1, static_cast<std::size_t>(r) - 1);
  // Released race by race: the week's records together are tens of megabytes.
  std::unique_ptr<RaceWork> work = std::move(work_[static_cast<std::size_t>(r)]);
  state_.KaimeRawLines.clear();
  std::optional<RaceInHand> in_hand;
  if (work->estimates) {
    MoveRaceEstimates(*work->estimates, state_);
    in_hand = work->race;
  } else {
    in_hand = EstimateRace(state_, r, work->runners,
                           [&](const std::string& part, const std::string& what) { Note(part, r, what); });
  }
  if (!in_hand) return;
  const RaceInHand& race = *in_hand;
  reached_[r] = true;
  ShowProgress(r);
  for (std::size_t i = 0; i < race_stages.size(); ++i) {
    const RaceStage& stage = race_stages[i];
    if (work->estimates && work->rests[i])
      Guarded(stage.name, r, [&] { work->rests[i](state_); });
    else
      Guarded(stage.name, r, [&] { stage.run(race, state_); });
  }
  done.Drop(std::move(work));
  Guarded("買い目ファイル", r, [&] {
    ReplaceAppFile("KAIME/" + keys::RaceKey::Checked(state_.RaceKeys[r]).Text() + ".dat", state_.KaimeRawLines);
  });
}

void PredictionRun::KeepPreviousLines(int r) {
  const WeekRace& listed = week_.races[static_cast<std::size_t>(r) - 1];
  for (const RaceStage& stage : race_stages) {
    if (!stage.keep) continue;
    Guarded(stage.name, r, [&] {
      stage.keep(MakeRaceInHand(listed.id, listed.track_cd, listed.entry_count, state_.ResultsConfirmed == 1), state_);
    });
  }
}

std::optional<RaceInHand> PredictionRun::EstimateRace(PredictionState& s, int r, const RaceRunners& records,
                                                      const NoteSink& failed) const {
  auto guarded = [&](const std::string& part, const std::function<void()>& work, const std::string& subject = "") {
    return Attempt(work, [&](const std::string& message) { failed(part, subject + message); });
  };
  s.RaceIndex = r;
  s.KaimeRawLines.clear();
  s.Tousu = static_cast<int32_t>(records.size());
  ResetRaceArrays(s);
  for (int j = 1; j <= s.Tousu; ++j) {
    const std::string horse = "馬番" + IntText(j) + ": ";
    guarded("推定", [&] {
      for (const std::string& damaged : EstimateHorse(s, records[j - 1], j)) failed("推定", horse + damaged);
    }, horse);
  }
  const RaceHorseRecord none;
  const RaceHorseRecord& last = records.empty() ? none : records.back();
  // A race whose id is not 16 digits would name its files and day files wrongly.
  std::optional<RaceInHand> race;
  if (!guarded("レースID", [&] { race.emplace(RaceOf(s, r, last)); })) return std::nullopt;
  guarded("散らばり", [&] { SetRaceSpread(s); });
  guarded("順位", [&] { RankHorses(s); });
  return race;
}

RaceInHand PredictionRun::RaceOf(const PredictionState& s, int r, const RaceHorseRecord& last) const {
  const bool results = s.ResultsConfirmed == 1;
  const bool own_race = s.Tousu > 0 && RaceKeyOfSlotZero(last) == s.RaceKeys[r];
  if (own_race && !IsNeverWritten(last.Image(), runner::TrackCD.At(0)))
    return MakeRaceInHand(keys::RaceId::Checked(StateField(last.Get(runner::RaceId16, 0))), last.Get(runner::TrackCD, 0),
                          last.Get(runner::TorokuTosu, 0), results);
  // No runners, the last one's slot 0 is another race, or it has no extended
  // records: the race's own list record tells which race this is.
  const WeekRace& race = week_.races[r - 1];
  return MakeRaceInHand(race.id, race.track_cd, race.entry_count, results);
}

void PredictionRun::ShowProgress(int r) {
  const WeekRace& race = week_.races[r - 1];
  progress_.Update(0, [this, text = PredictingText(race.key, race.course_name)] {
    board_.ProcessEvents();
    board_.SetStatusText(5, text);
  });
}

// The first line of the report: how the run ended, with the races it did not
// predict counted (the list marks them).
std::string PredictionRun::OutcomeLine() const {
  if (stopped_) return "予想･結果を中止しました。今回の予想･結果はどれも反映せず、前回のファイルをそのまま残しました。";
  if (!kept_)
    return "書き込めないファイルがあったため、今回の予想･結果はどれも反映せず、前回のファイルをそのまま残しました。"
           "一覧のレースはどれも今回は予想していません（「" + std::string(kNotPredictedMark) + "」の印）。";
  const auto count = [this](RaceOutcome o) {
    return static_cast<long long>(std::count(outcomes_.begin(), outcomes_.end(), o));
  };
  const long long not_predicted = count(RaceOutcome::kNotPredicted), incomplete = count(RaceOutcome::kIncomplete);
  std::string line = some_not_replaced_ ? "今回の予想･結果を反映しましたが、置き換えられなかったファイルがあります。"
                                        : "今回の予想･結果はすべてのファイルに反映しました。";
  if (not_predicted > 0)
    line += "予想しなかったレースが" + IntText(not_predicted) + "件あります（「" + kNotPredictedMark + "」の印）。";
  if (incomplete > 0)
    line += "ファイルの一部を書けなかったレースが" + IntText(incomplete) + "件あります（「" + kIncompleteMark + "」の印）。";
  if (not_predicted == 0 && incomplete == 0 && !some_not_replaced_)
    line += "処理できなかった箇所が" + IntText(static_cast<long long>(notes_.Failures().size())) + "件あります。";
  return line;
}

std::string PredictionRun::FailureSummary() const {
  if (!notes_.HasFailures()) return "";
  std::string text = OutcomeLine() + "\n";
  if (kept_) {
    std::vector<std::string> not_predicted, incomplete;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
      if (outcomes_[i] == RaceOutcome::kPredicted) continue;
      (outcomes_[i] == RaceOutcome::kNotPredicted ? not_predicted : incomplete)
          .push_back(RaceNameWithId(*NamedRace(static_cast<int>(i + 1))));
    }
    text += ListedLines("予想しなかったレース（ファイルは前回のまま）:", not_predicted);
    text += ListedLines("ファイルの一部を書けなかったレース:", incomplete);
  }
  text += ListedLines("処理できなかったこと:", notes_.Failures());
  // A part that fails race after race (a per-race writer, say) is counted
  // once here, so the list above being cut does not hide it.
  std::vector<std::pair<std::string, long long>> counts;
  for (const StepNote& f : notes_.FailureNotes()) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == f.part; });
    if (it == counts.end()) counts.emplace_back(f.part, 1); else ++it->second;
  }
  text += "処理ごとの件数:\n";
  for (const auto& [part, n] : counts) text += "  " + part + ": " + IntText(n) + "件\n";
  return text;
}

std::string PredictionRun::NoticeSummary() const {
  return ListedLines("予想･結果の注意 " + IntText(static_cast<long long>(notes_.Notices().size())) + "件:",
                     notes_.Notices());
}

std::string PredictionRun::EndText() const {
  if (stopped_) return kPredictionStoppedText;
  if (!kept_ && notes_.HasFailures()) return kPredictionNotKeptText;
  return notes_.EndText(kPredictionEndText, kPredictionFailureLead);
}

}  // namespace kov
