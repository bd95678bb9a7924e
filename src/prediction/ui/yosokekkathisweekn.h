#pragma once
// YOSOKEKKATHISWEEKN: the prediction window. Its load step predicts the whole
// week (prediction/prediction_run.h), writing the race being predicted into
// the main window's Text5; the window then shows the week's races in List1.
// A run that had to skip something shows one summary of what it skipped.
// Opened as a fresh window by the main window's prediction button; its state
// lives as long as the window, for the race display.
#include <QWidget>

#include <memory>
#include <string>

#include "prediction/prediction_run.h"
#include "prediction/prediction_state.h"

class QListWidget;
class QPlainTextEdit;

namespace kov {

class YOSOKEKKATHISWEEKN : public QWidget {
  Q_OBJECT

 public:
  explicit YOSOKEKKATHISWEEKN(QWidget* parent = nullptr);
  ~YOSOKEKKATHISWEEKN() override;

  // Predicts the week with AppFolder as it is set and fills List1.
  void Form_Load();

  PredictionState& State() { return *state_; }
  const std::vector<PredictionFailure>& Failures() const;
  // The main window's Text5 once the load step has ended.
  std::string EndText() const;

  QListWidget* List1;
  QPlainTextEdit* Text1;  // the selected race's description

 private:
  std::unique_ptr<PredictionState> state_;
  std::unique_ptr<PredictionRun> run_;
};

}  // namespace kov
