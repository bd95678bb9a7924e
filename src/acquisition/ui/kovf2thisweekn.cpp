#include "acquisition/ui/kovf2thisweekn.h"

#include <algorithm>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "acquisition/data_service_messages.h"

namespace kov {

KOVF2THISWEEKN::KOVF2THISWEEKN(const FetchOpener& opener, StepNotes& notes, QWidget* owner)
    : QDialog(owner), opener_(opener), notes_(notes) {
  setObjectName("KOVF2THISWEEKN");
  setWindowTitle(QString::fromUtf8("KOVF2THISWEEKN:ダウンロード 2020.7.21"));
  setModal(true);
  ProgressBar1_ = new QProgressBar(this);
  ProgressBar1_->setObjectName("ProgressBar1");
  Label1_ = new QLabel(this);
  Label1_->setObjectName("Label1");
  Command1_ = new QPushButton(QString::fromUtf8("キャンセル"), this);
  Command1_->setObjectName("Command1");
  Command1_->setAutoDefault(false);
  Timer1_ = new QTimer(this);
  Timer1_->setObjectName("Timer1");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgressBar1_);
  layout->addWidget(Label1_);
  layout->addWidget(Command1_);
  connect(Timer1_, &QTimer::timeout, this, &KOVF2THISWEEKN::Timer1_Timer);
  connect(Command1_, &QPushButton::clicked, this, &KOVF2THISWEEKN::Command1_Click);

  ProgressBar1_->setMaximum(opener_.download_count);
  ProgressBar1_->setMinimum(0);
  ProgressBar1_->setValue(0);
  Timer1_->setInterval(10);
  Timer1_->start();
}

void KOVF2THISWEEKN::Timer1_Timer() {
  int32_t status = 0;
  try {
    status = opener_.jv_link.Status();
  } catch (const DataServiceUnavailable& e) {
    Timer1_->stop();
    notes_.Failure(ServiceUnavailableText(kStatusCall, e.what()));
    Finish();
    return;
  }
  if (status < 0) {
    // DialogResult stays False: the fetch reads what the service delivers.
    Timer1_->stop();
    notes_.Failure(WithCode(kDownloadFailedText, status, opener_.jv_link.ErrorDetail()));
    Finish();
    return;
  }
  const int32_t count = opener_.download_count;
  ProgressBar1_->setValue(std::min(status, count));
  Label1_->setText(QString("%1 / %2").arg(status).arg(count));
  // At or beyond the count: a status that overshoots must not keep the dialog open.
  if (status >= count) {
    opener_.dialog_result = false;
    Finish();
  }
}

void KOVF2THISWEEKN::Command1_Click() {
  Timer1_->stop();
  try {
    opener_.jv_link.Cancel();
  } catch (const DataServiceUnavailable& e) {
    notes_.Failure(ServiceUnavailableText(kCancelCall, e.what()));
  }
  opener_.dialog_result = true;
  Finish();
}

void KOVF2THISWEEKN::reject() { Command1_Click(); }

void KOVF2THISWEEKN::Finish() {
  Timer1_->stop();
  done(QDialog::Accepted);
}

void ShowDownloadProgress(const FetchOpener& opener, StepNotes& notes, QWidget* owner) {
  KOVF2THISWEEKN dialog(opener, notes, owner);
  dialog.exec();
}

}  // namespace kov
