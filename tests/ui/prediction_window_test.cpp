// The prediction window opened from the main window's prediction button on a
// demo week: its race list, the main window's Text5, and the summary of what a
// run had to skip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "app/ui/window_parts.h"
#include "common/files/app_folder.h"
#include "presentation/ui/program_end.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "presentation/user_notice.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_writer_table.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "prediction_week.h"
#include "test_folder.h"

namespace kov {
namespace {

class PredictionWindowTest : public ::testing::Test {
 protected:
  PredictionWindowTest() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
    SetProgramEndHandler([] {});
    window.Today = [] { return std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::November, std::chrono::day{1}}; };
    window.Form_Load();
    window.show();
    boxes.shown.clear();
  }
  ~PredictionWindowTest() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<YOSOKEKKATHISWEEKN*>(w)) w->close();
    QApplication::processEvents();
    SetProgramEndHandler({});
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  std::string Box(int n) {
    return window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text().toStdString();
  }
  // Clicks ⑥ and returns the prediction window it opened; `seen` collects Text5
  // each time the run lets events through.
  YOSOKEKKATHISWEEKN* Predict(std::vector<std::string>& seen) {
    watching = true;
    watch = [this, &seen] {
      if (!watching) return;
      seen.push_back(Box(5));
      QMetaObject::invokeMethod(qApp, watch, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(qApp, watch, Qt::QueuedConnection);
    // Each click opens a new window and leaves the earlier ones open: the one
    // wanted is the one that was not there before the click.
    std::vector<QPointer<QWidget>> before;
    for (QWidget* w : QApplication::topLevelWidgets()) before.emplace_back(w);
    window.findChild<QPushButton*>(QStringLiteral("Command8"))->click();
    watching = false;
    QApplication::processEvents();
    YOSOKEKKATHISWEEKN* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<YOSOKEKKATHISWEEKN*>(w); p && p->isVisible() && std::find(before.begin(), before.end(), w) == before.end()) {
        EXPECT_EQ(opened, nullptr) << "one click, one prediction window";
        opened = p;
      }
    return opened;
  }

  // With KOVALTA_SCREENSHOT_DIR set, `window` is saved there as <name>.png.
  static void Screenshot(QWidget* window, const char* name) {
    const char* dir = std::getenv("KOVALTA_SCREENSHOT_DIR");
    if (!dir) return;
    QApplication::processEvents();
    window->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
  }

  std::function<void()> watch;
  bool watching = false;
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  KOVF1THISWEEKN window;
};

TEST_F(PredictionWindowTest, PredictionButtonListsTheWeekAndTellsTheRaceBeingPredicted) {
  testing::PrepareDemoWeek(folder, "results");
  testing::WriteExtendedFiles(folder);
  std::vector<std::string> seen;
  YOSOKEKKATHISWEEKN* prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0]);
  EXPECT_EQ(Box(5), "予想･結果終了");

  QListWidget* list = prediction->findChild<QListWidget*>(QStringLiteral("List1"));
  ASSERT_NE(list, nullptr);
  const PredictionState& state = prediction->State();
  ASSERT_EQ(list->count(), state.RaceCount);
  ASSERT_GT(list->count(), 40);
  for (int r = 1; r <= state.RaceCount; ++r) {
    const std::string item = list->item(r - 1)->text().toStdString();
    EXPECT_EQ(item.substr(item.size() - 22), std::string(10, ' ') + state.RaceKeys[r]) << item;
    EXPECT_EQ(item.substr(0, 7), state.RaceKeys[r].substr(0, 4) + "年");
  }
  // Text5: the start text, then the races as they are predicted.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], "予想･結果を開始しました。しばらくお待ちください。。数分かかります。");
  int races_seen = 0;
  const std::string predicting = "R予想中";
  for (const std::string& text : seen)
    if (text.size() > predicting.size() && text.substr(text.size() - predicting.size()) == predicting) ++races_seen;
  EXPECT_GT(races_seen, 0);
  // The buttons are back once the step is over.
  EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command8"))->isEnabled());
}

TEST_F(PredictionWindowTest, ABrokenExtendedFileShowsTheFailureSummary) {
  testing::PrepareDemoWeek(folder, "entries");
  testing::WriteExtendedFiles(folder);
  // One runner's extended file cannot be read.
  const auto broken = *std::filesystem::directory_iterator(folder / "UMAGOTOEXTHISWEEKN");
  std::filesystem::remove(broken.path());
  std::filesystem::create_directory(broken.path());
  std::vector<std::string> seen;
  YOSOKEKKATHISWEEKN* prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  // The file, and its race that is not predicted.
  ASSERT_EQ(prediction->Failures().size(), 2u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("拡大構造体"), std::string::npos) << boxes.shown[0];
  ASSERT_TRUE(prediction->Failures()[0].race.has_value());
  EXPECT_NE(boxes.shown[0].find(RaceNameWithId(*prediction->Failures()[0].race)), std::string::npos) << boxes.shown[0];
  EXPECT_NE(boxes.shown[0].find("このレースは予想せず"), std::string::npos) << boxes.shown[0];
  EXPECT_EQ(Box(5), "予想･結果で2件の処理に失敗しました");
  // The other races are all there.
  EXPECT_EQ(prediction->findChild<QListWidget*>(QStringLiteral("List1"))->count(), prediction->State().RaceCount);
}

// A horse whose extended file ends before this week's race (⑤ ran before its
// entry came) is predicted by ⑥ from its earlier runs: a notice, listed in the
// window, with the end text and its count in Text5 and no message. A damaged
// input of ⑥ is still a failure with its failure text.
TEST_F(PredictionWindowTest, NoticesEndOnTheEndTextAndADamagedInputStillFails) {
  testing::PrepareDemoWeek(folder, "entries");
  WindowModelSets sets;
  ASSERT_TRUE(LoadWindowModelSets(sets).complete());
  const StepFiveReport five = RunStepFive(sets, {});
  ASSERT_TRUE(five.notes.Failures().empty()) << five.Message();
  std::string behind;  // the horse whose extended file lacks this week's record
  for (const auto& entry : std::filesystem::directory_iterator(folder / "UMAGOTOEXTHISWEEKN")) {
    const std::uintmax_t size = std::filesystem::file_size(entry.path());
    if (size < 2 * 2607) continue;
    std::filesystem::resize_file(entry.path(), size - 2607);
    behind = entry.path().filename().string().substr(0, 10);
    break;
  }
  ASSERT_FALSE(behind.empty());

  std::vector<std::string> seen;
  YOSOKEKKATHISWEEKN* prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0];
  EXPECT_TRUE(prediction->Failures().empty()) << prediction->Failures()[0].text;
  const std::size_t notices = prediction->Notices().size();
  ASSERT_GE(notices, 1u);
  EXPECT_EQ(Box(5), "予想･結果終了（注意 " + std::to_string(notices) + "件）");
  EXPECT_EQ(Box(5).find("失敗"), std::string::npos);
  EXPECT_FALSE(prediction->Text2->isHidden());
  EXPECT_NE(prediction->Text2->toPlainText().toStdString().find("拡大構造体"), std::string::npos);
  EXPECT_NE(prediction->Text2->toPlainText().toStdString().find("最後の拡大構造体が今週のこのレースではない"),
            std::string::npos);
  prediction->close();
  QApplication::processEvents();

  // Another runner's extended file can no longer be read.
  std::filesystem::path damaged;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "UMAGOTOEXTHISWEEKN"))
    if (entry.path().filename().string().rfind(behind, 0) != 0) damaged = entry.path();
  ASSERT_FALSE(damaged.empty());
  std::filesystem::remove(damaged);
  std::filesystem::create_directory(damaged);
  prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  // The file, and its race that is not predicted.
  ASSERT_EQ(prediction->Failures().size(), 2u);
  EXPECT_EQ(prediction->Notices().size(), notices);
  EXPECT_EQ(Box(5), "予想･結果で2件の処理に失敗しました");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find(damaged.filename().string().substr(0, 10)), std::string::npos) << boxes.shown[0];
}

// Before ② there is nothing to predict: that is told, never passed off as an end.
TEST_F(PredictionWindowTest, EmptyFolderGivesAnEmptyListAndSaysWhatIsMissing) {
  std::vector<std::string> seen;
  YOSOKEKKATHISWEEKN* prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  EXPECT_EQ(prediction->findChild<QListWidget*>(QStringLiteral("List1"))->count(), 0);
  EXPECT_EQ(Box(5), kPredictionStoppedText);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].substr(0, boxes.shown[0].find('\n')),
            "予想･結果を中止しました。今回の予想･結果はどれも反映せず、前回のファイルをそのまま残しました。");
  EXPECT_NE(boxes.shown[0].find("RATHISWEEKNNEW.dat がありません"), std::string::npos) << boxes.shown[0];
  EXPECT_NE(boxes.shown[0].find("CodeTable.csv"), std::string::npos) << boxes.shown[0];
}

// The lines of `text` from the one that starts with `heading` to the first
// empty line or the end, heading left out.
std::vector<std::string> LinesUnder(const std::string& text, const std::string& heading) {
  std::vector<std::string> lines;
  std::size_t at = text.find("\n" + heading);
  if (at == std::string::npos) return lines;
  at = text.find('\n', at + 1);
  while (at != std::string::npos && at + 1 < text.size()) {
    const std::size_t end = text.find('\n', at + 1);
    lines.push_back(text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
    at = end;
  }
  return lines;
}

bool HasLatinLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A writer that fails for the 6th race of every course-day, with the program's
// other writers as they are: every file of the run is kept, and the report
// says so in its first line, names the races that lack some files as the
// operator knows them and the writer by what it writes, in Japanese; the race
// list marks those races and no other.
TEST_F(PredictionWindowTest, AFailingWriterIsReportedInJapaneseAndItsRacesAreMarked) {
  testing::PrepareDemoWeek(folder, "entries");
  testing::WriteExtendedFiles(folder);
  RaceWriterTable writers = StandardRaceWriters();
  writers[kWriteShutsubahyo] = [standard = writers[kWriteShutsubahyo]](const RaceInHand& race, PredictionState& s) {
    if (race.key.substr(10, 2) == "06") throw std::runtime_error("出馬表の書き込みに失敗");
    standard(race, s);
  };
  InstallPredictionWindowParts({writers, {}});
  struct Restore {
    ~Restore() { InstallWindowParts(); }
  } restore;

  std::vector<std::string> seen;
  YOSOKEKKATHISWEEKN* prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  const PredictionState& state = prediction->State();
  std::vector<std::string> sixth;  // race ids of the races numbered 6
  for (int r = 1; r <= state.RaceCount; ++r)
    if (state.RaceKeys[r].substr(10, 2) == "06") sixth.push_back(state.RaceKeys[r]);
  ASSERT_GE(sixth.size(), 2u);

  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string& message = boxes.shown[0];
  const std::string first_line = message.substr(0, message.find('\n'));
  EXPECT_EQ(first_line, "今回の予想･結果はすべてのファイルに反映しました。ファイルの一部を書けなかったレースが" +
                            std::to_string(sixth.size()) + "件あります（「欠」の印）。");
  EXPECT_EQ(message.find("どれも反映せず"), std::string::npos) << message;
  EXPECT_EQ(message.find("予想しなかったレース"), std::string::npos) << message;
  // No step by a code name: the writer is named by its file, each part in Japanese.
  EXPECT_EQ(message.find("Write"), std::string::npos) << message;
  const std::vector<std::string> counts = LinesUnder(message, "処理ごとの件数:");
  EXPECT_EQ(counts, (std::vector<std::string>{"  出馬表: " + std::to_string(sixth.size()) + "件"})) << message;
  for (const StepNote& f : prediction->Failures()) {
    EXPECT_FALSE(HasLatinLetter(f.part)) << f.part;
    // Each race is named by its date, course and number, with its id.
    ASSERT_TRUE(f.race.has_value()) << f.text;
    EXPECT_EQ(f.race->id.RaceNum(), "06");
    EXPECT_NE(message.find(RaceNameWithId(*f.race) + " 出馬表: 出馬表の書き込みに失敗"), std::string::npos) << message;
  }
  EXPECT_NE(message.find("11月2日 東京 6R (2024110205"), std::string::npos) << message;
  EXPECT_EQ(message.find("レース1 ("), std::string::npos) << message;

  QListWidget* list = prediction->findChild<QListWidget*>(QStringLiteral("List1"));
  ASSERT_EQ(list->count(), state.RaceCount);
  for (int r = 1; r <= state.RaceCount; ++r) {
    const QString item = list->item(r - 1)->text();
    const bool lacking = state.RaceKeys[r].substr(10, 2) == "06";
    EXPECT_EQ(item.left(2), lacking ? QString::fromUtf8("欠 ") : QString::fromUtf8("　 ")) << item.toStdString();
    EXPECT_EQ(list->item(r - 1)->toolTip().isEmpty(), !lacking) << item.toStdString();
  }
  // A marked race is still shown when selected.
  list->setCurrentRow(5);
  EXPECT_FALSE(prediction->Text1->toPlainText().isEmpty());
  Screenshot(prediction, "prediction_window_races_lacking_files");
}

// A file of the run that cannot be written (the race-card folder is a file):
// nothing of the run is kept, and the report says so first and only that; every
// race of the list is marked as not predicted, and the previous files stay.
TEST_F(PredictionWindowTest, AFileThatCannotBeWrittenKeepsNothingAndSaysSoFirst) {
  testing::PrepareDemoWeek(folder, "entries");
  testing::WriteExtendedFiles(folder);
  std::vector<std::string> seen;
  YOSOKEKKATHISWEEKN* prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0];
  const std::string race_file = "RACE/" + prediction->State().RaceKeys[1] + ".dat";
  const std::string before = folder.Read(race_file);
  ASSERT_FALSE(before.empty());
  std::filesystem::remove_all(folder / "SHUTSUBAHYO");
  folder.Write("SHUTSUBAHYO", "a file where the folder was");
  folder.Write(race_file, "the previous run's");

  prediction = Predict(seen);
  ASSERT_NE(prediction, nullptr);
  EXPECT_EQ(Box(5), kPredictionNotKeptText);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string& message = boxes.shown[0];
  EXPECT_EQ(message.substr(0, message.find('\n')),
            "書き込めないファイルがあったため、今回の予想･結果はどれも反映せず、前回のファイルをそのまま残しました。"
            "一覧のレースはどれも今回は予想していません（「未」の印）。");
  for (const char* contradiction : {"すべてのファイルに反映", "飛ばして続行", "Write"})
    EXPECT_EQ(message.find(contradiction), std::string::npos) << contradiction << "\n" << message;
  for (const std::string& line : LinesUnder(message, "処理ごとの件数:")) EXPECT_FALSE(HasLatinLetter(line)) << line;
  EXPECT_EQ(folder.Read(race_file), "the previous run's");
  QListWidget* list = prediction->findChild<QListWidget*>(QStringLiteral("List1"));
  ASSERT_EQ(list->count(), prediction->State().RaceCount);
  for (int r = 0; r < list->count(); ++r)
    EXPECT_TRUE(list->item(r)->text().startsWith(QString::fromUtf8("未 "))) << list->item(r)->text().toStdString();
  Screenshot(prediction, "prediction_window_nothing_kept");
}

}  // namespace
}  // namespace kov
