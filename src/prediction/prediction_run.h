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
// (or horse), noted with the step and the race, and the run goes on. A data
// condition that the run handles as designed (a horse predicted from an older
// run) is a notice instead (presentation/step_notes.h). When the run ends both
// lists are there for one summary; a run with failures is never reported as a
// clean end, a run with notices ends with its end text and their count.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "presentation/progress_throttle.h"
#include "presentation/status_board.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "prediction/runner_file_build.h"
#include "prediction/week_race_list.h"
#include "records/race_keys.h"

namespace kov {

// One stage of a race after its ranking: it is given the race, and reads and
// writes the state of the race (RaceIndex, Tousu, the per-horse arrays, ...).
struct RaceStage {
  std::string name;  // UTF-8, named in the failure summary
  std::function<void(const RaceInHand&, PredictionState&)> run;
};

struct PredictionNote {
  std::string step;      // UTF-8
  int race_index = 0;    // 0 for the steps before the race loop
  std::string race_key;  // "" for the steps before the race loop
  std::string what;      // UTF-8
};
using PredictionFailure = PredictionNote;

class PredictionRun {
 public:
  PredictionRun(PredictionState& state, StatusBoard& board);

  // Run after the ranking of every race, in this order; each stage's failure
  // is noted and the next stage runs.
  std::vector<RaceStage> race_stages;

  // The whole run. Never throws. The week's record files are checked first: a
  // missing, empty, cut or garbled one stops the run before anything is
  // written. A race whose runner has damaged extended records, or lacks them
  // while the week's horse list names it, is not predicted: its files stay as
  // they were, and it is noted.
  void Run();

  // UTF-8 items of the race list, one per race, each ending with its RaceKey.
  const std::vector<std::string>& ListItems() const { return list_items_; }
  const std::vector<PredictionFailure>& Failures() const { return failures_; }
  const std::vector<PredictionNote>& Notices() const { return notices_; }
  // One text listing every failure ("" when there is none).
  std::string FailureSummary() const;
  // One text listing every notice ("" when there is none).
  std::string NoticeSummary() const;
  // Text5's end text: "予想･結果終了" with the count of notices, or the number
  // of failures, or kPredictionStoppedText when a damaged week file stopped
  // the run.
  std::string EndText() const;

 private:
  void ReadInputs();
  void BuildWeek();
  void BuildRunnerFiles();
  void PredictRace(int r);
  // Returns the race's last runner record (an empty one for a race without runners).
  RaceHorseRecord EstimateRunners(int r);
  // The race r as its stages are given it: the identity in its last runner's
  // record when that is this race's, else the race's own list record.
  // Throws std::invalid_argument for a race id that is not 16 digits.
  RaceInHand RaceOf(int r, const RaceHorseRecord& last_runner) const;
  void ShowProgress(int r);
  // Runs `step`; a failure is noted for race r and the run goes on.
  bool Guarded(const std::string& step, int r, const std::function<void()>& work);
  void Note(const std::string& step, int r, const std::string& what);
  void Notice(const std::string& step, int r, const std::string& what);
  // Notes a fault that leaves nothing to build on: nothing more is written.
  void Stop(const std::string& step, const std::string& what);
  void RemoveOwnLeftovers();
  // Notes a fault of race r's inputs: the race is not predicted.
  void Skip(int r, const std::string& step, const std::string& what);

  PredictionState& state_;
  StatusBoard& board_;
  ProgressThrottle progress_;
  WeekRaceList week_;
  // Per race (index 1..RaceCount): its runner records as written to its
  // runner file, kept until the race is predicted; none when the file could
  // not be written.
  std::vector<std::optional<RaceRunners>> runners_;
  std::vector<RaRecord> ra_records_;
  std::vector<SeRecord> se_records_;
  bool stopped_ = false;
  std::set<std::string> week_horses_;  // KETTONUMTHISWEEKN.dat
  std::vector<bool> skipped_;  // by race index: its inputs are damaged, its files kept
  std::vector<std::string> list_items_;
  std::vector<PredictionFailure> failures_;
  std::vector<PredictionNote> notices_;
};

// "YYYYMMDD" + course name + "RR" + "R予想中": the race being predicted (UTF-8).
std::string PredictingText(const keys::RaceKey& race_key, const std::string& course_name_cp932);

inline constexpr const char* kPredictionEndText = "予想･結果終了";
// Head of Text5's failure text: "予想･結果で" + n + "件の処理に失敗しました".
inline constexpr const char* kPredictionFailureLead = "予想･結果で";
inline constexpr const char* kPredictionStoppedText = "予想･結果を中止しました。入力ファイルに問題があります。";

}  // namespace kov
