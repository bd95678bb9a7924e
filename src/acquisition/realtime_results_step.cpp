#include "acquisition/realtime_results_step.h"

#include <exception>
#include <utility>

#include "acquisition/realtime_session.h"
#include "common/files/system_reason.h"

namespace kov {
namespace {

class ResultsStepParts {
 public:
  explicit ResultsStepParts(RealTimeResultsStep& step) : step_(step) {}

  // Runs `part`, notes a failure that stops it in `part_notes` and adds them
  // to the step's notes; false when it stopped.
  template <class Part>
  bool Run(StepNotes& part_notes, Part&& part) {
    bool stopped = true;
    try {
      part();
      stopped = false;
    } catch (const RealTimeServiceLost& e) {
      service_lost_ = true;
      part_notes.Failure(e.what());
    } catch (const std::exception& e) {
      part_notes.Failure(MessageOf(e));
    }
    step_.notes.Append(part_notes);
    return !stopped;
  }

  bool ServiceLost() const { return service_lost_; }

 private:
  RealTimeResultsStep& step_;
  bool service_lost_ = false;
};

}  // namespace

std::string RealTimeResultsStep::Status() const {
  if (files_kept) return kRealTimeResultsKeptText;
  if (Failed()) return kRealTimeResultsFailedText;
  return notes.EndText(kRealTimeResultsEndText, "速報払戻等取得で");
}

std::string RealTimeResultsStep::Message() const {
  return notes.OutcomeMessage(files_kept ? std::string(kRealTimeResultsKeptText) : RealTimeResultsOutcome(parts, notes));
}

RealTimeResultsStep RunRealTimeResultsStep(DataService& jv_link) {
  RealTimeResultsStep step;
  ResultsStepParts parts(step);
  RealTimeLineFiles win_odds_files;
  bool win_odds_fetched =
      parts.Run(step.win_odds.notes, [&] { win_odds_files = FetchRealtimeWinOddsAside(jv_link, step.win_odds); });
  if (!parts.ServiceLost())
    step.parts.results.ended = parts.Run(step.results.notes, [&] { FetchRealtimeResults(jv_link, step.results); });
  step.parts.results.failed = step.results.notes.HasFailures();
  if (step.results.records_kept == 0) {
    // Nothing new to patch with: the win odds fetched now stay aside, and
    // the runner files as they were. A fetch that failed has said why.
    if (!step.results.notes.HasFailures()) {
      StepNotes no_data;
      no_data.Failure(RealTimeResultsNoDataText());
      step.results.notes.Append(no_data);
      step.notes.Append(no_data);
    }
    step.files_kept = true;
    return step;
  }
  if (win_odds_fetched) {
    StepNotes put_in_place;
    win_odds_fetched = parts.Run(put_in_place, [&] { PutRealTimeLineFilesInPlace(win_odds_files); });
    step.win_odds.notes.Append(put_in_place);
  }
  step.parts.win_odds.ended = win_odds_fetched;
  step.parts.win_odds.failed = step.win_odds.notes.HasFailures();
  // The results fetched before a failure are patched all the same; odds that
  // are not this fetch's must not stand over them.
  StepNotes patch_failure;
  step.parts.patch.ended = parts.Run(patch_failure, [&] { step.patch = PatchRunnerFiles(win_odds_fetched); });
  step.notes.Append(step.patch.notes);
  step.parts.patch.failed = step.patch.notes.HasFailures() || patch_failure.HasFailures();
  return step;
}

}  // namespace kov
