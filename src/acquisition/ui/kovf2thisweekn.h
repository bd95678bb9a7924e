#pragma once
// KOVF2THISWEEKN: the modal download-progress dialog. It polls the opener's
// data service every 10 ms, shows "files downloaded / files to download", and
// reports through the opener's DialogResult: False when the download ended
// (or failed), True when the operator cancelled.
#include <QDialog>

#include "acquisition/fetch_session.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kov {

class KOVF2THISWEEKN : public QDialog {
  Q_OBJECT

 public:
  KOVF2THISWEEKN(const FetchOpener& opener, QWidget* owner);

  // The close box and Escape cancel, as the cancel button does: reading a
  // download the operator walked away from would read it incomplete.
  void reject() override;

 private slots:
  void Timer1_Timer();
  void Command1_Click();

 private:
  void Finish();

  FetchOpener opener_;
  QProgressBar* ProgressBar1_;
  QLabel* Label1_;
  QTimer* Timer1_;
  QPushButton* Command1_;
};

// Shows the dialog modally, owned by `owner`, and returns when it has closed.
void ShowDownloadProgress(const FetchOpener& opener, QWidget* owner);

}  // namespace kov
