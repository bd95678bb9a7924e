#pragma once
// KOVHRRIALTIME: the real-time results window. Its load step fetches the
// real-time win odds of the week's races and the real-time results of the last
// race dates, then writes finishing order, times, popularity and win odds into
// the runner files (acquisition/runner_file_patch.h). A step that fails is
// told and the next step still runs; Failed() then tells the menu not to
// report success. The records the steps left out are notices, the sessions
// and files that failed failures; the window shows both in one message at the
// end of the load step. Shown as a shared window by the real-time menu's Command2.
#include <QWidget>
#include <memory>

#include "acquisition/data_service.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/runner_file_patch.h"

class QLabel;
class QPushButton;

namespace kov {

class KOVHRRIALTIME : public QWidget {
  Q_OBJECT

 public:
  // jv_link: the window's own data service; null = the replay service.
  explicit KOVHRRIALTIME(std::unique_ptr<DataService> jv_link = nullptr, QWidget* parent = nullptr);
  ~KOVHRRIALTIME() override;

  void Form_Load();

  DataService& JVLink1() { return *jv_link_; }

  bool Failed() const { return notes_.HasFailures(); }
  // What the load step had to tell: the fetches' and the patch's notes, and
  // the steps that failed.
  const StepNotes& Notes() const { return notes_; }
  const RealTimeFetchCounts& WinOdds() const { return win_odds_; }
  const RealTimeFetchCounts& Results() const { return results_; }
  const RunnerPatchReport& Patch() const { return patch_; }

  QLabel* Label1;
  QPushButton* Command1;

 public slots:
  void Command1_Click();

 private:
  // Runs `step`, notes a failure that stops it in `step_notes` and adds them
  // to the window's notes; false when it stopped.
  template <class Step>
  bool RunStep(StepNotes& step_notes, Step&& step);

  std::unique_ptr<DataService> jv_link_;
  bool service_lost_ = false;
  RealTimeFetchCounts win_odds_;
  RealTimeFetchCounts results_;
  RunnerPatchReport patch_;
  StepNotes notes_;
};

}  // namespace kov
