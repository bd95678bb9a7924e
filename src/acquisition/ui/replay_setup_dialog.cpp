#include "acquisition/ui/replay_setup_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquisition/replay_data_service.h"
#include "acquisition/replay_records_folder.h"
#include "presentation/user_notice.h"

namespace kov {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ReplaySetupDialog::ReplaySetupDialog(std::string app_folder, QWidget* parent)
    : QDialog(parent), app_folder_(std::move(app_folder)) {
  setObjectName("ReplaySetupDialog");
  setWindowTitle(QString::fromUtf8("データの取得元"));
  auto* label = new QLabel(QString::fromUtf8("JV-Dataのレコードを読み込むフォルダ:"), this);
  label->setObjectName("Label1");
  FolderText_ = new QLineEdit(QString::fromStdString(ReplayRecordsFolder(app_folder_)), this);
  FolderText_->setObjectName("FolderText");
  FolderText_->setMinimumWidth(420);
  QPushButton* browse = Button(this, "BrowseButton", "参照...");
  QPushButton* standard = Button(this, "DefaultButton", "標準に戻す");
  QPushButton* ok = Button(this, "OkButton", "OK");
  QPushButton* cancel = Button(this, "CancelButton", "キャンセル");

  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(FolderText_);
  folder_row->addWidget(browse);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(standard);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(folder_row);
  layout->addLayout(buttons);

  connect(browse, &QPushButton::clicked, this, &ReplaySetupDialog::Browse_Click);
  connect(standard, &QPushButton::clicked, this, &ReplaySetupDialog::Default_Click);
  connect(ok, &QPushButton::clicked, this, &ReplaySetupDialog::Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ReplaySetupDialog::Browse_Click() {
  QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), FolderText_->text());
  if (!chosen.isEmpty()) FolderText_->setText(chosen);
}

void ReplaySetupDialog::Default_Click() {
  FolderText_->setText(QString::fromStdString(DefaultReplayRecordsFolder(app_folder_)));
}

void ReplaySetupDialog::Ok_Click() {
  std::string error;
  if (!RememberReplayRecordsFolder(app_folder_, FolderText_->text().trimmed().toStdString(), error)) {
    Messages().Show(error, MessageKind::kFailure);  // the dialog stays open for another choice
    return;
  }
  accept();
}

void InstallReplaySetupDialog() {
  ReplayDataService::InstallSetupDialog([](const std::string& app_folder) {
    ReplaySetupDialog dialog(app_folder, QApplication::activeWindow());
    dialog.exec();
    return 0;
  });
}

}  // namespace kov
