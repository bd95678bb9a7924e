#pragma once
// The speed pass of ⑤: for every horse of the week, the speeds and factor codes
// of its newest four extended records, then the categories and summed model
// weights of every record on a modelled course and track.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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
  std::vector<std::string> problems;       // one line per horse or table that could not be handled
};

// Reads, computes and rewrites (whole, once) UMAGOTOEXTHISWEEKN/<id>EX.dat for
// each id in order. `window_sets` are the window's three models as loaded;
// the statistics tables are read from the model package folder.
SpeedFiguresReport BuildSpeedFigures(const std::vector<std::string>& week_ids, const WindowModelSets& window_sets,
                                     const SpeedFigureProgress& progress);

}  // namespace kov
