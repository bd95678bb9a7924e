#pragma once
// The real-time results window's load step (Ⅲ) as one step: the real-time
// win odds of the week's races, the real-time results of its last race dates,
// then the runner files patched from them (runner_file_patch.h).
//
// A part of the step that fails is told and the next part still runs, as far
// as the data service is there: a lost service spares the later sessions,
// which would only fail the same way. The win odds are put in place only once
// the results came: a results fetch that appended no record (its part
// missing, empty or unreadable, nothing there yet, or the service lost) is no
// data, and the step then keeps every file it would replace (the O1 file and
// the runner files) and says so. A win-odds fetch that fails or has no data
// keeps the earlier O1 file, whose odds are then not patched over the results.
#include <string>

#include "acquisition/data_service.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/runner_file_patch.h"
#include "presentation/step_notes.h"

namespace kov {

inline constexpr char kRealTimeResultsEndText[] = "速報払戻等取得及び処理完了";
inline constexpr char kRealTimeResultsKeptText[] = "速報払戻等取得中断。前回のファイルはそのままです。";
inline constexpr char kRealTimeResultsFailedText[] =
    "速報払戻等取得を完了できませんでした。速報着順等の画面を閉じてからやり直して下さい。";

struct RealTimeResultsStep {
  RealTimeFetchCounts win_odds;
  RealTimeFetchCounts results;
  RunnerPatchReport patch;
  StepNotes notes;          // everything the parts told, in their order
  RealTimeResultsParts parts;  // how far each part went
  bool files_kept = false;  // no result came: every file is as before the step
  bool Failed() const { return notes.HasFailures(); }
  // The status text of the step.
  std::string Status() const;
  // Its box: how the step ended, then what it had to tell.
  std::string Message() const;
};

RealTimeResultsStep RunRealTimeResultsStep(DataService& jv_link);

}  // namespace kov
