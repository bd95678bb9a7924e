#pragma once
// The extended-structure window: step ④ (day-before fix) and step ⑤ (the
// computation of the extended records), each with its status box and progress
// bars, and a button that closes the window. Its load step loads the turf,
// dirt and hurdle models once for the window's life.
#include <QWidget>
#include <memory>

#include "extended/load_status.h"
#include "extended/window_model_sets.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kov {

class KOVALTAEXPDTHISWEEKN : public QWidget {
  Q_OBJECT

 public:
  explicit KOVALTAEXPDTHISWEEKN(QWidget* parent = nullptr);
  ~KOVALTAEXPDTHISWEEKN() override;

  // Load step: AppFolder := AppPath(), then the three window models (turf, dirt,
  // hurdle). An incomplete model is told in one message box naming each faulty
  // file; the window still opens, and ModelStatus() keeps the reasons so that
  // the computation can refuse to run on it.
  void Form_Load();

  // Heading of the message with which ⑤ refuses an incomplete model.
  static const char* const kIncompleteModelRefusal;

  const WindowModelSets& ModelSets() const { return *model_sets_; }
  const LoadStatus& ModelStatus() const { return model_status_; }

  QPushButton* Command1;       // ⑤ computation
  QPushButton* Command2;       // close
  QPushButton* Command3;       // ④ day-before fix
  QLineEdit* Text1;            // ④ status
  QLineEdit* Text3;            // ⑤ status
  QProgressBar* ProgressBar1;  // ④ progress
  QProgressBar* ProgressBar3;  // ⑤ per horse
  QProgressBar* ProgressBar4;  // ⑤ per extended record
  QListWidget* List1;          // ⑤'s notices of its last run
  QLabel* Label2;
  QLabel* Label4;

  // True while ④ or ⑤ runs: the three buttons are disabled and the window
  // does not close.
  bool Busy() const { return busy_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class BusyScope;

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  std::unique_ptr<WindowModelSets> model_sets_;
  LoadStatus model_status_;
  bool busy_ = false;
};

}  // namespace kov
