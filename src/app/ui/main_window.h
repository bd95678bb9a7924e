#pragma once
// KOVF1THISWEEKN: the start-up window and the operator's control panel for the
// week. Its buttons start the steps of the weekly road and open their windows;
// its six status boxes and the package label are the progress display of the
// steps run from here (reached by others through MainStatusBoard()).
#include <QMainWindow>

#include <chrono>
#include <cstdint>
#include <functional>

#include "presentation/status_board.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kov {

class DataService;

class KOVF1THISWEEKN : public QMainWindow, public StatusBoard {
  Q_OBJECT

 public:
  explicit KOVF1THISWEEKN(QWidget* parent = nullptr);
  ~KOVF1THISWEEKN() override;

  // The one main window of the program, or nullptr before it exists.
  static KOVF1THISWEEKN* Instance();

  // The load step: steps cut off midway finished or undone, working folders,
  // model-package check, removal of the previous real-time files, start-up
  // hint. Runs before the window is shown, once AppFolder is set.
  void Form_Load();

  // StatusBoard: box 1..6 is Text1..Text6, the package label is Label1.
  void SetStatusText(int box, const std::string& text) override;
  std::string StatusText(int box) const override;
  void SetPackageLabel(const std::string& text) override;
  void SetPackageLabelColour(uint32_t rgb) override;
  void ProcessEvents() override;

  // Scratch-pass choice: 0 = scratch pass after the structure pass, 1 = structure pass only.
  int16_t ZansaFlag = 0;
  // Outcome of the download-progress dialog.
  bool DialogResult = false;
  // Files the data service must download for the open session.
  int32_t DownloadCount = 0;
  // Keeps the step buttons disabled while a step started here runs: the steps
  // let window events through (to repaint), and a second step started in those
  // moments would work on the same files. Guards may nest; the buttons come
  // back as they were when the outermost guard ends.
  class StepGuard {
   public:
    explicit StepGuard(KOVF1THISWEEKN& window);
    ~StepGuard();
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

   private:
    KOVF1THISWEEKN& window_;
  };
  // True while a StepGuard is alive.
  bool StepRunning() const { return running_steps_ > 0; }

  // The data service of the race fetch and the set-up dialog; not owned. main()
  // installs the replay service, tests a scripted one.
  DataService* JVLink1 = nullptr;
  // Today's date for the package-age check; tests pin it.
  std::function<std::chrono::year_month_day()> Today;

 public slots:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Command9_Click();
  void Command10_Click();
  void Command11_Click();
  void Command12_Click();
  void Command13_Click();
  void Command14_Click();
  void Command15_Click();
  void Command16_Click();
  void Picture1_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  QLineEdit* StatusBox(int box) const;
  // ZansaFlag from Option1: 0 when the scratch pass is selected, 1 when not.
  void ReadScratchChoice();
  // Shows the package as unpacked once it is in place, whoever put it there (the
  // package program that a step started, the operator by hand): after every
  // step, when the window becomes active again, and every second while the
  // label says the package is missing.
  void RefreshPackageLabel();

  QPushButton* command_[17] = {};  // [1]..[16]
  int running_steps_ = 0;
  bool enabled_before_step_[17] = {};
  QLineEdit* text_[7] = {};        // [1]..[6]
  // Under Text1: the records ① left out, shown only when it left some out.
  QPlainTextEdit* fetch_notes_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* picture1_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QTimer* package_watch_ = nullptr;
};

}  // namespace kov
