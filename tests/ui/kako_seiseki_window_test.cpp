// The past-record window as the operator opens it from the main window's
// 過去予想成績: the day list, the external index it rebuilds, the status box
// texts around it, and a second press while it is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "common/text/cp932.h"
#include "common/files/file_time.h"
#include "common/text/numbers.h"
#include "presentation/ui/tab_rows.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "demo_week_steps.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"
#include "viewers/token_reader.h"
#include "viewers/ui/kako_seiseki_window.h"
#include "viewers/ui/tekichu_list_window.h"
#include "presentation/ui/flex_grid.h"

namespace kov {
namespace {

using namespace std::chrono;
using testing::TempAppFolder;

class KakoSeisekiWindowTest : public ::testing::Test {
 protected:
  KakoSeisekiWindowTest() {
    InstallMessageBoxes(&boxes);
    KakoSeiseki::Today = [] { return year_month_day{year{2026}, December, day{12}}; };
    TekichuList::Today = KakoSeiseki::Today;
  }
  ~KakoSeisekiWindowTest() override {
    if (KakoSeiseki* open = SharedWindow<KakoSeiseki>()) open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (TekichuList* open = SharedWindow<TekichuList>()) open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KakoSeiseki::Today = &LocalToday;
    TekichuList::Today = &LocalToday;
    InstallMessageBoxes(nullptr);
  }

  void WriteDay(const std::string& key, const std::string& course, const std::string& race_lines) {
    const std::string header = "\"" + key.substr(0, 4) + "年\",\"" + key.substr(4, 2) + "月\",\"" + key.substr(6, 2) +
                               "日\",\"5回\",\"" + course + "\",\"8日目\"\r\n";
    folder.Write("TEKICHU/" + key + "tekichu.txt", EncodeCp932(header + "\"R番号\",\"馬連\"\r\n"));
    folder.Write("TEKICHU/" + key + "lupRCM.txt", EncodeCp932(race_lines));
  }

  // Clicks row `row` of the viewer's day list as the operator does.
  static void ClickDay(KakoSeiseki* viewer, int row) {
    QWidget* viewport = viewer->List1->viewport();
    viewer->List1->scrollToItem(viewer->List1->item(row));
    const QPointF at = viewer->List1->visualItemRect(viewer->List1->item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
  }

  void Press11() { window.findChild<QPushButton*>(QStringLiteral("Command11"))->click(); }
  std::string Text6() { return window.findChild<QLineEdit*>(QStringLiteral("Text6"))->text().toStdString(); }

  RecordingMessageBoxes boxes;
  TempAppFolder folder;
  KOVF1THISWEEKN window;
};

const char* const kRace =
    "\"RC\",\"11\",\"1535\",\"11\",\"\",\"有馬記念\",\"サラ系３歳以上オープン\",\"G1\",\"芝\",\"2500\",\"60\",\"晴良\"\r\n"
    "\"RR\",\"n\"\r\n"
    "\"HS\",\"1\",\"1\",\" 1\",\" 1\",\" 1\",\" 2\",\"牡\",\" 4\",\"ホース\",\"57.0\",\"騎手\",\"調教\",\"2.30.00\","
    "\"2.31.0 \",\"35.00\",\"35.5 \"\r\n"
    "\"Q1\",\" 1\"\r\n";

TEST_F(KakoSeisekiWindowTest, Command11ListsThePastDaysAndRebuildsTheExternalIndex) {
  WriteDay("20241222060508", "中山", kRace);
  WriteDay("20241221060507", "中山", kRace);
  folder.Write("SOKUDO/RACEID.txt", "2024110205040101\r\n");

  Press11();

  KakoSeiseki* viewer = SharedWindow<KakoSeiseki>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle().toStdString(), "過去の予想成績 Ver.2020.7.21");
  ASSERT_EQ(viewer->List1->count(), 2);
  EXPECT_EQ(viewer->List1->item(0)->text().toStdString(),
            "2024年12月22日5回中山8日目" + std::string(18, ' ') + "20241222060508");
  EXPECT_TRUE(viewer->List1->item(1)->text().startsWith(QString::fromUtf8("2024年12月21日5回中山8日目")));
  EXPECT_EQ(Text6(), "過去の予想成績終了");
  EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command11"))->isEnabled());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(folder.Read("TEKICHU/RACEIDYMDLKN.txt"), "20241222060508\r\n20241221060507\r\n");
  EXPECT_EQ(folder.Read("SOKUDO/RACEID.txt"), "2024110205040101\r\n2024122206050811\r\n2024122106050711\r\n");
  // 2500 m in 150 s: 60,000 m/h.
  EXPECT_EQ(folder.Read("SOKUDO/HR20241222.csv"), "2024122206050811,60000,01\r\n");

  // The page captions, and the twelve race tabs.
  std::vector<std::string> pages;
  for (int i = 0; i < viewer->SSTab1->TabCount(); ++i) pages.push_back(viewer->SSTab1->TabCaption(i).toStdString());
  EXPECT_EQ(pages, (std::vector<std::string>{"的中状況", "的中率・回収率", "レース詳細", "単複的中状況"}));
  ASSERT_EQ(viewer->SSTab2->TabCount(), 12);
  EXPECT_EQ(viewer->SSTab2->TabCaption(11).toStdString(), "12　R");

  // A day added while the window is open shows only after it is closed and opened again.
  WriteDay("20241228060509", "中山", kRace);
  Press11();
  EXPECT_EQ(SharedWindow<KakoSeiseki>(), viewer);
  EXPECT_EQ(viewer->List1->count(), 2);
  EXPECT_EQ(Text6(), "過去の予想成績終了");
  viewer->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Press11();
  ASSERT_NE(SharedWindow<KakoSeiseki>(), nullptr);
  EXPECT_EQ(SharedWindow<KakoSeiseki>()->List1->count(), 3);
}

TEST_F(KakoSeisekiWindowTest, AnIndexFileThatCannotBeWrittenIsToldOnce) {
  WriteDay("20241222060508", "中山", kRace);
  std::filesystem::create_directories(folder / "SOKUDO/HR20241222.csv/blocked");
  Press11();
  ASSERT_NE(SharedWindow<KakoSeiseki>(), nullptr);
  EXPECT_EQ(SharedWindow<KakoSeiseki>()->List1->count(), 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("HR20241222.csv"), std::string::npos) << boxes.shown[0];
  // The end text only when every file was written.
  EXPECT_EQ(Text6(), "過去の予想成績で1件の処理に失敗しました");
}

TEST_F(KakoSeisekiWindowTest, ClickingADayFillsItsPagesAndASecondClickReadsAgain) {
  WriteDay("20241222060508", "中山", kRace);
  WriteDay("20241221060507", "中山", kRace);
  Press11();
  KakoSeiseki* viewer = SharedWindow<KakoSeiseki>();
  ASSERT_NE(viewer, nullptr);
  viewer->show();
  auto click = [&](int row) { ClickDay(viewer, row); };
  click(1);
  EXPECT_EQ(viewer->KakoSeiFG->TextMatrix(0, 2).toStdString(), "21日");
  EXPECT_EQ(viewer->Text2[0]->text().toStdString(), "2024年12月21日5回中山8日目  11R 有馬記念サラ系３歳以上オープンG1芝2500m  SD=60 晴良");
  EXPECT_EQ(viewer->RACEFG[0]->TextMatrix(1, 6).toStdString(), "ホース");
  EXPECT_EQ(viewer->RACEFG[0]->Cells().BackColour(1, 1), 14);
  EXPECT_EQ(viewer->Text1->toPlainText().size(), 338);
  click(0);
  EXPECT_EQ(viewer->KakoSeiFG->TextMatrix(0, 2).toStdString(), "22日");
  // The same item again: the files are read again.
  WriteDay("20241222060508", "東京", kRace);
  click(0);
  EXPECT_EQ(viewer->KakoSeiFG->TextMatrix(0, 4).toStdString(), "東京");
}

TEST_F(KakoSeisekiWindowTest, Command15ListsTheBigPayouts) {
  WriteDay("20241222060508", "中山",
           std::string(kRace) + "\"AT\",\"1\",\"7\",\"本線1点目 的中\",\" 1→ 2→ 3\",\"123450\"\r\n"
                                "\"AT\",\"2\",\"2\",\"本線1点目 的中\",\" 1- 2\",\"350\"\r\n");
  window.findChild<QPushButton*>(QStringLiteral("Command15"))->click();
  TekichuList* list = SharedWindow<TekichuList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle().toStdString(), "万馬券的中リスト　Ver.2020.7.21");
  EXPECT_EQ(Text6(), "過去の的中リスト終了");
  ASSERT_EQ(list->tekichuFG->Rows(), 2);
  EXPECT_EQ(list->tekichuFG->TextMatrix(1, 0).toStdString(), " 2024年 1");
  EXPECT_EQ(list->tekichuFG->TextMatrix(1, 9).toStdString(), "123450");
  EXPECT_EQ(list->tekichuFG->TextMatrix(1, 11).toStdString(), "  1→ 2→ 3");
  const std::string hits = folder.Read("TEKICHU/ATARILIST.txt");
  EXPECT_EQ(std::count(hits.begin(), hits.end(), '\n'), 2) << "every hit is in the file";

  // The room of a window wider than its columns goes to the columns.
  const auto columns = [&] {
    QApplication::processEvents();
    int width = 0;
    for (int c = 0; c < list->tekichuFG->Cols(); ++c) width += list->tekichuFG->ColWidthPixels(c);
    return width;
  };
  list->resize(list->sizeHint().width(), list->height());
  const int natural = columns();
  list->resize(list->sizeHint().width() + 300, list->height());
  EXPECT_EQ(columns(), natural + 300);
  for (int c = 0; c < list->tekichuFG->Cols(); ++c) EXPECT_TRUE(list->tekichuFG->ColumnWhollyInView(c)) << c;
}

TEST_F(KakoSeisekiWindowTest, TheDemoWeeksResultsThroughTheWindows) {
  // The demo week after the results phase through ① ② ⑤ ⑥.
  testing::PrepareDemoWeek(folder, "results");
  auto sets = std::make_unique<WindowModelSets>();
  ASSERT_TRUE(LoadWindowModelSets(*sets).complete());
  ASSERT_FALSE(RunStepFive(*sets, {}).stopped);
  {
    RecordingStatusBoard board;
    PredictionState state;
    PredictionRun run(state, board);
    InstallRaceStages(run, StandardRaceWriters());
    run.Run();
  }

  Press11();
  KakoSeiseki* viewer = SharedWindow<KakoSeiseki>();
  ASSERT_NE(viewer, nullptr);
  viewer->show();
  ASSERT_EQ(viewer->List1->count(), 4);  // two days of two courses
  int big_hits = 0;
  for (int row = 0; row < viewer->List1->count(); ++row) {
    const std::string key = viewer->List1->item(row)->text().right(14).toStdString();
    ClickDay(viewer, row);
    // The hit table's first line and the first race of the result file, as the run wrote them.
    TokenReader table = TokenReader::Open(folder / ("TEKICHU/" + key + "tekichu.txt"));
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(viewer->KakoSeiFG->TextMatrix(0, c).toStdString(), DecodeCp932(table.Next())) << key << c;
    TokenReader lup = TokenReader::Open(folder / ("TEKICHU/" + key + "lupRCM.txt"));
    while (!lup.AtEnd() && lup.Next() != "RC") {
    }
    lup.Skip(2);
    EXPECT_NE(viewer->Text2[0]->text().toStdString().find(DecodeCp932(lup.Next()) + "R "), std::string::npos) << key;
    EXPECT_FALSE(viewer->RACEFG[0]->TextMatrix(1, 6).isEmpty()) << key;
    for (TokenReader hits = TokenReader::Open(folder / ("TEKICHU/" + key + "lupRCM.txt")); !hits.AtEnd();)
      if (hits.Next() == "AT") {
        hits.Skip(4);
        if (Val(hits.Next()) > 10000) ++big_hits;
      }
  }

  window.findChild<QPushButton*>(QStringLiteral("Command15"))->click();
  ASSERT_NE(SharedWindow<TekichuList>(), nullptr);
  EXPECT_GT(big_hits, 0) << "the demo week has hits over 10,000 yen";
  EXPECT_EQ(SharedWindow<TekichuList>()->tekichuFG->Rows(), 1 + big_hits);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace kov
