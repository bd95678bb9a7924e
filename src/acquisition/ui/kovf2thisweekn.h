#pragma once
// KOVF2THISWEEKN: the modal download-progress dialog. It polls the opener's
// data service every 10 ms, shows "files downloaded / files to download", and
// reports through the opener's DialogResult: False when the download ended
// (or failed), True when the operator cancelled. A failed download goes into
// the notes of the fetch it belongs to, which its window shows with the rest.
#include <QDialog>

#include "acquisition/fetch_session.h"
#include "presentation/step_notes.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kov {

class KOVF2THISWEEKN : public QDialog {
  Q_OBJECT

 public:
  KOVF2THISWEEKN(const FetchOpener& opener, StepNotes& notes, QWidget* owner);

  // The close box and Escape cancel, as the cancel button does: reading a
  // download the operator walked away from would read it incomplete.
  void reject() override;

 private slots:
  void Timer1_Timer();
  void Command1_Click();

 private:
  void Finish();

  FetchOpener opener_;
  StepNotes& notes_;
  QProgressBar* ProgressBar1_;
  QLabel* Label1_;
  QTimer* Timer1_;
  QPushButton* Command1_;
};

// Shows the dialog modally, owned by `owner`, and returns when it has closed;
// what it has to tell goes into `notes`.
void ShowDownloadProgress(const FetchOpener& opener, StepNotes& notes, QWidget* owner);

}  // namespace kov
