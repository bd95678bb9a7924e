// One step at a time across every window: while ⑤ runs in the
// extended-structure window, every button of every open window is clicked
// (the main window's, the odds fetch window's, the real-time menu's, the
// extended window's own) and a race is picked in the prediction window; none
// of them starts a step: a button is disabled, or it is refused with one short
// message, and no window opens or closes and no status text changes. ⑤ then
// ends as it does alone, and every button is as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "acquisition/replay_data_service.h"
#include "app/ui/main_window.h"
#include "demo_week_steps.h"
#include "extended/ui/kovaltaexpdthisweekn.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "presentation/main_step.h"
#include "presentation/ui/program_end.h"
#include "presentation/user_notice.h"
#include "test_folder.h"

namespace kov {
namespace {

template <class W>
W* OpenWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) return window;
  return nullptr;
}

std::set<QWidget*> VisibleWindows() {
  std::set<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows.insert(w);
  return windows;
}

// Every status text of the open windows, by window and box.
std::map<std::string, std::string> StatusTexts() {
  std::map<std::string, std::string> texts;
  for (QWidget* w : VisibleWindows())
    for (QLineEdit* box : w->findChildren<QLineEdit*>())
      texts[w->objectName().toStdString() + "." + box->objectName().toStdString()] = box->text().toStdString();
  return texts;
}

std::map<QPushButton*, bool> ButtonStates() {
  std::map<QPushButton*, bool> states;
  for (QWidget* w : VisibleWindows())
    for (QPushButton* button : w->findChildren<QPushButton*>()) states[button] = button->isEnabled();
  return states;
}

TEST(OneStepAtATime, WhileStepFiveRunsNoButtonOfAnyWindowStartsAStep) {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  RecordingLauncher launcher;
  InstallLauncher(&launcher);
  int program_ends = 0;
  SetProgramEndHandler([&] { ++program_ends; });
  testing::TempAppFolder folder;
  testing::PrepareDemoWeek(folder, "results");

  ReplayDataService service;
  auto main_window = std::make_unique<KOVF1THISWEEKN>();
  main_window->JVLink1 = &service;
  main_window->Today = [] { return std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::December,
                                                               std::chrono::day{12}}; };
  main_window->Form_Load();
  main_window->show();
  auto click = [&](int n) { main_window->findChild<QPushButton*>(QStringLiteral("Command%1").arg(n))->click(); };
  // The windows whose buttons start steps, opened before ⑤: odds fetch, real-time menu, ⑥, ③.
  click(3);
  click(12);
  click(8);
  QPointer<YOSOKEKKATHISWEEKN> prediction = OpenWindow<YOSOKEKKATHISWEEKN>();
  ASSERT_TRUE(prediction);
  QListWidget* races = prediction->findChild<QListWidget*>(QStringLiteral("List1"));
  ASSERT_TRUE(races);
  ASSERT_GE(races->count(), 2);
  click(6);
  QPointer<KOVALTAEXPDTHISWEEKN> extended = OpenWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_TRUE(extended);
  ASSERT_TRUE(extended->ModelStatus().complete());
  QApplication::processEvents();
  boxes.shown.clear();
  const std::map<QPushButton*, bool> buttons_before = ButtonStates();
  auto race_keys = [&] { return folder.Exists("RACETHISWEEKN.dat") ? folder.Read("RACETHISWEEKN.dat") : "(none)"; };
  const std::string race_keys_before = race_keys();

  bool seen_while_running = false;
  std::size_t enabled_clicked = 0;
  std::vector<std::string> disabled_in_main;
  QTimer::singleShot(0, extended, [&] {
    seen_while_running = MainStep::Running();
    const std::set<QWidget*> windows = VisibleWindows();
    const std::map<std::string, std::string> texts = StatusTexts();
    for (QWidget* w : windows)
      for (QPushButton* button : w->findChildren<QPushButton*>()) {
        if (w == main_window.get() && !button->isEnabled()) disabled_in_main.push_back(button->objectName().toStdString());
        if (button->isEnabled()) ++enabled_clicked;
        button->click();
      }
    races->setCurrentRow(1);  // a race picked writes the race keys the steps read
    EXPECT_EQ(VisibleWindows(), windows) << "a click opened or closed a window";
    EXPECT_EQ(StatusTexts(), texts);
  });
  extended->Command1->click();

  EXPECT_TRUE(seen_while_running);
  // Every main window button is disabled while ⑤ runs; the others refuse, each with one message.
  EXPECT_EQ(disabled_in_main.size(), 16u);
  EXPECT_GT(enabled_clicked, 0u);
  EXPECT_EQ(boxes.shown, std::vector<std::string>(enabled_clicked + 1, std::string(kStepRunningRefusal)));
  EXPECT_EQ(race_keys(), race_keys_before);
  EXPECT_EQ(extended->Text3->text().toStdString().substr(0, std::string("計算終了").size()), "計算終了");
  EXPECT_EQ(ButtonStates(), buttons_before);
  EXPECT_FALSE(MainStep::Running());
  EXPECT_EQ(program_ends, 0);
  EXPECT_TRUE(launcher.urls.empty());

  // Once ⑤ has ended, a step starts again.
  boxes.shown.clear();
  races->setCurrentRow(0);
  EXPECT_TRUE(boxes.shown.empty() || boxes.shown[0] != kStepRunningRefusal);

  main_window.reset();
  SetProgramEndHandler({});
  InstallLauncher(nullptr);
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
