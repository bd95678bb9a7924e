#pragma once
// YOSOKEKKATHISWEEKN: the prediction window. Its load step predicts the whole
// week (prediction/prediction_run.h), writing the race being predicted into
// the main window's Text5; the window then shows the week's races in List1.
// A run that had to skip something shows one summary of what it skipped, and
// List1 marks the races it did not predict ("未") and those that lack some of
// their files ("欠"); the notices of a run (data conditions it handled) stay
// listed in Text2.
// Opened as a fresh window by the main window's prediction button; its state
// lives as long as the window, for the race display.
//
// Selecting a race in List1 (by mouse, keys or code) shows it: the description
// in Text1, the payouts in HAITOGrid1, the bet grids on the tabs of SSTab1 and
// the two race-detail grids (prediction/race_selection.h builds it all).
// Clicking a race-detail cell opens the past-runs viewer with the cell's text;
// Enter on a runner row opens it with the row's horse-name cell. Tab reaches
// every control and grid in reading order.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "prediction/prediction_run.h"
#include "prediction/prediction_state.h"
#include "prediction/race_selection.h"
#include "prediction/race_writer_table.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace kov {

class FlexGrid;
class TabRows;

// What the window is handed from the layers above it: the program's per-race
// writers and the opening of the past-runs viewer. The program installs them
// once at start; without them the run writes no per-race files and a click on
// a race-detail cell only keeps its text.
struct PredictionWindowParts {
  RaceWriterTable writers;
  std::function<void(const std::string& selected_cell_text)> open_past_runs;
};
void InstallPredictionWindowParts(PredictionWindowParts parts);

class YOSOKEKKATHISWEEKN : public QWidget {
  Q_OBJECT

 public:
  explicit YOSOKEKKATHISWEEKN(QWidget* parent = nullptr);
  ~YOSOKEKKATHISWEEKN() override;

  // Predicts the week with AppFolder as it is set and fills List1.
  void Form_Load();

  PredictionState& State() { return *state_; }
  const std::vector<StepNote>& Failures() const;
  const std::vector<StepNote>& Notices() const;
  // The main window's Text5 once the load step has ended.
  std::string EndText() const;

  // Shows the race of List1's current item.
  void List1_Click();
  void RACEDETAILGrid1_Click();
  void RACEDETAILGrid2_Click();

  QListWidget* List1;
  QPlainTextEdit* Text1;  // the selected race's description
  QPlainTextEdit* Text2;  // the run's notices; hidden when there are none
  FlexGrid* HAITOGrid1;
  TabRows* SSTab1;
  QLabel* Label3;
  FlexGrid* UMARENGrid1;
  FlexGrid* UMATANGrid2;
  FlexGrid* SANRENGrid3;
  FlexGrid* SANTANGrid4;
  FlexGrid* RACEDETAILGrid1;
  FlexGrid* RACEDETAILGrid2;

 private:
  void AddRaceItems();
  void ShowDisplay();
  // The race list at least as wide as its widest item, so that the window's
  // smallest size keeps it readable.
  void KeepRaceListReadable();
  void DetailCellClicked(FlexGrid* grid);

  std::unique_ptr<PredictionState> state_;
  std::unique_ptr<PredictionRun> run_;
  std::unique_ptr<RaceDisplay> display_;
};

}  // namespace kov
