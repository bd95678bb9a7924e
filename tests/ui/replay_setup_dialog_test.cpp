#include "acquisition/ui/replay_setup_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "acquisition/replay_data_service.h"
#include "acquisition/replay_records_folder.h"
#include "common/files/app_folder.h"
#include "presentation/user_notice.h"
#include "dialog_driver.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::WhenShown;

class ReplaySetupDialogTest : public ::testing::Test {
 protected:
  ReplaySetupDialogTest() {
    InstallMessageBoxes(&messages);
    InstallReplaySetupDialog();
    std::filesystem::create_directories(app / "records");
    app.Write("plain-file", "x");
  }
  ~ReplaySetupDialogTest() override {
    ReplayDataService::InstallSetupDialog(nullptr);
    InstallMessageBoxes(nullptr);
  }

  static void Type(QWidget* dialog, const std::string& folder) {
    dialog->findChild<QLineEdit*>("FolderText")->setText(QString::fromStdString(folder));
  }
  static void Press(QWidget* dialog, const char* button) { dialog->findChild<QPushButton*>(button)->click(); }

  testing::TempAppFolder app;
  RecordingMessageBoxes messages;
  ReplayDataService service;
  testing::ModalWatchdog watchdog;
};

TEST_F(ReplaySetupDialogTest, ShowsTheFolderAndRemembersAnExistingOne) {
  const std::string records = (app / "records").string();
  std::string shown;
  bool open_after_bad_choice = false;
  WhenShown drive("ReplaySetupDialog", [&](QWidget* dialog) {
    shown = dialog->findChild<QLineEdit*>("FolderText")->text().toStdString();
    Type(dialog, (app / "plain-file").string());
    Press(dialog, "OkButton");
    open_after_bad_choice = dialog->isVisible();
    Type(dialog, records);
    Press(dialog, "OkButton");
  });
  EXPECT_EQ(service.SetupDialog(), 0);
  EXPECT_EQ(shown, (app / "JVLINK").string());
  EXPECT_TRUE(open_after_bad_choice);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("フォルダではありません"), std::string::npos);
  EXPECT_EQ(service.RecordsFolder(), records);
  EXPECT_EQ(app.Read(kReplayFolderSetting), records + "\n");
}

TEST_F(ReplaySetupDialogTest, CancelChangesNothingAndDefaultForgetsTheChoice) {
  std::string error;
  ASSERT_TRUE(RememberReplayRecordsFolder(AppFolder, (app / "records").string(), error));
  WhenShown cancel("ReplaySetupDialog", [](QWidget* dialog) {
    Type(dialog, "/");
    Press(dialog, "CancelButton");
  });
  EXPECT_EQ(service.SetupDialog(), 0);
  EXPECT_EQ(service.RecordsFolder(), (app / "records").string());

  WhenShown restore("ReplaySetupDialog", [](QWidget* dialog) {
    Press(dialog, "DefaultButton");
    Press(dialog, "OkButton");
  });
  EXPECT_EQ(service.SetupDialog(), 0);
  EXPECT_EQ(service.RecordsFolder(), (app / "JVLINK").string());
  EXPECT_FALSE(app.Exists(kReplayFolderSetting));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace kov
