// The real-time menu, the results window and the scratch window, opened from
// the main window over the demo week (entries phase) and clicked as the
// operator would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/odds_tables.h"
#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "acquisition/ui/chusirialtime.h"
#include "acquisition/ui/kouzoutai.h"
#include "acquisition/ui/kovhrrialtime.h"
#include "acquisition/ui/kovp2rialtime.h"
#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "common/files/file_writes.h"
#include "presentation/main_status_board.h"
#include "common/text/numbers.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"
#include "records/race_horse_record.h"
#include "scripted_data_service.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::ImagesIn;

void CloseEveryOtherWindow() {
  QApplication::closeAllWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class W>
std::vector<W*> OpenWindows() {
  std::vector<W*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) found.push_back(window);
  return found;
}

std::string TextOf(QWidget* window, const char* name) {
  if (auto* line = window->findChild<QLineEdit*>(name)) return line->text().toStdString();
  if (auto* plain = window->findChild<QPlainTextEdit*>(name)) return plain->toPlainText().toStdString();
  if (auto* label = window->findChild<QLabel*>(name)) return label->text().toStdString();
  return "<no " + std::string(name) + ">";
}

QPushButton* ButtonOf(QWidget* window, const char* name) { return window->findChild<QPushButton*>(name); }

class RealTimeWindowsTest : public ::testing::Test {
 protected:
  RealTimeWindowsTest() {
    CloseEveryOtherWindow();
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
    folder.Write("OPTION1N/KYOSOBA.dat", "model\r\n");
    main_window.Form_Load();
    main_window.show();
  }
  ~RealTimeWindowsTest() override {
    CloseEveryOtherWindow();
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  // The demo week as on Friday after ① and ②, with a runner file for each race.
  void PrepareWeek() {
    const std::string command =
        "'" + testing::DemoProgram() + "' --scale test --phase entries '" + folder.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    folder.Write("OPTION1N/STALLION.dat", "stallions\r\n");
    folder.Write("OPTION1N/KYOSOBA.dat", "model\r\n");
    ReplayDataService service;
    RecordingStatusBoard board;
    int32_t download_count = 0;
    bool dialog_result = false;
    ASSERT_TRUE(FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {}).Complete());
    ASSERT_TRUE(RunStructurePass(board, {}).Completed());
    std::map<std::string, long long> horses;
    for (const std::string& image : ImagesIn(folder, "SETHISWEEKNNEW.dat", 555)) {
      SeFields se;
      ParseSE(image, se);
      if (se.DataKubun != "2") continue;
      long long& top = horses[RaceKey(se.RaceId16)];
      top = std::max(top, static_cast<long long>(Val(se.Umaban)));
    }
    for (const auto& [key, top] : horses)
      folder.Write("RACE/" + key + ".dat", std::string(static_cast<std::size_t>(top) * 24024, 'A'));
    race_files = horses.size();
  }

  QPushButton* Button(int n) { return main_window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(n)); }
  std::string Box(int n) { return main_window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text().toStdString(); }
  // How many main-window step buttons are enabled while the next step runs.
  void WatchMainButtonsDuringTheStep() {
    QTimer::singleShot(0, &main_window, [this] {
      enabled_during_step = 0;
      for (int i = 1; i <= 16; ++i) enabled_during_step += Button(i)->isEnabled() ? 1 : 0;
    });
  }
  KOVP2RIALTIME* OpenMenu() {
    Button(12)->click();
    std::vector<KOVP2RIALTIME*> menus = OpenWindows<KOVP2RIALTIME>();
    return menus.size() == 1 ? menus[0] : nullptr;
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  KOVF1THISWEEKN main_window;
  int enabled_during_step = -1;
  std::size_t race_files = 0;
};

TEST_F(RealTimeWindowsTest, MenuAndResultsWindowCarryTheirCaptionsAndTheMenuIsShared) {
  KOVP2RIALTIME* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->windowTitle().toStdString(), "速報 Ver.2020.7.21");
  EXPECT_EQ(ButtonOf(menu, "Command1")->text().toStdString(), "Ⅱ　速報オッズ情報");
  EXPECT_EQ(ButtonOf(menu, "Command2")->text().toStdString(), "Ⅲ　速報着順等情報");
  EXPECT_EQ(ButtonOf(menu, "Command3")->text().toStdString(), "設定ODDS");
  EXPECT_EQ(TextOf(menu, "Text1"), "");
  EXPECT_EQ(OpenMenu(), menu);  // a second click brings the same window forward

  ButtonOf(menu, "Command2")->click();
  std::vector<KOVHRRIALTIME*> results = OpenWindows<KOVHRRIALTIME>();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->windowTitle().toStdString(), "2020.7.21");
  // Both windows leave their title bars room for the title in bold beside three window buttons.
  for (QWidget* window : {static_cast<QWidget*>(menu), static_cast<QWidget*>(results[0])}) {
    QFont bold = window->font();
    bold.setBold(true);
    EXPECT_GE(window->width(), QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 3 * 32)
        << window->windowTitle().toStdString();
  }
  EXPECT_EQ(TextOf(results[0], "Label1"), "速報払戻・単勝･着順取得");
  EXPECT_EQ(ButtonOf(results[0], "Command1")->text().toStdString(), "速報払戻単勝着順所得完了");
  ButtonOf(results[0], "Command1")->click();
  EXPECT_TRUE(OpenWindows<KOVHRRIALTIME>().empty());
}

TEST_F(RealTimeWindowsTest, OddsAndResultsButtonsOfTheMenuFetchUnderTheStepGuard) {
  PrepareWeek();
  KOVP2RIALTIME* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);

  WatchMainButtonsDuringTheStep();
  ButtonOf(menu, "Command1")->click();
  EXPECT_EQ(enabled_during_step, 0);
  EXPECT_TRUE(Button(4)->isEnabled());  // back after the step
  EXPECT_EQ(TextOf(menu, "Text1"), "速報オッズ取得完了");
  EXPECT_FALSE(folder.Read("O6RIALTIME.dat").empty());
  // Ⅳ then builds the odds tables from the real-time files.
  Button(13)->click();
  EXPECT_EQ(Box(3), "速報オッズ処理終了");
  const std::string race_key = fs::directory_iterator(folder / "RACE")->path().stem().string();
  EXPECT_TRUE(fs::exists(folder / KaimeOddsTable(race_key, OddsBetType::kSanrentan))) << race_key;

  ButtonOf(menu, "Command2")->click();
  EXPECT_EQ(TextOf(menu, "Text1"), "速報払戻等取得及び処理完了");
  ASSERT_EQ(OpenWindows<KOVHRRIALTIME>().size(), 1u);
  const std::size_t runners = ImagesIn(folder, "SERIALTIME.dat", 555).size();
  EXPECT_GT(runners, 0u);
  EXPECT_FALSE(folder.Read("O1RIALTIME.dat").empty());
  EXPECT_NE(OpenWindows<KOVHRRIALTIME>()[0]->Patch().runners_patched, 0u);

  // While the results window is open, the button fetches nothing.
  ButtonOf(menu, "Command2")->click();
  EXPECT_EQ(ImagesIn(folder, "SERIALTIME.dat", 555).size(), runners);
  EXPECT_EQ(TextOf(menu, "Text1"), "速報払戻等取得及び処理完了");
  // Once it is closed, the next press fetches again.
  ButtonOf(OpenWindows<KOVHRRIALTIME>()[0], "Command1")->click();
  ButtonOf(menu, "Command2")->click();
  EXPECT_EQ(ImagesIn(folder, "SERIALTIME.dat", 555).size(), 2 * runners);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "RACE")) ++files;
  EXPECT_EQ(files, race_files);
  EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.shown);
}

TEST_F(RealTimeWindowsTest, AFailedStepIsShownOnceAndItsEndTextIsNotWritten) {
  auto scripted = std::make_unique<ScriptedDataService>();
  ScriptedDataService* odds_service = scripted.get();
  odds_service->setup_code = -1;
  odds_service->MakeUnavailable("RealTimeOpen");
  folder.Write("RATHISWEEKNNEW.dat", testing::Ra(testing::RaceAt{}, "2", "") + testing::Ra(testing::RaceAt{}, "2", ""));
  folder.Write("RATHISWEEKN.dat", testing::Ra(testing::RaceAt{}, "2", ""));
  KOVP2RIALTIME menu(std::move(scripted));
  menu.show();

  ButtonOf(&menu, "Command1")->click();
  EXPECT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.shown);
  // Start-up removed the previous run's odds files, and none has been fetched since.
  EXPECT_EQ(TextOf(&menu, "Text1"), "速報オッズ取得中断。速報オッズファイルはまだありません。");
  EXPECT_NE(boxes.shown[0].find("JVRTOpen"), std::string::npos) << boxes.shown[0];
  // The box opens on the same outcome.
  EXPECT_TRUE(boxes.shown[0].starts_with("速報オッズ取得中断。速報オッズファイルはまだありません。\n"))
      << boxes.shown[0];

  // The results window's service loses its connection, and a real-time file cannot be written.
  menu.ResultsWindowService = [] {
    auto service = std::make_unique<ScriptedDataService>();
    service->MakeUnavailable("Read");
    return service;
  };
  boxes.shown.clear();
  ButtonOf(&menu, "Command2")->click();
  EXPECT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.shown);
  // Nothing came before the service was lost: every file is as it was.
  EXPECT_EQ(TextOf(&menu, "Text1"), "速報払戻等取得中断。前回のファイルはそのままです。");
  ASSERT_EQ(OpenWindows<KOVHRRIALTIME>().size(), 1u);
  EXPECT_TRUE(OpenWindows<KOVHRRIALTIME>()[0]->Failed());
  // The box opens on the same outcome.
  EXPECT_TRUE(boxes.shown[0].starts_with("速報払戻等取得中断。前回のファイルはそのままです。\n")) << boxes.shown[0];
  // A press while its window is open fetches nothing, and never says the step is done.
  boxes.shown.clear();
  ButtonOf(&menu, "Command2")->click();
  EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.shown);
  EXPECT_EQ(TextOf(&menu, "Text1"), "速報払戻等取得中断。前回のファイルはそのままです。");

  boxes.shown.clear();
  ButtonOf(&menu, "Command3")->click();
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"エラーのためJV-Linkの設定に失敗しました。"});
}

// Ⅲ on a disk that fills while the third runner record is written (its first
// 100 bytes go down): the operator reads which file could not take a record
// and why, the menu does not say the step is done, and the file ends on its
// last whole record.
TEST_F(RealTimeWindowsTest, AFullDiskInTheResultsFetchIsToldAndLeavesWholeRecords) {
  PrepareWeek();
  KOVP2RIALTIME* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  std::size_t runner_writes = 0;
  SetFileFaultHook([&runner_writes](FileOp op, const fs::path& path) {
    return op == FileOp::kWrite && path.filename() == "SERIALTIME.dat" && ++runner_writes == 3 ? -100 : 0;
  });
  ButtonOf(menu, "Command2")->click();
  SetFileFaultHook({});
  EXPECT_EQ(TextOf(menu, "Text1"), "速報払戻等取得を完了できませんでした。速報着順等の画面を閉じてからやり直して下さい。");
  ASSERT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.shown);
  EXPECT_TRUE(boxes.shown[0].starts_with("速報払戻等取得を完了できませんでした。払戻･着順は取得できたところまでを追記しました。\n"))
      << boxes.shown[0];
  EXPECT_NE(boxes.shown[0].find("SERIALTIME.dat にレコードを追加できません（空き容量がありません）。書きかけのレコードは切り取りました。"
                                "この取得で追加できたのは 2 件です。"),
            std::string::npos)
      << boxes.shown[0];
  EXPECT_EQ(folder.Read("SERIALTIME.dat").size(), 2u * 555u);
}

TEST_F(RealTimeWindowsTest, StructureButtonRunsTheScratchPassOnlyWhenChosen) {
  PrepareWeek();
  const std::string ra_before = folder.Read("RATHISWEEKNNEW.dat"), se_before = folder.Read("SETHISWEEKNNEW.dat");
  Button(4)->click();
  EXPECT_EQ(OpenWindows<KOUZOUTAI>().size(), 1u);
  EXPECT_TRUE(OpenWindows<CHUSIRIALTIME>().empty());
  CloseEveryOtherWindow();
  main_window.show();

  // Chosen, with a real-time file that cannot be written: the pass fails
  // before its rebuild, and the sorted files stay as the structure pass left them.
  main_window.findChild<QRadioButton*>("Option1")->click();
  fs::create_directories(folder / "RARIALTIME.dat");
  Button(4)->click();
  std::vector<CHUSIRIALTIME*> scratch = OpenWindows<CHUSIRIALTIME>();
  ASSERT_EQ(scratch.size(), 1u);
  EXPECT_EQ(TextOf(scratch[0], "Text1").rfind("中止処理を完了できませんでした。", 0), 0u) << TextOf(scratch[0], "Text1");
  EXPECT_TRUE(folder.Read("RATHISWEEKNNEW.dat") == ra_before);
  EXPECT_TRUE(folder.Read("SETHISWEEKNNEW.dat") == se_before);
  ButtonOf(scratch[0], "Command1")->click();
  fs::remove(folder / "RARIALTIME.dat");

  Button(4)->click();
  scratch = OpenWindows<CHUSIRIALTIME>();
  ASSERT_EQ(scratch.size(), 1u);
  EXPECT_EQ(scratch[0]->windowTitle().toStdString(), "中止処理 Ver.2020.7.21");
  EXPECT_EQ(TextOf(scratch[0], "Text1"), "中止処理終了コマンドボタンはソフトを完全に終了する時まではクリックしないで下さい。");
  EXPECT_EQ(ButtonOf(scratch[0], "Command1")->text().toStdString(), "触れないで");
  EXPECT_EQ(scratch[0]->Report().races_cancelled, 1u);
  EXPECT_LT(folder.Read("RATHISWEEKNNEW.dat").size(), ra_before.size());
  EXPECT_LT(folder.Read("SETHISWEEKNNEW.dat").size(), se_before.size());
  EXPECT_TRUE(Button(4)->isEnabled());
  ButtonOf(scratch[0], "Command1")->click();
  EXPECT_TRUE(OpenWindows<CHUSIRIALTIME>().empty());
}

TEST_F(RealTimeWindowsTest, TheScratchWindowShowsTheFailureInsteadOfTheEndText) {
  const std::string old = testing::Ra(testing::RaceAt{}, "2", "old") + testing::Ra(testing::RaceAt{}, "2", "old");
  folder.Write("RATHISWEEKNNEW.dat", old);
  fs::create_directories(folder / "RARIALTIME.dat");
  auto scripted = std::make_unique<ScriptedDataService>();
  RaFields cancelled = testing::NewForm<RaFields>("RA", testing::RaceAt{}.Id(), "9");
  scripted->ServeRecord(ComposeDelivered(cancelled).substr(0, 300));  // cut: left out, and told
  scripted->ServeRecord(ComposeDelivered(cancelled));
  CHUSIRIALTIME* window = ShowFreshWindow<CHUSIRIALTIME>(std::move(scripted));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window, "Text1"), kScratchPassFailedText);
  // Everything the pass has to tell, in one box: the failure text, what
  // failed, the record left out under the fetch, and that the files were kept.
  ASSERT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.shown);
  EXPECT_EQ(boxes.kinds[0], MessageKind::kFailure);
  const std::string& box = boxes.shown[0];
  EXPECT_TRUE(box.starts_with("中止処理を完了できませんでした。中止処理前の構造体ファイルはそのままです。\n")) << box;
  EXPECT_NE(box.find("RARIALTIME.dat"), std::string::npos) << box;
  EXPECT_NE(box.find("\n注意:\n速報の取得: SCRIPTED.txt の 1 件目 の RA レコード: "), std::string::npos) << box;
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), old);
  ButtonOf(window, "Command1")->click();
  EXPECT_TRUE(OpenWindows<CHUSIRIALTIME>().empty());
}

}  // namespace
}  // namespace kov
