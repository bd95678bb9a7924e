#pragma once
// The speed pass of ⑤: for every horse of the week, the speeds and factor codes
// of its newest four extended records, then the categories and summed model
// weights of every record on a modelled course and track.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presentation/step_notes.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/statistics_table.h"
#include "extended/window_model_sets.h"

namespace kov {

struct SpeedFigureProgress {
  std::function<void(int)> horses;       // ProgressBar3: share of horses done, 0..100
  std::function<void(int)> records;      // ProgressBar4: share of pass-1 records of the horse, 0..100
  std::function<void()> process_events;  // lets the window repaint between passes and horses
};

struct SpeedFiguresReport {
  std::size_t horses = 0;                  // horses whose file was computed
  std::size_t records = 0;                 // records rewritten, all horses
  std::size_t pace_without_time = 0;       // records whose finishing time equals the last-3F time
  StepNotes notes;                         // failures: one per horse or table that could not be handled
};

// The speed pass one horse at a time, over records the caller holds in memory,
// so that ⑤ can compute each horse right after its assembly and write its file
// once. The statistics tables are read when it is made: make it after this
// week's horse subset table has been written. Horses must be given in the
// order of the week's list, since the coders carry working values from one
// horse to the next.
// The scoring copies of the window's three models and their code index, for a
// caller that builds them while it reads its tables.
struct SpeedFigureModels;
std::shared_ptr<const SpeedFigureModels> PrepareSpeedFigureModels(const WindowModelSets& window_sets);

// The package's statistics tables the coders read, as a caller that has read
// them already hands them over, each with what its load told; and the models
// prepared from the same window sets, when it has them.
struct CoderPackageTables {
  struct Loaded {
    StatisticsTable table;
    LoadStatus status;
  };
  Loaded kishu, chokyo, stallion;
  std::shared_ptr<const SpeedFigureModels> models;
};

class SpeedFigureCalculator {
 public:
  // `progress.horses` is not used here: the caller knows how far its list is.
  SpeedFigureCalculator(const WindowModelSets& window_sets, const SpeedFigureProgress& progress);
  // The same over tables read already; only this week's horse subset is read here.
  SpeedFigureCalculator(const WindowModelSets& window_sets, CoderPackageTables package,
                        const SpeedFigureProgress& progress);
  ~SpeedFigureCalculator();
  SpeedFigureCalculator(const SpeedFigureCalculator&) = delete;
  SpeedFigureCalculator& operator=(const SpeedFigureCalculator&) = delete;

  // Fills the computed blocks of the records (file order) of the horse `id` in
  // place; true when there were records and they were computed. An id that is
  // not a plain KettoNum and records that cannot be computed are reported and
  // left as they are. Adds to the report's pace count; the caller counts the
  // horses and records it writes.
  bool ComputeHorse(const std::string& id, std::vector<KakudaiKouzoutai>& records);

  // The tables that could not be read come first among the failures.
  SpeedFiguresReport& Report();

  // A calculator for another thread over the same tables, which both only
  // read: its own working values, `progress` and a report that starts empty
  // (without the tables' failures).
  std::unique_ptr<SpeedFigureCalculator> ForAnotherThread(const SpeedFigureProgress& progress) const;

 private:
  struct Tables;
  struct State;
  SpeedFigureCalculator(std::shared_ptr<const Tables> tables, const SpeedFigureProgress& progress);
  std::unique_ptr<State> state_;
};

// Reads, computes and rewrites (whole, once) UMAGOTOEXTHISWEEKN/<id>EX.dat for
// each id in order. `window_sets` are the window's three models as loaded;
// the statistics tables are read from the model package folder.
SpeedFiguresReport BuildSpeedFigures(const std::vector<std::string>& week_ids, const WindowModelSets& window_sets,
                                     const SpeedFigureProgress& progress);

}  // namespace kov
