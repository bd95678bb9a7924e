#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/replay_data_service.h"
#include "acquisition/ui/kovf2thisweekn.h"
#include "acquisition/ui/kovfothisweekn.h"
#include "common/files/app_folder.h"
#include "presentation/user_notice.h"
#include "dialog_driver.h"
#include "scripted_data_service.h"
#include "test_folder.h"

namespace kov {
namespace {

using Names = std::vector<std::string>;
using testing::ModalWatchdog;
using testing::WhenShown;

const char* const kOddsFiles[] = {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat", "O6THISWEEKN.dat"};

std::string Old(const char* file) { return std::string("old ") + file + "\r\n"; }

// Notes every text the progress dialog's Label1 shows: before each timer tick
// and when the dialog hides (after its last tick).
class ProgressLabelRecorder : public QObject {
 public:
  ProgressLabelRecorder() { qApp->installEventFilter(this); }
  ~ProgressLabelRecorder() override { qApp->removeEventFilter(this); }
  std::vector<std::string> labels;
  int maximum = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QObject* dialog = nullptr;
    if (event->type() == QEvent::Timer && watched->objectName() == "Timer1" && watched->parent() &&
        watched->parent()->objectName() == "KOVF2THISWEEKN")
      dialog = watched->parent();
    else if (event->type() == QEvent::Hide && watched->objectName() == "KOVF2THISWEEKN")
      dialog = watched;
    if (dialog) {
      std::string text = dialog->findChild<QLabel*>("Label1")->text().toStdString();
      if (!text.empty() && (labels.empty() || labels.back() != text)) labels.push_back(text);
      maximum = dialog->findChild<QProgressBar*>("ProgressBar1")->maximum();
    }
    return false;
  }
};

class OddsWindowTest : public ::testing::Test {
 protected:
  OddsWindowTest() {
    InstallMessageBoxes(&messages);
    for (const char* file : kOddsFiles) app.Write(file, Old(file));
    auto scripted = std::make_unique<ScriptedDataService>();
    service = scripted.get();
    window = std::make_unique<KOVFOTHISWEEKN>(std::move(scripted));
    window->Form_Load();
    window->show();
  }
  ~OddsWindowTest() override { InstallMessageBoxes(nullptr); }

  void Click(const char* button) { window->findChild<QPushButton*>(button)->click(); }
  std::string Text1() const { return window->findChild<QLineEdit*>("Text1")->text().toStdString(); }
  void ExpectOldFiles() const {
    for (const char* file : kOddsFiles) EXPECT_EQ(app.Read(file), Old(file)) << file;
  }

  testing::TempAppFolder app;
  RecordingMessageBoxes messages;
  ScriptedDataService* service = nullptr;
  std::unique_ptr<KOVFOTHISWEEKN> window;
  ModalWatchdog watchdog;
};

TEST_F(OddsWindowTest, CaptionsAndLoadStep) {
  EXPECT_EQ(window->windowTitle().toStdString(), "今週のオッズ Ver.2020.7.21");
  EXPECT_EQ(window->findChild<QPushButton*>("Command1")->text().toStdString(), "設定ＯＤＤＳ");
  EXPECT_EQ(window->findChild<QPushButton*>("Command2")->text().toStdString(), "今週のオッズ");
  EXPECT_EQ(window->findChild<QPushButton*>("Command3")->text().toStdString(), "今週の3連単");
  // The load step leaves the application folder as start-up set it: a step
  // of another window may be reading it.
  const std::string folder = AppFolder;
  AppFolder = "/set/at/start-up/";
  window->Form_Load();
  EXPECT_EQ(AppFolder, "/set/at/start-up/");
  AppFolder = folder;
}

TEST_F(OddsWindowTest, OddsFetchWaitsForTheDownloadsThenReplacesTheFiles) {
  service->SetOpen(0, 3, 5);
  service->statuses = {0, 1, 2, 3, 4, 5};
  service->ServeRecord("O2 a\r\n").ServeRecord("O1 skipped\r\n").ServeFileSwitch().ServeRecord("O4 b\r\n");
  service->ServeRecord("O5 c\r\n").ServeRecord("O2 d\r\n");
  ProgressLabelRecorder recorder;
  Click("Command2");

  EXPECT_EQ(recorder.labels, (Names{"0 / 5", "1 / 5", "2 / 5", "3 / 5", "4 / 5", "5 / 5"}));
  EXPECT_EQ(recorder.maximum, 5);
  EXPECT_EQ(service->CountOf("Status"), 6) << "the dialog closes by itself at 5 / 5";
  EXPECT_EQ(service->CountOf("Cancel"), 0);
  EXPECT_FALSE(window->DialogResult);
  EXPECT_EQ(window->DownloadCount, 5);
  EXPECT_EQ(Text1(), "オッズ取得完了");
  EXPECT_EQ(app.Read("O2THISWEEKN.dat"), "O2 a\r\nO2 d\r\n");
  EXPECT_EQ(app.Read("O4THISWEEKN.dat"), "O4 b\r\n");
  EXPECT_EQ(app.Read("O5THISWEEKN.dat"), "O5 c\r\n");
  EXPECT_EQ(app.Read("O6THISWEEKN.dat"), Old("O6THISWEEKN.dat"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OddsWindowTest, CancelInTheProgressDialogKeepsLastTimesFiles) {
  service->SetOpen(0, 3, 5);
  service->statuses = {0, 1};  // the download never ends by itself
  service->ServeRecord("O2 new\r\n");
  WhenShown cancel("KOVF2THISWEEKN", [](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle().toStdString(), "KOVF2THISWEEKN:ダウンロード 2020.7.21");
    EXPECT_TRUE(dialog->isModal());
    auto* button = dialog->findChild<QPushButton*>("Command1");
    EXPECT_EQ(button->text().toStdString(), "キャンセル");
    button->click();
  });
  Click("Command2");
  EXPECT_TRUE(cancel.ran());
  EXPECT_TRUE(window->DialogResult);
  EXPECT_EQ(service->CountOf("Cancel"), 1);
  EXPECT_EQ(service->CountOf("Read"), 0);
  EXPECT_EQ(service->CallNames().back(), "Close");
  EXPECT_EQ(Text1(), "オッズ取得中断。前回のオッズファイルはそのままです。");
  ExpectOldFiles();
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OddsWindowTest, DownloadFailureIsReportedAndReadingGoesOn) {
  service->SetOpen(0, 1, 4);
  service->statuses = {0, 1, -201};
  service->ServeRecord("O6 t\r\n");
  Click("Command3");
  // The box opens on what became of the files: the records read replaced them.
  EXPECT_EQ(messages.shown, (Names{"3連単オッズ取得で処理できなかったことがあります。オッズファイルは取得できた分で置き換えました。\n"
                                   "ダウンロード失敗。RC=-201"}));
  EXPECT_FALSE(window->DialogResult);
  EXPECT_EQ(service->CountOf("Read"), 2);
  EXPECT_EQ(service->calls[0].args, (Names{"UNKNOWN"}));
  // The records read are kept, but the end text does not call the fetch complete.
  EXPECT_EQ(Text1(), "3連単オッズ取得で1件の処理に失敗しました");
  EXPECT_EQ(app.Read("O6THISWEEKN.dat"), "O6 t\r\n");
}

TEST_F(OddsWindowTest, FailedFetchesAreReportedAndKeepLastTimesFiles) {
  struct Case {
    const char* button;
    int32_t open_code, read_count, read_error;
    std::string message, text;
  };
  const std::string kKept = "オッズ取得中断。前回のオッズファイルはそのままです。";
  const std::string kTrifectaKept = "3連単オッズ取得中断。前回のオッズファイルはそのままです。";
  for (const Case& c : {Case{"Command2", -1, 0, 0, "JVOpenエラー。RC=-1", kKept},
                        Case{"Command3", 0, 0, 0, "該当するデータがありません。", kTrifectaKept},
                        Case{"Command2", 0, 2, -402, "JVReadエラー。 RC=-402 F が壊れています", kKept},
                        Case{"Command3", 0, 2, -402, "JVReadエラー。 RC=-402 F が壊れています", kTrifectaKept}}) {
    SCOPED_TRACE(c.message + " " + c.button);
    *service = ScriptedDataService();
    messages.shown.clear();
    service->SetOpen(c.open_code, c.read_count, 0);
    service->ServeRecord("O2 new\r\n").ServeRecord("O6 new\r\n");
    if (c.read_error) service->ServeCode(c.read_error, "F");
    Click(c.button);
    EXPECT_EQ(messages.shown, (Names{c.text + "\n" + c.message}));  // the outcome first
    EXPECT_EQ(Text1(), c.text);
    EXPECT_EQ(service->CallNames().back(), "Close");
    ExpectOldFiles();
  }
}

TEST_F(OddsWindowTest, SetupButtonReportsAFailedSetup) {
  service->setup_code = -1;
  Click("Command1");
  EXPECT_EQ(messages.shown, (Names{"エラーのためJV-Linkの設定に失敗しました。"}));
  messages.shown.clear();
  service->setup_code = 0;
  Click("Command1");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(service->CountOf("SetupDialog"), 2);
}

TEST(OddsWindowReplay, FetchesFromTheRecordsFolderThroughADamagedFile) {
  testing::TempAppFolder app;
  RecordingMessageBoxes messages;
  InstallMessageBoxes(&messages);
  ModalWatchdog watchdog;
  app.Write("JVLINK/TCOV/1.txt", "O1a\r\nO2a\r\n");
  app.Write("JVLINK/TCOV/2.txt", "O4a\r\nO6a\r\n");
  app.Write("JVLINK/TCOV/2.txt.damaged", "");
  app.Write("JVLINK/RCOV/1.txt", "O5a\r\nO2b\r\n");
  app.Write("O2THISWEEKN.dat", "old\r\n");
  KOVFOTHISWEEKN window;  // the replay service
  window.Form_Load();
  window.show();
  ProgressLabelRecorder recorder;
  window.findChild<QPushButton*>("Command2")->click();
  // Nothing is downloaded: the first status has read the three small files.
  EXPECT_EQ(recorder.labels, (Names{"3 / 3"}));
  EXPECT_EQ(window.findChild<QLineEdit*>("Text1")->text().toStdString(), "オッズ取得完了");
  EXPECT_EQ(app.Read("O2THISWEEKN.dat"), "O2a\r\nO2b\r\n");
  EXPECT_EQ(app.Read("O4THISWEEKN.dat"), "O4a\r\n");
  EXPECT_EQ(app.Read("O5THISWEEKN.dat"), "O5a\r\n");
  EXPECT_FALSE(app.Exists("O6THISWEEKN.dat"));
  EXPECT_TRUE(messages.shown.empty());

  // The 3連単 fetch reads the same files again (the damage was cured by the re-download).
  window.findChild<QPushButton*>("Command3")->click();
  EXPECT_EQ(app.Read("O6THISWEEKN.dat"), "O6a\r\n");
  EXPECT_TRUE(messages.shown.empty());
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
