#pragma once
// Step ⑤ of the extended-structure window without the window: the two id
// lists, the subset tables of this week's dams and horses, the assembly of the
// extended files and the speed pass, with the status texts and the two
// progress bars routed through callbacks.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/threads/thread_count.h"
#include "extended/speed_figures.h"
#include "presentation/step_notes.h"
#include "extended/statistics_table.h"
#include "extended/window_model_sets.h"

namespace kov {

inline constexpr const char* kStepFiveStartText = "計算を開始しました。標準で約10分かります。。。。。。";
inline constexpr const char* kStepFiveEndText = "計算終了";
inline constexpr const char* kStepFiveStoppedText = "計算を中止しました。";
// Head of Text3's failure text: "計算で" + n + "件の処理に失敗しました".
inline constexpr const char* kStepFiveFailureLead = "計算で";
inline constexpr const char* kStepFiveNotWrittenText = "計算結果を書き込めませんでした。";

struct SubsetReport {
  std::size_t records = 0;   // records written into the subset table
  bool source_missing = false;
};

// Writes `target` whole with the records of `source` whose first 10 bytes
// equal an id of `ids`, in source order, a record written once per equal id. A
// missing source gives an empty subset. Throws std::runtime_error when the
// subset cannot be written (it then keeps its previous content).
SubsetReport WriteSubsetTable(const StatisticsTable& source, const std::string& target_relative,
                              const std::vector<std::string>& ids);
// The same from the file `source_relative` of layout `layout`; a damaged
// source (cut, garbled) throws std::runtime_error and the subset is not written.
SubsetReport WriteSubsetTable(const std::string& source_relative, const std::string& target_relative,
                              const RecordLayout& layout, const std::vector<std::string>& ids);

// OPTION1N/HAHAUMATHISWEEK.dat from OPTION1N/HAHAUMA.dat (402) and the dams' ids.
SubsetReport HahaumaSubset(const std::vector<std::string>& dam_ids);
// OPTION1N/KYOSOBATHISWEEK.dat from OPTION1N/KYOSOBA.dat (228) and the runners' ids.
SubsetReport KyosobaSubset(const std::vector<std::string>& horse_ids);

struct StepFiveCallbacks {
  std::function<void(const std::string&)> text3;  // UTF-8
  std::function<void(int)> bar3;                  // 0..100
  std::function<void(int)> bar4;                  // 0..100
  std::function<void()> process_events;
};

struct StepFiveReport {
  bool stopped = false;                // an id list is missing or a shared table damaged: nothing was written
  bool not_written = false;            // its files could not be put in place: the previous ones stay
  std::size_t dam_subset_records = 0;
  std::size_t horse_subset_records = 0;
  std::size_t extended_files = 0;
  std::size_t extended_records = 0;
  std::size_t pace_without_time = 0;   // from the speed pass
  // Runners whose last record was older than the one before it and was left
  // out: the prediction cannot take this week's race from their file.
  std::vector<std::string> dropped_last_runs;
  // Runners passed over (a missing or damaged per-horse file, an id that is
  // not 10 digits): their extended files keep their previous content.
  std::vector<std::string> skipped_ids;
  std::vector<std::string> week_ids;   // the runners' ids read (WeekIds)
  // Failures: each names what could not be read, written or computed.
  // Notices: one per horse whose last record was left out, one for the past
  // runs without a pace.
  StepNotes notes;

  // Text3 at the end of the step: the end text with the count of notices, or
  // the failure text, or the stopped text, or (when the step's files could not
  // be put in place) the not-written text.
  std::string EndText() const;
  // How the step ended, the first line of its message: stopped with nothing
  // written, its files not put in place, or put in place with the horses
  // whose extended files stay as they were counted.
  std::string OutcomeLine() const;
  // One message for the operator, empty when there is nothing to tell: the
  // outcome line, then the failures and notices.
  std::string Message() const;
};

// The whole step, in order: start text, both bars to 0, the two id lists (a
// missing list stops the step with nothing written; a line that is no id is
// told and passed over), the tables every horse shares, read and checked (a
// damaged one stops the step with nothing written), the dams' subset, the
// runners' subset, bar 3 to 0, then each runner's extended file assembled,
// given its speed figures and written once (bar 3 over the runners, bar 4
// over a runner's newest records; a runner whose per-horse file is missing or
// damaged is told and keeps its file), EndText(). Every file is written into
// the step's staging and put in place only at the end: when a file cannot be
// written, none is, the previous run's files stay and the status text says so;
// so too when a throw ends the step. The tables are read and the horses
// computed on `threads` threads, the calling thread among them (1: it alone),
// with the same files, notes and bars whatever their count.
StepFiveReport RunStepFive(const WindowModelSets& model_sets, const StepFiveCallbacks& callbacks,
                           std::size_t threads = WorkThreads());

}  // namespace kov
