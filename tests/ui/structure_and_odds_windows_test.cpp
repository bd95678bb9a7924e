#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>

#include "acquisition/structure_pass.h"
#include "acquisition/ui/kouzoutai.h"
#include "acquisition/ui/kovaltaoddsn.h"
#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

using testing::RaceAt;

const RaceAt kRace{"0725", "05", "01"};

void CloseEveryOtherWindow() {
  QApplication::closeAllWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class StepWindowsTest : public ::testing::Test {
 protected:
  StepWindowsTest() {
    CloseEveryOtherWindow();
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
    folder.Write("OPTION1N/KYOSOBA.dat", "model");
    main_window.Form_Load();
    main_window.show();
  }
  ~StepWindowsTest() override {
    CloseEveryOtherWindow();
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  QPushButton* Button(int n) { return main_window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(n)); }
  std::string Box(int n) {
    return main_window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text().toStdString();
  }
  // The open structure windows.
  std::vector<KOUZOUTAI*> StructureWindows() {
    std::vector<KOUZOUTAI*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* k = qobject_cast<KOUZOUTAI*>(w); k && k->isVisible()) found.push_back(k);
    return found;
  }
  // Whether every step button is enabled, seen from inside the step that runs.
  void WatchButtonsDuringTheStep() {
    QTimer::singleShot(0, &main_window, [this] {
      enabled_during_step = 0;
      for (int i = 1; i <= 16; ++i) enabled_during_step += Button(i)->isEnabled() ? 1 : 0;
    });
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  KOVF1THISWEEKN main_window;
  int enabled_during_step = -1;
};

TEST_F(StepWindowsTest, StructureButtonRunsThePassInItsWindowAndClosingItLeavesTheHint) {
  folder.Write("RATHISWEEKN.dat", testing::Ra(kRace, "2", "A"));
  folder.Write("SETHISWEEKN.dat", testing::Concat({testing::Se(kRace, "2", "02", "2017100002"),
                                                   testing::Se(kRace, "2", "01", "2017100001")}));
  folder.Write("UMTHISWEEKN.dat", testing::Concat({testing::Um("2017100002"), testing::Um("2017100001")}));

  WatchButtonsDuringTheStep();
  Button(4)->click();
  EXPECT_EQ(enabled_during_step, 0);
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(Button(i)->isEnabled()) << i;
  EXPECT_FALSE(main_window.StepRunning());

  EXPECT_EQ(Box(4), "構造体処理終了  2");
  std::vector<KOUZOUTAI*> windows = StructureWindows();
  ASSERT_EQ(windows.size(), 1u);
  KOUZOUTAI* window = windows[0];
  EXPECT_EQ(window->windowTitle().toStdString(), "Ver.2020.7.21　構造体");
  EXPECT_EQ(window->Command1->text().toStdString(), "構造体処理終了");
  EXPECT_EQ(window->findChild<QPlainTextEdit*>("Text1")->toPlainText().toStdString(), kStructurePassWindowEndText);
  EXPECT_EQ(IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat"), (std::vector<std::string>{"2017100001", "2017100002"}));
  EXPECT_EQ(folder.Read(UmagotoFile("2017100002")).size(), kSeRecordLength);
  EXPECT_TRUE(boxes.shown.empty());

  // A fresh window at every press.
  Button(4)->click();
  EXPECT_EQ(StructureWindows().size(), 2u);

  // Without the scratch pass chosen, closing leaves the end text and its count.
  window->Command1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(StructureWindows().size(), 1u);
  EXPECT_EQ(Box(4), "構造体処理終了  2");
  EXPECT_TRUE(boxes.shown.empty());

  // With it chosen, the hint about the scratch pass comes as a message and the count stays.
  StructureWindows()[0]->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  main_window.findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
  Button(4)->click();
  ASSERT_EQ(StructureWindows().size(), 1u);
  StructureWindows()[0]->Command1->click();
  EXPECT_EQ(Box(4), "構造体処理終了  2");
  EXPECT_EQ(boxes.shown, std::vector<std::string>{kStructurePassCloseHint});
}

TEST_F(StepWindowsTest, StructureWindowShowsWhatWentWrong) {
  std::filesystem::create_directories(folder / "RATHISWEEKNNEW.dat/x");  // cannot be replaced
  Button(4)->click();
  ASSERT_EQ(StructureWindows().size(), 1u);
  KOUZOUTAI* window = StructureWindows()[0];
  EXPECT_EQ(window->Text1->toPlainText().toStdString(), "構造体処理を完了できませんでした。");
  // Every note of the pass in one box: the file kept, then the input missing.
  ASSERT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.shown);
  EXPECT_EQ(boxes.kinds[0], MessageKind::kFailure);
  const std::string& text = boxes.shown[0];
  EXPECT_TRUE(text.starts_with("構造体処理を完了できませんでした。次のファイルは前の内容のまま残っています。\n")) << text;
  EXPECT_NE(text.find("RATHISWEEKNNEW.dat"), std::string::npos);
  EXPECT_NE(text.find("\n注意:\n"), std::string::npos) << text;
  EXPECT_LT(text.find("RATHISWEEKNNEW.dat"), text.find("RATHISWEEKN.dat がありません")) << text;
  EXPECT_EQ(Box(4), kStructurePassFailedText);
  window->Command1->click();
  EXPECT_EQ(Box(4), kStructurePassFailedText);  // the failure stays in view
}

TEST_F(StepWindowsTest, AWeekNotFetchedIsReportedInsteadOfTheEndText) {
  folder.Write("RATHISWEEKN.dat", testing::Ra(kRace, "2", "A"));
  folder.Write("SETHISWEEKN.dat", "");  // UMTHISWEEKN.dat is missing
  Button(4)->click();
  ASSERT_EQ(StructureWindows().size(), 1u);
  KOUZOUTAI* window = StructureWindows()[0];
  EXPECT_EQ(window->Text1->toPlainText().toStdString(),
            "入力ファイルに問題があります。今週開催取得（①）が終わっているか確かめて下さい。");
  ASSERT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.shown);
  const std::string& text = boxes.shown[0];
  EXPECT_TRUE(text.starts_with("構造体処理はファイルをすべて書き換えましたが、入力ファイルに問題があります。"
                              "今週開催取得（①）が終わっているか確かめて下さい。\n"))
      << text;
  EXPECT_NE(text.find("SETHISWEEKN.dat にレコードがありません"), std::string::npos) << text;
  EXPECT_NE(text.find("UMTHISWEEKN.dat がありません"), std::string::npos) << text;
  EXPECT_EQ(Box(4), kStructurePassInputProblemText);
  // What could be built was built.
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat").size(), kRaRecordLength);
  window->Command1->click();
  EXPECT_EQ(Box(4), kStructurePassInputProblemText);
}

TEST_F(StepWindowsTest, OddsButtonsShowTheSharedOddsWindowAndBuildTheTablesAtEveryPress) {
  const RaceAt race{"0725", "05", "01"};
  auto o2 = [&](const char* odds) {
    auto form = testing::NewOddsForm<O2Fields>("O2", race);
    form->OddsUmaren[0] = {"0102", odds, "001"};
    return ComposeDelivered(*form);
  };
  testing::WriteLineFile(folder, "O2THISWEEKN.dat", {o2("000011")});
  testing::WriteLineFile(folder, "O2RIALTIME.dat", {o2("000022")});
  const std::string table = "KAIME/202007250501UMARENODDS.dat";
  auto value = [&] { return folder.Read(table).substr(21 * 3, 5); };  // lines 0..20 hold "0\r\n"

  WatchButtonsDuringTheStep();
  Button(7)->click();
  EXPECT_EQ(enabled_during_step, 0);
  KOVALTAODDSN* window = SharedWindow<KOVALTAODDSN>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "2020.7.21");
  EXPECT_EQ(window->Command1->text().toStdString(), "オッズセット終了");
  EXPECT_EQ(value(), "1.1\r\n");
  EXPECT_EQ(Box(2), "今週のオッズ処理終了");

  // While it is open another press brings the same window forward and builds
  // the tables again, from the source its button chose: the end text always
  // stands for tables built.
  std::filesystem::remove(folder / table);
  Button(13)->click();
  EXPECT_EQ(SharedWindow<KOVALTAODDSN>(), window);
  EXPECT_EQ(value(), "2.2\r\n");
  EXPECT_EQ(Box(3), "速報オッズ処理終了");

  // Once closed, the next press loads it anew.
  window->Command1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(SharedWindow<KOVALTAODDSN>(), nullptr);
  Button(7)->click();
  ASSERT_NE(SharedWindow<KOVALTAODDSN>(), nullptr);
  EXPECT_EQ(value(), "1.1\r\n");
  EXPECT_TRUE(boxes.shown.empty());
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(Button(i)->isEnabled()) << i;
}

TEST_F(StepWindowsTest, StepGuardsNestAndRestoreTheButtonsAsTheyWere) {
  Button(14)->setEnabled(false);
  {
    KOVF1THISWEEKN::StepGuard outer(main_window);
    {
      KOVF1THISWEEKN::StepGuard inner(main_window);
      EXPECT_FALSE(Button(4)->isEnabled());
    }
    EXPECT_TRUE(main_window.StepRunning());
    EXPECT_FALSE(Button(4)->isEnabled());
  }
  EXPECT_TRUE(Button(4)->isEnabled());
  EXPECT_FALSE(Button(14)->isEnabled());
}

}  // namespace
}  // namespace kov
