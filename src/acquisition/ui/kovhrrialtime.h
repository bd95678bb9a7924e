#pragma once
// KOVHRRIALTIME: the real-time results window. Its load step is Ⅲ
// (acquisition/realtime_results_step.h): the real-time win odds of the week's
// races and the real-time results of the last race dates, written into the
// runner files. What the step had to tell (the records it left out, the
// sessions and files that failed) is shown in one message at the end of the
// load step; Failed() and Status() tell the menu how it ended. Shown as a
// shared window by the real-time menu's Command2.
#include <QWidget>
#include <memory>
#include <string>

#include "acquisition/data_service.h"
#include "acquisition/realtime_results_step.h"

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

  bool Failed() const { return step_.Failed(); }
  // What the load step had to tell: the fetches' and the patch's notes, and
  // the parts that failed.
  const StepNotes& Notes() const { return step_.notes; }
  // The menu's status text for the load step.
  std::string Status() const { return step_.Status(); }
  const RealTimeFetchCounts& WinOdds() const { return step_.win_odds; }
  const RealTimeFetchCounts& Results() const { return step_.results; }
  const RunnerPatchReport& Patch() const { return step_.patch; }

  QLabel* Label1;
  QPushButton* Command1;

 public slots:
  void Command1_Click();

 private:
  std::unique_ptr<DataService> jv_link_;
  RealTimeResultsStep step_;
};

}  // namespace kov
