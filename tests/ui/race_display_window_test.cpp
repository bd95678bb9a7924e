// The race display of the prediction window over a demo week after ⑥: every
// race selected in turn, the grids as the race alone gives them, Text1's
// colours, the payouts and hits of a real-time payout record, and the clicks on
// the race-detail grids. With KOVALTA_SCREENSHOT_DIR set, the window is saved
// there on each tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "acquisition/jv_parse.h"
#include "acquisition/odds_tables.h"
#include "common/files/app_folder.h"
#include "presentation/input_cells.h"
#include "common/files/jv_record_file.h"
#include "presentation/ui/flex_grid.h"
#include "presentation/ui/tab_rows.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "jv_record_builder.h"
#include "records/race_horse_record.h"
#include "prediction/race_display_detail.h"
#include "prediction/race_selection.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "viewers/ui/kakoso_window.h"
#include "prediction_week.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

class RaceDisplayWindowTest : public ::testing::Test {
 protected:
  RaceDisplayWindowTest() { InstallMessageBoxes(&boxes); }
  ~RaceDisplayWindowTest() override {
    if (window) window->close();
    delete window;
    InstallMessageBoxes(nullptr);
  }

  void Open(const std::string& phase) {
    testing::PrepareDemoWeek(folder, phase);
    testing::WriteExtendedFiles(folder);
    BuildOddsTables(OddsSource::kThisWeek);
    window = ShowFreshWindow<YOSOKEKKATHISWEEKN>();
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->List1->count(), 10);
    // The list taking the focus marks its first item but shows no race.
    window->activateWindow();
    window->List1->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(window->List1->selectedItems().isEmpty());
    EXPECT_TRUE(window->Text1->toPlainText().isEmpty());
    boxes.shown.clear();
  }

  // Every cell of a window grid equals the cell built for the race alone.
  static void ExpectShows(const FlexGrid* grid, const GridCells& want, const std::string& what) {
    const GridCells& shown = grid->Cells();
    ASSERT_EQ(shown.Rows(), want.Rows()) << what;
    ASSERT_EQ(shown.Cols(), want.Cols()) << what;
    for (int r = 0; r < want.Rows(); ++r)
      for (int c = 0; c < want.Cols(); ++c) {
        ASSERT_EQ(shown.Text(r, c), want.Text(r, c)) << what << " " << r << "," << c;
        ASSERT_EQ(shown.BackColour(r, c), want.BackColour(r, c)) << what << " " << r << "," << c;
      }
  }

  // Selects every race in turn and checks the window against the race built
  // alone, in a fresh state.
  void SelectEveryRace() {
    for (int row = 0; row < window->List1->count(); ++row) {
      window->List1->setCurrentRow(row);
      const std::string item = window->List1->item(row)->text().toStdString();
      const std::string key = item.substr(item.size() - 12);
      PredictionState fresh = window->State();
      RaceDisplay alone;
      SelectRace(alone, fresh, item, row + 1);
      ASSERT_EQ(window->Text1->toPlainText().toStdString(), alone.text1);
      ASSERT_EQ(window->Text1->toPlainText().toStdString().rfind(item, 0), 0u) << item;
      ExpectShows(window->HAITOGrid1, alone.haito, "HAITOGrid1 " + key);
      ExpectShows(window->UMARENGrid1, alone.bets.umaren, "UMARENGrid1 " + key);
      ExpectShows(window->UMATANGrid2, alone.bets.umatan, "UMATANGrid2 " + key);
      ExpectShows(window->SANRENGrid3, alone.bets.sanren, "SANRENGrid3 " + key);
      ExpectShows(window->SANTANGrid4, alone.bets.santan, "SANTANGrid4 " + key);
      ExpectShows(window->RACEDETAILGrid1, alone.details.grid1, "RACEDETAILGrid1 " + key);
      ExpectShows(window->RACEDETAILGrid2, alone.details.grid2, "RACEDETAILGrid2 " + key);
      // The race's own runners and points are what the grids show.
      JvRecordFile runners(RaceHorseFilePath(key), kRaceHorseLength, JvRecordFile::Access::kReadOnly);
      ASSERT_GT(runners.Count(), 0u) << key;
      for (int j = 1; j <= 18; ++j)
        ASSERT_EQ(window->RACEDETAILGrid1->TextMatrix(j, 0).isEmpty(), j > static_cast<int>(runners.Count())) << key << j;
      EXPECT_EQ(window->RACEDETAILGrid1->TextMatrix(0, 0).toStdString(), key);
      EXPECT_EQ(window->RACEDETAILGrid2->TextMatrix(0, 0).toStdString(), key);
      const auto points = ReadTextLines(folder / ("KAIME/" + key + "UMARENSORT.dat"));
      ASSERT_TRUE(points && !points->empty()) << key;
      const std::string first = InputCells((*points)[0])[2];
      EXPECT_EQ(window->UMARENGrid1->TextMatrix(1, 1).toStdString(), first.substr(0, 2) + "-" + first.substr(2, 2));
      EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0];
    }
  }

  QColor Text1Colour() const { return window->Text1->palette().color(QPalette::Base); }

  // A real mouse click on cell (row, col) of a grid's scrolling part.
  static void ClickCell(FlexGrid* grid, int row, int col) {
    grid->ScrollTo(row, col);
    QApplication::processEvents();
    QTableView* body = grid->findChildren<QTableView*>()[3];
    const QRect rect = body->visualRect(body->model()->index(row - 1, col - 1));
    ASSERT_TRUE(rect.isValid());
    const QPoint at = rect.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, body->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, body->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(body->viewport(), &press);
    QApplication::sendEvent(body->viewport(), &release);
  }

  void Screenshots(const std::string& phase) {
    const char* dir = std::getenv("KOVALTA_SCREENSHOT_DIR");
    if (!dir) return;
    for (int tab = 0; tab < window->SSTab1->TabCount(); ++tab) {
      window->SSTab1->SetCurrentTab(tab);
      QApplication::processEvents();
      window->grab().save(QString::fromStdString(std::string(dir) + "/prediction-" + phase + "-tab" +
                                                 std::to_string(tab + 1) + ".png"));
    }
    window->SSTab1->SetCurrentTab(0);
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  YOSOKEKKATHISWEEKN* window = nullptr;
};

TEST_F(RaceDisplayWindowTest, EntriesWeekEveryRaceThenARealTimePayoutAndTheDetailClicks) {
  ASSERT_NO_FATAL_FAILURE(Open("entries"));
  // The controls as designed.
  EXPECT_EQ(window->SSTab1->TabCount(), 3);
  EXPECT_EQ(window->SSTab1->TabCaption(0), QString::fromUtf8("馬連･馬単"));
  EXPECT_EQ(window->SSTab1->TabCaption(1), QString::fromUtf8("3連複"));
  EXPECT_EQ(window->SSTab1->TabCaption(2), QString::fromUtf8("3連単"));
  EXPECT_TRUE(window->Label3->text().startsWith(QString::fromUtf8("買い目及び順目は馬番A,B,C")));
  EXPECT_EQ(window->RACEDETAILGrid2->Cols(), 80);

  ASSERT_NO_FATAL_FAILURE(SelectEveryRace());
  EXPECT_EQ(Text1Colour(), QColor(QRgb(PaletteRgb(10))));
  std::string keys;
  for (int row = 0; row < window->List1->count(); ++row) {
    const std::string item = window->List1->item(row)->text().toStdString();
    keys += "\"" + item.substr(item.size() - 12) + "\"\r\n";
  }
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), keys);
  EXPECT_FALSE(folder.Exists("HRRIALTIME.dat"));

  // A real-time payout record of the first race: light yellow, payouts, hits.
  const std::string item = window->List1->item(0)->text().toStdString();
  const std::string key = item.substr(item.size() - 12);
  const std::string first = InputCells((*ReadTextLines(folder / ("KAIME/" + key + "UMARENSORT.dat")))[0])[2];
  HrFields hr = testing::NewForm<HrFields>(
      "HR", testing::MakeRaceId(key.substr(0, 4), key.substr(4, 4), key.substr(8, 2), "01", "01", key.substr(10, 2)), "2");
  hr.TorokuTosu = "16";
  hr.PayTansyo[0] = {first.substr(0, 2), "000000450", "02"};
  hr.PayUmaren[0] = {first, "000001230", "004"};
  folder.Write("HRRIALTIME.dat", PackHrRecord(hr));
  // Selected by the keys: down to the second race, up to the first again.
  window->List1->setCurrentRow(0);
  window->List1->setFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(window->List1, &down);
  ASSERT_EQ(window->List1->currentRow(), 1);
  const std::string second = window->List1->item(1)->text().toStdString();
  EXPECT_EQ(window->RACEDETAILGrid1->TextMatrix(0, 0).toStdString(), second.substr(second.size() - 12));
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(window->List1, &up);
  ASSERT_EQ(window->List1->currentRow(), 0);
  EXPECT_EQ(Text1Colour(), QColor(QRgb(PaletteRgb(14))));
  EXPECT_EQ(window->HAITOGrid1->TextMatrix(1, 1).toStdString(), first.substr(0, 2));
  EXPECT_EQ(window->HAITOGrid1->TextMatrix(4, 2).toStdString(), "1230");
  EXPECT_EQ(window->UMARENGrid1->Cells().BackColour(1, 1), 10);
  EXPECT_EQ(window->UMARENGrid1->Cells().BackColour(2, 1), 15);
  Screenshots("entries");

  // A horse-name cell hands over the horse's extended file; a time cell only its text.
  const auto ex_files = [&] {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder / "UMAGOTOEXTHISWEEKN")) ++n;
    return n;
  };
  const std::size_t files_before = ex_files();
  RaceHorseRecord horse(JvRecordFile(RaceHorseFilePath(key), kRaceHorseLength, JvRecordFile::Access::kReadOnly).Read(1));
  // Each click opens the past-runs viewer with its cell's text; the viewer is
  // closed after each, so that the next click opens it anew.
  const auto opened_with = [&](FlexGrid* grid, int row, int col) {
    ClickCell(grid, row, col);
    QPointer<Kakoso> viewer = SharedWindow<Kakoso>();
    if (!viewer) return std::string("(no viewer)");
    const std::string text = viewer->SelectedCellText();
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return text;
  };
  const std::string name_cell = opened_with(window->RACEDETAILGrid1, 1, 6);
  ASSERT_GE(name_cell.size(), 16u);
  EXPECT_EQ(name_cell.substr(name_cell.size() - 16), std::string(horse.Get(runner::KettoNum, 0)) + "EX.dat");
  EXPECT_TRUE(fs::exists(folder / ("UMAGOTOEXTHISWEEKN/" + name_cell.substr(name_cell.size() - 16))));
  EXPECT_EQ(opened_with(window->RACEDETAILGrid1, 1, 8), window->RACEDETAILGrid1->TextMatrix(1, 8).toStdString());
  EXPECT_EQ(opened_with(window->RACEDETAILGrid2, 2, 7), window->RACEDETAILGrid2->TextMatrix(2, 7).toStdString());
  EXPECT_EQ(ex_files(), files_before);
}

TEST_F(RaceDisplayWindowTest, ResultsWeekEveryRaceFromThisWeeksPayouts) {
  ASSERT_NO_FATAL_FAILURE(Open("results"));
  // The demo week keeps each race's entry record beside its result record, as
  // a fetch after the results does: the payouts still come from this week's
  // results file, since the run has found the results.
  ASSERT_NO_FATAL_FAILURE(SelectEveryRace());
  EXPECT_EQ(Text1Colour(), QColor(QRgb(PaletteRgb(10))));
  // Some race of the week shows its 単勝 payout and a coloured hit.
  int with_payout = 0;
  for (int row = 0; row < window->List1->count(); ++row) {
    window->List1->setCurrentRow(row);
    if (!window->HAITOGrid1->TextMatrix(1, 1).isEmpty()) ++with_payout;
  }
  EXPECT_GT(with_payout, 0);
  window->List1->setCurrentRow(0);
  Screenshots("results");
}

// The keyboard alone: Tab goes from the race list through the payouts, the tab
// in front, its bet grids and both runner grids; the arrow keys bring another
// tab's page to the front, whose grid Tab then reaches, and Enter on a tab
// brings its page back. In a runner grid the arrow keys move the current cell
// (End scrolls the last column into view) and Enter opens the horse of the
// current row in the past-runs viewer, wherever in the row the cell is.
TEST_F(RaceDisplayWindowTest, TheKeyboardReachesEveryGridAndEnterOpensTheHorseOfARunnerRow) {
  ASSERT_NO_FATAL_FAILURE(Open("results"));
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  window->List1->setCurrentRow(0);
  window->List1->setFocus();
  const auto tab_from = [](QWidget* from, int most) {
    std::vector<QWidget*> reached;
    from->setFocus();
    for (int i = 0; i < most; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.push_back(QApplication::focusWidget());
    }
    return reached;
  };
  const std::vector<QWidget*> round = tab_from(window->List1, 12);
  for (FlexGrid* grid : {window->HAITOGrid1, window->UMARENGrid1, window->UMATANGrid2, window->RACEDETAILGrid1,
                         window->RACEDETAILGrid2})
    EXPECT_NE(std::find(round.begin(), round.end(), grid), round.end()) << grid->objectName().toStdString();
  EXPECT_NE(std::find(round.begin(), round.end(), window->SSTab1->TabButton(0)), round.end());

  const std::pair<int, FlexGrid*> pages[] = {{1, window->SANRENGrid3}, {2, window->SANTANGrid4}};
  for (const auto& [tab, grid] : pages) {
    QWidget* front = window->SSTab1->TabButton(tab - 1);
    front->setFocus();
    QTest::keyClick(front, Qt::Key_Right);
    ASSERT_EQ(window->SSTab1->CurrentTab(), tab);
    const std::vector<QWidget*> reached = tab_from(QApplication::focusWidget(), 3);
    EXPECT_NE(std::find(reached.begin(), reached.end(), grid), reached.end()) << grid->objectName().toStdString();
  }
  window->SSTab1->TabButton(0)->setFocus();
  QTest::keyClick(window->SSTab1->TabButton(0), Qt::Key_Return);
  EXPECT_EQ(window->SSTab1->CurrentTab(), 0);

  const auto entered = [&](FlexGrid* grid, const std::vector<Qt::Key>& keys) {
    grid->setFocus();
    for (Qt::Key key : keys) QTest::keyClick(grid, key);
    QTest::keyClick(grid, Qt::Key_Return);
    QPointer<Kakoso> viewer = SharedWindow<Kakoso>();
    if (!viewer) return std::string("(no viewer)");
    const std::string text = viewer->SelectedCellText();
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return text;
  };
  const std::string item = window->List1->item(0)->text().toStdString();
  JvRecordFile runners(RaceHorseFilePath(item.substr(item.size() - 12)), kRaceHorseLength,
                       JvRecordFile::Access::kReadOnly);
  ASSERT_GE(runners.Count(), 3u);
  const auto extended_file = [&](int horse) {
    return std::string(RaceHorseRecord(runners.Read(static_cast<std::size_t>(horse))).Get(runner::KettoNum, 0)) +
           "EX.dat";
  };
  const auto file_of = [](const std::string& cell) { return cell.size() >= 16 ? cell.substr(cell.size() - 16) : cell; };
  // The grid starts on its first runner's first cell.
  const std::string second = entered(window->RACEDETAILGrid1, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right});
  EXPECT_EQ(second, window->RACEDETAILGrid1->TextMatrix(2, kDetailGrid1NameCol).toStdString());
  EXPECT_EQ(file_of(second), extended_file(2));
  EXPECT_EQ(window->RACEDETAILGrid1->Row(), 2);
  const std::string third = entered(window->RACEDETAILGrid2, {Qt::Key_Down, Qt::Key_Down, Qt::Key_End});
  EXPECT_EQ(file_of(third), extended_file(3));
  EXPECT_TRUE(window->RACEDETAILGrid2->ColumnWhollyInView(window->RACEDETAILGrid2->Cols() - 1));
  EXPECT_EQ(file_of(entered(window->RACEDETAILGrid2, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Home})), extended_file(1));
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace kov
