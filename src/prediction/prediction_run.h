#pragma once
// The prediction run: the load step of the prediction window. It lists the
// week's races, builds every runner file, and then takes the races one by one:
// payout record, course-day reset, each runner's estimates, the race's spread
// and ranking, the progress text, and then the race stages that later work
// adds (pairs and trios, sort files, bet lists, the per-race writers, totals),
// in their order.
//
// Every file the run writes is staged and put in place together when the run
// ends (StagedOutputs): a file that cannot be written stops the race loop, and
// then no file of the run replaces the previous run's.
//
// Every step isolates its own failures: a failing step is skipped for its race
// (or horse), noted with the step's part and the race, and the run goes on. A
// data condition that the run handles as designed (a horse predicted from an
// older run) is a notice instead. Both are kept in one StepNotes
// (presentation/step_notes.h), each race as its key, so the report names every
// race the one way ("11月2日 福島 6R") and the window can mark its races.
//
// The report's first line tells which way the run ended: every file of the run
// kept (with the races it did not predict named), or nothing of the run kept
// and the previous files left as they were. A run with failures is never
// reported as a clean end; a run with notices ends with its end text and their
// count.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/threads/thread_count.h"
#include "presentation/progress_throttle.h"
#include "presentation/status_board.h"
#include "presentation/step_notes.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/runner_file_build.h"
#include "prediction/week_race_list.h"
#include "records/race_keys.h"

namespace kov {

class OrderedWork;
template <class T>
class DropAside;
class StagedOutputs;

// One stage of a race after its ranking: it is given the race, and reads and
// writes the state of the race (RaceIndex, Tousu, the per-horse arrays, ...).
struct RaceStage {
  using Run = std::function<void(const RaceInHand&, PredictionState&)>;
  using Rest = std::function<void(PredictionState&)>;
  using Ahead = std::function<Rest(const RaceInHand&, PredictionState&)>;
  RaceStage(std::string name, Run run, Ahead ahead = {})
      : name(std::move(name)), run(std::move(run)), ahead(std::move(ahead)) {}

  std::string name;  // UTF-8, Japanese: named in the failure summary
  Run run;
  // Optional, for a stage whose work before its writing reads nothing but the
  // race's estimates and ranks, and what the earlier stages' work ahead leaves
  // (nothing an earlier race leaves): that work, which may run ahead of the
  // race's turn on another thread, given a state of that thread's own that
  // holds the race as the ranking left it. It may leave there what its rest
  // will set (the point lists, say) for the later stages' work ahead. It
  // returns the rest of the stage, run in the race's turn in the place of
  // `run`, so that the two together do exactly what `run` does.
  Ahead ahead;
  // Optional, for a stage that writes a file shared with the races of other
  // course-days: run in the turn of a race this run does not predict, it
  // puts the race's lines of the previous run in their place in that file, so
  // that the file loses nothing of a race whose own files stay as they were.
  Run keep;
};

// What became of one race of the list.
enum class RaceOutcome {
  kPredicted,     // predicted, and its files are this run's
  kIncomplete,    // predicted, but a step of it failed: some of its files lack it
  kNotPredicted,  // not predicted, or the run kept nothing: its files are as they were
};

class PredictionRun {
 public:
  PredictionRun(PredictionState& state, StatusBoard& board);
  ~PredictionRun();

  // Run after the ranking of every race, in this order; each stage's failure
  // is noted and the next stage runs.
  std::vector<RaceStage> race_stages;

  // Threads that build the runner records, estimate and rank the races and do
  // the stages' work ahead (RaceStage::ahead), while the calling thread puts
  // it all in place race by race, in race order: the files, the notes and the
  // state come out as one thread would make them. The calling thread is one
  // of them; 1: it alone, every race estimated in its turn.
  std::size_t threads = WorkThreads();

  // The whole run. Never throws. The week's record files are checked first: a
  // missing, empty, cut or garbled one stops the run before anything is
  // written. A race whose runner has damaged extended records, or lacks them
  // while the week's horse list names it, is not predicted: its files stay as
  // they were, and it is noted.
  void Run();

  // UTF-8 items of the race list, one per race, each ending with its RaceKey.
  const std::vector<std::string>& ListItems() const { return list_items_; }
  // By item of ListItems().
  const std::vector<RaceOutcome>& RaceOutcomes() const { return outcomes_; }
  // Whether the files of this run were put in place: not when a damaged input
  // stopped it or a file could not be written.
  bool Kept() const { return kept_; }
  const StepNotes& Notes() const { return notes_; }
  const std::vector<StepNote>& Failures() const { return notes_.FailureNotes(); }
  const std::vector<StepNote>& Notices() const { return notes_.NoticeNotes(); }
  // The report of a run with failures ("" when there is none). Its first line
  // tells how the run ended; then the races not predicted and those that lack
  // some files, every failure, and the count of failures by part.
  std::string FailureSummary() const;
  // One text listing every notice ("" when there is none).
  std::string NoticeSummary() const;
  // Text5's end text: "予想･結果終了" with the count of notices, or the number
  // of failures, or kPredictionStoppedText when a damaged week file stopped
  // the run, or kPredictionNotKeptText when its files could not be written.
  std::string EndText() const;

 private:
  // A note of race r made ahead of its turn, put in place in its turn.
  struct AheadNote {
    enum class Kind { kFailure, kNotice, kSkip } kind;
    std::string part;
    std::string what;
  };
  using NoteSink = std::function<void(const std::string& part, const std::string& what)>;
  // What is done ahead for race r (RaceWork, prediction_run.cpp).
  struct RaceWork;

  void ReadInputs();
  void BuildWeek();
  void GatherRunners();
  // The runner records of race r with their extended records, ahead.
  void FoldRunners(int r, RaceWork& work, const PredictionState& s) const;
  void BuildRunnerFiles(OrderedWork& ahead);
  // Race r estimated, ranked and its stages' work done ahead, on `scratch`.
  void EstimateAhead(int r, RaceWork& work, PredictionState& scratch) const;
  void PredictRace(int r, OrderedWork& ahead, DropAside<RaceWork>& done);
  // Estimates and ranks race r in `s` from its runner records; returns the
  // race as its stages are given it, or nothing when its id is damaged.
  std::optional<RaceInHand> EstimateRace(PredictionState& s, int r, const RaceRunners& records,
                                         const NoteSink& failed) const;
  // The race r as its stages are given it: the identity in its last runner's
  // record when that is this race's, else the race's own list record.
  // Throws std::invalid_argument for a race id that is not 16 digits.
  RaceInHand RaceOf(const PredictionState& s, int r, const RaceHorseRecord& last_runner) const;
  void ShowProgress(int r);
  // Runs `work`; a failure is noted for race r under `part` (its text after
  // `subject`, "馬番3: ") and the run goes on.
  bool Guarded(const std::string& part, int r, const std::function<void()>& work, const std::string& subject = "");
  // Race r (0 for none) as a note names it.
  std::optional<NoteRace> NamedRace(int r) const;
  void Note(const std::string& part, int r, const std::string& what);
  void Notice(const std::string& part, int r, const std::string& what);
  // Notes a fault that leaves nothing to build on: nothing more is written.
  void Stop(const std::string& part, const std::string& what);
  void RemoveOwnLeftovers();
  // Notes a fault of race r's inputs: the race is not predicted.
  void Skip(int r, const std::string& part, const std::string& what);
  // For race r, not predicted: the stages keep its previous lines (RaceStage::keep).
  void KeepPreviousLines(int r);
  void SettleOutcomes(bool committed);
  std::string OutcomeLine() const;

  PredictionState& state_;
  StatusBoard& board_;
  ProgressThrottle progress_;
  WeekRaceList week_;
  // The week's entries by race key.
  std::map<std::string, RaceEntryImages> entries_;
  // Per race (index 1..RaceCount): what is done ahead, kept until the race
  // is predicted; `written_` when its runner file was written.
  std::vector<std::unique_ptr<RaceWork>> work_;
  std::vector<bool> written_;
  // The run's staging, when the workers write the runner files ahead, and
  // whether they may now (set by the calling thread, read by the workers).
  StagedOutputs* runner_files_ahead_ = nullptr;
  std::atomic<bool> runner_files_ready_{false};
  std::vector<RaRecord> ra_records_;
  std::vector<SeRecord> se_records_;
  bool stopped_ = false;
  std::set<std::string> week_horses_;  // KETTONUMTHISWEEKN.dat
  std::vector<bool> skipped_;  // by race index: its inputs are damaged, its files kept
  std::vector<bool> failed_;   // by race index: some step of it failed
  std::vector<bool> reached_;  // by race index: the race loop predicted it
  std::vector<std::string> list_items_;
  std::vector<RaceOutcome> outcomes_;
  bool kept_ = false;
  bool some_not_replaced_ = false;  // kept, but some files could not be put in place
  StepNotes notes_;
};

// "YYYYMMDD" + course name + "RR" + "R予想中": the race being predicted (UTF-8).
std::string PredictingText(const keys::RaceKey& race_key, const std::string& course_name_cp932);

// The marks of the race list: a race not predicted (its files as they were),
// a race that lacks some of its files.
inline constexpr const char* kNotPredictedMark = "未";
inline constexpr const char* kIncompleteMark = "欠";

inline constexpr const char* kPredictionEndText = "予想･結果終了";
// Head of Text5's failure text: "予想･結果で" + n + "件の処理に失敗しました".
inline constexpr const char* kPredictionFailureLead = "予想･結果で";
inline constexpr const char* kPredictionStoppedText = "予想･結果を中止しました。入力ファイルに問題があります。";
inline constexpr const char* kPredictionNotKeptText = "予想･結果を書き込めませんでした。前回のファイルのままです。";

}  // namespace kov
