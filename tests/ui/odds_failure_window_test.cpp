// The odds processing in a folder where no table can be written: one message
// that fits the screen, with the whole list in its details, and a failure
// text in Text2 instead of the end text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/odds_tables.h"
#include "acquisition/structure_pass.h"
#include "acquisition/ui/kovfothisweekn.h"
#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "presentation/ui/qt_user_notice.h"
#include "presentation/user_notice.h"
#include "dialog_driver.h"
#include "scripted_data_service.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

// The real message boxes, counted.
class CountedMessageBoxes : public QtMessageBoxes {
 public:
  int shown = 0;

 protected:
  void ShowBox(const std::string& text, const std::string& details, MessageKind kind) override {
    ++shown;
    QtMessageBoxes::ShowBox(text, details, kind);
  }
};

// 108 races: a week of nine meetings' days of twelve races each.
std::vector<testing::RaceAt> WeekRaces() {
  std::vector<testing::RaceAt> races;
  for (int day = 0; day < 9; ++day)
    for (int race = 1; race <= 12; ++race) {
      auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
      races.push_back({"0725", two(day + 1), two(race)});
    }
  return races;
}

template <class Form>
std::vector<std::string> LinesOf(const char* kind, const std::vector<testing::RaceAt>& races) {
  std::vector<std::string> lines;
  for (const testing::RaceAt& race : races) lines.push_back(ComposeDelivered(*testing::NewOddsForm<Form>(kind, race)));
  return lines;
}

TEST(OddsFailureWindow, ATableFolderThatCannotBeWrittenGivesOneMessageThatFitsAndAFailureText) {
  testing::TempAppFolder folder;
  const std::vector<testing::RaceAt> races = WeekRaces();
  testing::WriteLineFile(folder, "O6THISWEEKN.dat", LinesOf<O6Fields>("O6", races));
  testing::WriteLineFile(folder, "O5THISWEEKN.dat", LinesOf<O5Fields>("O5", races));
  testing::WriteLineFile(folder, "O4THISWEEKN.dat", LinesOf<O4Fields>("O4", races));
  testing::WriteLineFile(folder, "O2THISWEEKN.dat", LinesOf<O2Fields>("O2", races));
  folder.Write("OPTION1N/KYOSOBA.dat", "model");
  // The tests run as root in CI, and root writes into folders whatever their
  // permissions say. A regular file where the table folder should be refuses
  // every table to root too, as an unwritable folder does to the operator.
  folder.Write("KAIME", "not a folder");

  RecordingMessageBoxes start_up_boxes;  // start-up tells of the folder it could not make
  InstallMessageBoxes(&start_up_boxes);
  RecordingLauncher launcher;
  InstallLauncher(&launcher);
  KOVF1THISWEEKN main_window;
  main_window.Form_Load();
  main_window.show();
  CountedMessageBoxes boxes;
  InstallMessageBoxes(&boxes);

  int box_height = -1;
  std::string box_text, box_details;
  testing::WhenShown watch(QStringLiteral("KovaltaMessage"), [&](QWidget* widget) {
    auto* box = static_cast<QMessageBox*>(widget);
    box_height = box->frameGeometry().height();
    box_text = box->text().toStdString();
    box_details = box->detailedText().toStdString();
    box->accept();
  });
  main_window.findChild<QPushButton*>(QStringLiteral("Command7"))->click();
  QApplication::closeAllWindows();
  InstallMessageBoxes(nullptr);
  InstallLauncher(nullptr);

  EXPECT_EQ(boxes.shown, 1);
  ASSERT_TRUE(watch.ran());
  EXPECT_GT(box_height, 0);
  EXPECT_LE(box_height, 1000);
  EXPECT_TRUE(box_text.starts_with("オッズ表は一つも作成できませんでした（前の内容のまま）。\n")) << box_text;
  EXPECT_NE(box_text.find("KAIME/202007250101SANRENTANODDS.dat を作成できませんでした"), std::string::npos) << box_text;
  EXPECT_NE(box_text.find("途中にフォルダでないファイルがあります"), std::string::npos) << box_text;
  // Every table in the details, each named once.
  for (const testing::RaceAt& race : {races.front(), races.back()}) {
    const std::string table = "KAIME/2020" + race.month_day + race.jyo + race.race_num + "UMARENODDS.dat";
    const std::size_t at = box_details.find(table);
    EXPECT_NE(at, std::string::npos) << table;
    EXPECT_EQ(box_details.find(table, at + 1), std::string::npos) << table;
  }
  // The failure text names the first table that could not be made.
  const std::string status = main_window.StatusText(2);
  EXPECT_EQ(status.rfind("オッズ処理で432件の処理に失敗しました: KAIME/", 0), 0u) << status;
  EXPECT_NE(status.find("ODDS.dat を作成できませんでした"), std::string::npos) << status;
}

// Every status text can be read whole: the odds window's box is as wide as its
// longest text; a main-window box shows a longer text from its beginning and
// whole in its tooltip, and the window keeps to a 1280-pixel screen.
TEST(StatusTextsShowWhole, InTheMainWindowAndTheOddsWindow) {
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  KOVF1THISWEEKN main_window;
  main_window.show();
  auto fits = [](QLineEdit* box, const std::string& text) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const int needed = QFontMetrics(box->font()).horizontalAdvance(QString::fromStdString(text));
    EXPECT_LE(needed, box->contentsRect().width() - 4) << text;
  };
  const std::pair<int, std::string> texts[] = {
      {2, kOddsNothingToReadText}, {2, "今週のオッズ処理終了（注意 432件）"},
      {2, "オッズ処理で1件の処理に失敗しました: O6THISWEEKN.dat を読めませんでした（名前付きパイプ（FIFO）です）"},
      {4, kStructurePassFailedText}, {4, kStructurePassInputProblemText},
      {2, "今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。"},
      {5, "予想･結果を開始しました。しばらくお待ちください。。数分かかります。"}};
  for (const auto& [box, text] : texts) {
    main_window.SetStatusText(box, text);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QLineEdit* edit = main_window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(box));
    EXPECT_EQ(edit->text().toStdString(), text);
    EXPECT_EQ(edit->toolTip().toStdString(), text);
    EXPECT_EQ(edit->cursorPosition(), 0) << text;
    EXPECT_LE(main_window.frameGeometry().width(), 1280) << text;
  }
  KOVFOTHISWEEKN odds_window(std::make_unique<ScriptedDataService>());
  odds_window.show();
  fits(odds_window.findChild<QLineEdit*>(QStringLiteral("Text1")), "オッズ取得中断。前回のオッズファイルはそのままです。");
  fits(odds_window.findChild<QLineEdit*>(QStringLiteral("Text1")), "3連単オッズ取得中断。前回のオッズファイルはそのままです。");
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
