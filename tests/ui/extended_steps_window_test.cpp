// ④ and ⑤ pressed in the extended-structure window over a demo week: the
// texts they leave, the buttons while they run, the files they write, and a
// missing input told without locking the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "common/files/file_writes.h"
#include "common/files/id_list_file.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "demo_week_steps.h"
#include "extended/ui/kovaltaexpdthisweekn.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;

class ExtendedStepsWindowTest : public ::testing::Test {
 protected:
  ExtendedStepsWindowTest() { InstallMessageBoxes(&boxes); }
  ~ExtendedStepsWindowTest() override { InstallMessageBoxes(nullptr); }

  // Clicks `button` and, the first time the step lets events through, notes
  // the buttons' state and tries to close the window.
  void ClickAndWatch(KOVALTAEXPDTHISWEEKN* window, QPushButton* button) {
    seen_while_running = false;
    QTimer::singleShot(0, window, [this, window] {
      seen_while_running = true;
      enabled_while_running = window->Command1->isEnabled() || window->Command2->isEnabled() ||
                              window->Command3->isEnabled();
      window->close();
      window->Command2->click();
      visible_while_running = window->isVisible();
    });
    button->click();
    EXPECT_TRUE(seen_while_running);
    EXPECT_FALSE(enabled_while_running);
    EXPECT_TRUE(visible_while_running);
    for (QPushButton* b : {window->Command1, window->Command2, window->Command3}) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(window->isVisible());
  }

  std::map<std::string, std::string> ExtendedFiles() {
    std::map<std::string, std::string> files;
    for (const std::string& id : IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat"))
      files[id] = folder.Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat");
    return files;
  }

  // The first line of box i: how the step ended.
  std::string FirstLine(std::size_t i) const { return boxes.shown.at(i).substr(0, boxes.shown.at(i).find('\n')); }

  TempAppFolder folder;
  RecordingMessageBoxes boxes;
  bool seen_while_running = false, enabled_while_running = true, visible_while_running = false;
};

TEST_F(ExtendedStepsWindowTest, FourThenFiveOverTheDemoWeek) {
  testing::PrepareDemoWeek(folder, "entries");
  QPointer<KOVALTAEXPDTHISWEEKN> window = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->ModelStatus().complete()) << window->ModelStatus().Text();

  const std::string races_before = folder.Read("RATHISWEEKNNEW.dat");
  ClickAndWatch(window, window->Command3);
  EXPECT_EQ(window->Text1->text(), QString::fromUtf8("前日固定終了"));
  EXPECT_EQ(window->ProgressBar1->value(), 100);
  EXPECT_NE(folder.Read("RATHISWEEKNNEW.dat"), races_before);  // the data-kind "1" race got "111"
  EXPECT_TRUE(boxes.shown.empty());

  // A stale second delivery of a horse's entry is left out: a notice, listed
  // in the window, counted in the end text, no message.
  const std::string stale = testing::PlantStaleSecondDelivery(folder);
  ClickAndWatch(window, window->Command1);
  EXPECT_EQ(window->Text3->text(), QString::fromUtf8("計算終了（注意 %1件）").arg(window->List1->count()));
  ASSERT_GE(window->List1->count(), 1);
  EXPECT_TRUE(window->List1->item(0)->text().startsWith(QString::fromUtf8("最後の記録が一つ前の記録より古いため外した馬")));
  EXPECT_TRUE(window->List1->item(0)->text().endsWith(QString::fromStdString(stale)));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0];
  EXPECT_EQ(window->ProgressBar3->value(), 100);
  EXPECT_LE(window->ProgressBar4->value(), 100);
  const auto first = ExtendedFiles();
  ASSERT_FALSE(first.empty());
  for (const auto& [id, bytes] : first) EXPECT_EQ(bytes.size() % 2607, 0u) << id;

  // Again in the same window, then in a fresh one: the same bytes.
  window->Command1->click();
  EXPECT_EQ(ExtendedFiles(), first);
  window->Command2->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  QPointer<KOVALTAEXPDTHISWEEKN> fresh = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_TRUE(fresh);
  fresh->Command1->click();
  EXPECT_EQ(ExtendedFiles(), first);
  fresh->close();
}

TEST_F(ExtendedStepsWindowTest, MissingInputsAreToldAndTheWindowStaysUsable) {
  testing::PrepareDemoWeek(folder, "results");
  const std::string list = folder.Read("KETTONUMTHISWEEKN.dat");
  const std::string horse_file = "UMAGOTOTHISWEEKN/" + list.substr(1, 10) + ".dat";
  fs::remove(folder / "KETTONUMTHISWEEKN.dat");
  QPointer<KOVALTAEXPDTHISWEEKN> window = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_TRUE(window);
  boxes.shown.clear();

  window->Command1->click();
  for (QPushButton* b : {window->Command1, window->Command2, window->Command3}) EXPECT_TRUE(b->isEnabled());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("KETTONUMTHISWEEKN.dat"), std::string::npos) << boxes.shown[0];
  EXPECT_EQ(FirstLine(0), "計算を中止しました。ファイルは何も書き換えていません。入力ファイルを直してから⑤をもう一度押して下さい。");
  EXPECT_NE(window->Text3->text(), QString::fromUtf8("計算終了"));
  EXPECT_FALSE(folder.Exists("UMAGOTOEXTHISWEEKN") && !fs::is_empty(folder / "UMAGOTOEXTHISWEEKN"));

  // ④: the horses' part cannot run, the races' part still does.
  ClickAndWatch(window, window->Command3);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[1].find("KETTONUMTHISWEEKN.dat"), std::string::npos) << boxes.shown[1];
  EXPECT_EQ(FirstLine(1), "馬ごとのファイルは前日固定しませんでした（前回のまま）。レースは前日固定しました。");
  EXPECT_NE(window->Text1->text(), QString::fromUtf8("前日固定終了"));
  EXPECT_TRUE(folder.Exists("RACETHISWEEKN.dat"));

  // With the horse list back and a payout file cut short, ④ stops before it
  // writes anything, names the file and does not show its end text.
  folder.Write("KETTONUMTHISWEEKN.dat", "");
  const std::string payouts = folder.Read("HRTHISWEEKN.dat");
  folder.Write("HRTHISWEEKN.dat", payouts.substr(0, payouts.size() - 5));
  const std::string races = folder.Read("RATHISWEEKNNEW.dat"), keys = folder.Read("RACETHISWEEKN.dat");
  fs::remove(folder / "RACETHISWEEKN.dat");
  ClickAndWatch(window, window->Command3);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_NE(boxes.shown[2].find("HRTHISWEEKN.dat"), std::string::npos) << boxes.shown[2];
  EXPECT_EQ(FirstLine(2), "前日固定を中止しました。ファイルは何も書き換えていません。入力ファイルを直してから④をもう一度押して下さい。");
  EXPECT_EQ(window->Text1->text(), QString::fromUtf8("前日固定を中止しました。ファイルは何も書き換えていません。"));
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), races);
  EXPECT_FALSE(folder.Exists("RACETHISWEEKN.dat"));

  // A horse's file cut short is left as it is and named; the other horses
  // and the races are fixed, and the status box does not show the end text.
  folder.Write("HRTHISWEEKN.dat", payouts);
  folder.Write("KETTONUMTHISWEEKN.dat", list);
  const std::string cut = folder.Read(horse_file).substr(0, folder.Read(horse_file).size() - 200);
  folder.Write(horse_file, cut);
  ClickAndWatch(window, window->Command3);
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_NE(boxes.shown[3].find(horse_file), std::string::npos) << boxes.shown[3];
  EXPECT_EQ(FirstLine(3), "前日固定は1頭について行えませんでした（前回のまま）。ほかの馬とレースは前日固定しました。");
  EXPECT_EQ(window->Text1->text(), QString::fromUtf8("前日固定は一部を行えませんでした。"));
  EXPECT_EQ(folder.Read(horse_file), cut);
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), keys);
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// With every horse's file damaged both steps have a line per horse to tell:
// the message box shows the first 20 of them and counts the rest, its details
// name every horse.
TEST_F(ExtendedStepsWindowTest, ALongListIsCutInTheMessageAndWholeInItsDetails) {
  testing::PrepareDemoWeek(folder, "entries");
  const std::vector<std::string> ids = IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat");
  ASSERT_GT(ids.size(), 20u);
  for (const std::string& id : ids) {
    const std::string name = "UMAGOTOTHISWEEKN/" + id + ".dat";
    const std::string bytes = folder.Read(name);
    folder.Write(name, bytes + "SE");  // a cut record after the whole ones
  }
  QPointer<KOVALTAEXPDTHISWEEKN> window = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_TRUE(window);
  boxes.shown.clear();
  boxes.details.clear();
  const std::string n = std::to_string(ids.size());
  const std::map<QPushButton*, std::string> opens_on = {
      {window->Command3, "前日固定は" + n + "頭について行えませんでした（前回のまま）。レースは前日固定しました。"},
      {window->Command1, "計算結果を反映しましたが、" + n + "頭の拡大構造体ファイルは作れませんでした（前回のまま）。"}};
  for (QPushButton* button : {window->Command3, window->Command1}) {
    button->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(FirstLine(0), opens_on.at(button));
    const std::string& shown = boxes.shown[0];
    const std::string& details = boxes.details[0];
    std::size_t named = 0;
    for (const std::string& id : ids) {
      named += shown.find(id) != std::string::npos;
      EXPECT_NE(details.find(id), std::string::npos) << id;
    }
    EXPECT_EQ(named, 20u) << shown;
    EXPECT_NE(shown.find("ほか " + std::to_string(ids.size() - 20) + "件"), std::string::npos) << shown;
    boxes.shown.clear();
    boxes.details.clear();
  }
  EXPECT_EQ(window->Text1->text(), QString::fromUtf8("前日固定は一部を行えませんでした。"));
  EXPECT_EQ(window->Text3->text(), QString::fromUtf8("計算で%1件の処理に失敗しました").arg(ids.size()));
  window->close();
}

// A disk that takes no file: ④ and ⑤ keep every previous file, their boxes
// open on that, and neither leaves a bar full beside its text.
TEST_F(ExtendedStepsWindowTest, AStepThatKeepsNothingSaysSoFirstAndLeavesNoBarFull) {
  testing::PrepareDemoWeek(folder, "entries");
  QPointer<KOVALTAEXPDTHISWEEKN> window = ShowFreshWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_TRUE(window);
  window->Command3->click();
  window->Command1->click();  // a run that fills both bars
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0];
  ASSERT_EQ(window->ProgressBar1->value(), 100);
  ASSERT_EQ(window->ProgressBar3->value(), 100);
  const std::string races = folder.Read("RATHISWEEKNNEW.dat");
  const auto extended = ExtendedFiles();

  SetFileFaultHook([](FileOp op, const fs::path&) { return op == FileOp::kRename ? ENOSPC : 0; });
  window->Command3->click();
  window->Command1->click();
  SetFileFaultHook({});
  ASSERT_EQ(boxes.shown.size(), 2u);
  // Every file of ④ is put in place together: none could be.
  EXPECT_EQ(FirstLine(0), "前日固定の結果を書き込めませんでした。今回の前日固定はどれも反映せず、前回のファイルをそのまま残しました。")
      << boxes.shown[0];
  EXPECT_EQ(window->Text1->text(), QString::fromUtf8("前日固定の結果を書き込めませんでした。"));
  EXPECT_NE(window->ProgressBar1->value(), 100);
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), races);
  EXPECT_EQ(FirstLine(1), "計算結果を書き込めませんでした。今回の計算結果はどれも反映せず、前回のファイルをそのまま残しました。");
  EXPECT_EQ(window->Text3->text(), QString::fromUtf8("計算結果を書き込めませんでした。"));
  EXPECT_NE(window->ProgressBar3->value(), 100);
  EXPECT_NE(window->ProgressBar4->value(), 100);
  EXPECT_EQ(ExtendedFiles(), extended);
  window->close();
}

}  // namespace
}  // namespace kov
