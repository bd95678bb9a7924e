#pragma once
// The set-up dialog of the replay data service: shows the folder the records
// come from and lets the operator choose another one, which is remembered in
// the application folder.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace kov {

class ReplaySetupDialog : public QDialog {
  Q_OBJECT

 public:
  ReplaySetupDialog(std::string app_folder, QWidget* parent = nullptr);

 private slots:
  void Browse_Click();
  void Default_Click();
  void Ok_Click();

 private:
  std::string app_folder_;
  QLineEdit* FolderText_;
};

// Makes ReplaySetupDialog the set-up dialog of every ReplayDataService
// (modal over the active window; returns 0 whether saved or cancelled).
void InstallReplaySetupDialog();

}  // namespace kov
