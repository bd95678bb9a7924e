#pragma once
// KOVFOTHISWEEKN: this week's odds. Its buttons open the data service's
// set-up dialog and fetch this week's odds and 3連単 odds into the odds line
// files; Text1 tells how the last fetch ended, and one message box what the
// fetch (or the set-up) had to tell.
#include <QWidget>
#include <cstdint>
#include <memory>

#include "acquisition/data_service.h"
#include "acquisition/fetch_session.h"
#include "presentation/step_notes.h"

class QLineEdit;
class QPushButton;

namespace kov {

class KOVFOTHISWEEKN : public QWidget {
  Q_OBJECT

 public:
  // jv_link: the window's own data service; null = the replay service.
  explicit KOVFOTHISWEEKN(std::unique_ptr<DataService> jv_link = nullptr, QWidget* parent = nullptr);
  ~KOVFOTHISWEEKN() override;

  // The load step (run by the window's opener before it is shown).
  void Form_Load();

  DataService& JVLink1() { return *jv_link_; }

  // Read and written by the progress dialog this window opens.
  bool DialogResult = false;
  int32_t DownloadCount = 0;

 private slots:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  FetchOpener Opener();
  void ShowProgress(StepNotes& notes);

  std::unique_ptr<DataService> jv_link_;
  QLineEdit* Text1_;
  QPushButton* Command1_;
  QPushButton* Command2_;
  QPushButton* Command3_;
};

}  // namespace kov
