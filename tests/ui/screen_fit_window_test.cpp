// The weekly road through the real windows on the screens the program is made
// for, 1366x768 and 1600x1000 (CTest runs this test once on each, with Qt's
// offscreen platform given the screen by tests/ui/screens/*.json; on a smaller
// screen it is skipped). After ① ② ⑤ ⑥, the odds fetch with オッズ処理, every
// race selected, 過去予想成績 with a day selected, 万馬券リスト and the
// past-runs viewer:
//  - every window lies within the screen, and the main window fits a
//    1280-pixel screen without a sideways scroll bar after every button;
//  - every cell of the bet grids and the payout grid fits its column and lies
//    in view on its tab;
//  - the texts whose cut would change their meaning show whole: the past-record
//    window's hit labels, its race tabs' two-line captions, the hit grid's
//    seven rows, the past-runs viewer's factor captions, every cell of
//    万馬券リスト, the numbers of the F12 age charts' value axes;
//  - the prediction window at its smallest size keeps its race list and the
//    race's description readable.
// ④ over 30 per-horse files cut short shows one box that lies within the
// screen with its OK button in view.
// With KOVALTA_SCREENSHOTS=DIR the screen is saved as PNG files at each stage.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTextEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/replay_data_service.h"
#include "acquisition/ui/kouzoutai.h"
#include "acquisition/ui/kovaltaoddsn.h"
#include "acquisition/ui/kovfothisweekn.h"
#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "common/files/file_time.h"
#include "presentation/ui/flex_grid.h"
#include "presentation/ui/japanese_font.h"
#include "presentation/ui/line_chart.h"
#include "presentation/ui/qt_user_notice.h"
#include "presentation/ui/tab_rows.h"
#include "presentation/ui/window_kinds.h"
#include "dialog_driver.h"
#include "extended/ui/kovaltaexpdthisweekn.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "presentation/user_notice.h"
#include "test_folder.h"
#include "viewers/ui/factor_weight_viewer.h"
#include "viewers/ui/kako_seiseki_window.h"
#include "viewers/ui/kakoso_window.h"
#include "viewers/ui/tekichu_list_window.h"

namespace kov {
namespace {

using namespace std::chrono;

// Qt's item views draw a cell's text inside a margin of three pixels on either side.
constexpr int kQtCellMargins = 6;

// Lets the layouts settle: a grid that widens asks its page, the page its tab
// control, that its window, each in an event of its own.
void Settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

template <class W>
W* OpenWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) return window;
  return nullptr;
}

QString Trimmed(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(0x3000))) --end;
  return text.left(end);
}

// The grid's region that shows (row, col): its views are the grid's table views.
int TextWidth(const FlexGrid& grid, const QString& text) {
  return QFontMetrics(grid.font()).horizontalAdvance(text);
}

// Every text of the grid's rows shows whole in its column: one line of it
// within the column's width, or, in a fixed row taller than a line, wrapped
// within the row's height.
void ExpectEveryTextWhole(const FlexGrid& grid, const std::string& where) {
  const QFontMetrics metrics(grid.font());
  int cut = 0;
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Cols(); ++c) {
      const QString text = Trimmed(grid.TextMatrix(r, c));
      if (text.isEmpty()) continue;
      const int room = grid.ColWidthPixels(c) - kQtCellMargins;
      bool whole = TextWidth(grid, text) <= room;
      if (!whole && r < grid.Cells().FixedRows() && grid.RowHeightPixels(r) >= 2 * metrics.lineSpacing()) {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
        whole = wrapped.width() <= room && wrapped.height() <= grid.RowHeightPixels(r);
      }
      if (!whole && ++cut <= 5)
        ADD_FAILURE() << where << " " << grid.objectName().toStdString() << " (" << r << ", " << c << ") \""
                      << text.toStdString() << "\" does not fit its column of " << grid.ColWidthPixels(c) << " px";
    }
  EXPECT_EQ(cut, 0) << where << " " << grid.objectName().toStdString();
}

// The widget lies wholly inside what its window shows: inside the window and
// inside the viewport of every scroll area around it.
bool ShownWhole(const QWidget& widget) {
  const QRect global(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  for (const QWidget* p = widget.parentWidget(); p; p = p->parentWidget()) {
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p)) {
      const QRect view(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
      if (!view.contains(global)) return false;
    }
    if (p->isWindow()) return QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).contains(global);
  }
  return true;
}

// A grid whose every column must be read without scrolling sideways.
void ExpectAllColumnsInView(const FlexGrid& grid, const std::string& where) {
  EXPECT_TRUE(grid.isVisible()) << where << " " << grid.objectName().toStdString();
  EXPECT_TRUE(ShownWhole(grid)) << where << " " << grid.objectName().toStdString() << " reaches out of its window";
  for (int c = 0; c < grid.Cols(); ++c)
    EXPECT_TRUE(grid.ColumnWhollyInView(c)) << where << " " << grid.objectName().toStdString() << " column " << c;
  ExpectEveryTextWhole(grid, where);
}

// The numbers of the chart's value axis as drawn (the texts left of its plot):
// at least three, none cut, none over the next.
void ExpectAxisNumbersWhole(const LineChart& chart, const std::string& where) {
  std::vector<QRectF> numbers;
  const qreal plot_left = chart.chart()->plotArea().left();
  for (QGraphicsItem* item : chart.scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text || !text->isVisible()) continue;
    const QRectF at = text->sceneBoundingRect();
    if (at.right() > plot_left) continue;
    const QString shown = text->toPlainText();
    if (shown.isEmpty()) continue;  // the axis's title, which it has none of
    bool number = false;
    shown.toDouble(&number);
    EXPECT_TRUE(number) << where << " axis text \"" << shown.toStdString() << "\"";
    if (number) numbers.push_back(at);
  }
  EXPECT_GE(numbers.size(), 3u) << where;
  std::sort(numbers.begin(), numbers.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
  for (std::size_t i = 1; i < numbers.size(); ++i)
    EXPECT_LE(numbers[i - 1].bottom(), numbers[i].top() + 1) << where << " numbers " << i << " and " << i + 1;
}

class ScreenFitTest : public ::testing::Test {
 protected:
  ScreenFitTest() : font_before_(QApplication::font()) {
    UseJapaneseFont(*qApp);  // as the program measures its texts
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
    KakoSeiseki::Today = [] { return year_month_day{year{2024}, December, day{31}}; };
    TekichuList::Today = KakoSeiseki::Today;
  }
  ~ScreenFitTest() override {
    KakoSeiseki::Today = &LocalToday;
    TekichuList::Today = &LocalToday;
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
    QApplication::setFont(font_before_);
  }

  QRect Screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

  void Click(QWidget* window, const char* button) {
    auto* b = window->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    QApplication::processEvents();
  }

  // After every button: every window on the screen, the main window within 1280
  // pixels and without a sideways scroll bar.
  void ExpectWindowsOnScreen(const std::string& after, QWidget* front = nullptr) {
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || !w->isWindow()) continue;
      EXPECT_TRUE(Screen().contains(w->frameGeometry()))
          << after << ": " << w->objectName().toStdString() << " at " << w->frameGeometry().x() << ","
          << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    }
    EXPECT_LE(main_window->frameGeometry().width(), 1280) << after;
    for (QScrollArea* area : main_window->findChildren<QScrollArea*>())
      EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << after;
    Screenshot(after, front);
  }

  // The screen as it stands: the visible windows painted at their places, the
  // main window at the bottom and `front` (the window just opened) on top.
  void Screenshot(const std::string& name, QWidget* front = nullptr) {
    const QString folder = qEnvironmentVariable("KOVALTA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QImage image(screen.size(), QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x40, 0x50));
    QPainter painter(&image);
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isWindow() && w != main_window.data() && w != front) windows.push_back(w);
    windows.insert(windows.begin(), main_window.data());
    if (front && front != main_window.data()) windows.push_back(front);
    for (QWidget* w : windows) painter.drawPixmap(w->geometry().topLeft(), w->grab());
    painter.end();
    QDir().mkpath(folder);
    image.save(QStringLiteral("%1/%2x%3-%4-%5.png")
                   .arg(folder)
                   .arg(screen.width())
                   .arg(screen.height())
                   .arg(++shots_, 2, 10, QLatin1Char('0'))
                   .arg(QString::fromStdString(name)));
  }

  QFont font_before_;
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  ReplayDataService service;
  QPointer<KOVF1THISWEEKN> main_window;
  int shots_ = 0;
};

TEST_F(ScreenFitTest, TheRoadShowsWholeValuesInWindowsThatFitTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  if (screen.width() < 1366 || screen.height() < 768)
    GTEST_SKIP() << "made for screens of 1366x768 and larger; this one is " << screen.width() << "x"
                 << screen.height();
  testing::ModalWatchdog watchdog;
  const std::string demo =
      "'" + testing::DemoProgram() + "' --scale test --phase results '" + folder.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(demo.c_str()), 0);
  ASSERT_EQ(std::system(("'" + (folder / "ZURAVO.EXE").string() + "' >/dev/null").c_str()), 0);

  // As main() starts the program.
  auto* window = new KOVF1THISWEEKN;
  main_window = window;
  window->JVLink1 = &service;
  window->Form_Load();
  FitToScreen(*window);
  window->show();
  ExpectWindowsOnScreen("start");

  Click(window, "Command2");  // ①
  ExpectWindowsOnScreen("fetch", window);
  if (auto* scratch = window->findChild<QRadioButton*>(QStringLiteral("Option1")); scratch->isChecked())
    scratch->click();
  Click(window, "Command4");  // ②
  ExpectWindowsOnScreen("structure", OpenWindow<KOUZOUTAI>());
  Click(window, "Command6");  // ③
  KOVALTAEXPDTHISWEEKN* extended = OpenWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_NE(extended, nullptr);
  Click(extended, "Command1");  // ⑤
  ExpectWindowsOnScreen("computation", extended);
  Click(window, "Command8");  // ⑥
  YOSOKEKKATHISWEEKN* prediction = OpenWindow<YOSOKEKKATHISWEEKN>();
  ASSERT_NE(prediction, nullptr);
  ExpectWindowsOnScreen("prediction", prediction);

  Click(window, "Command3");  // the odds fetch window
  KOVFOTHISWEEKN* odds = OpenWindow<KOVFOTHISWEEKN>();
  ASSERT_NE(odds, nullptr);
  Click(odds, "Command2");
  Click(odds, "Command3");
  Click(window, "Command7");  // オッズ処理
  ExpectWindowsOnScreen("odds", OpenWindow<KOVALTAODDSN>());

  // Every race of the week, each tab of the bet grids.
  prediction->raise();
  ASSERT_GT(prediction->List1->count(), 0);
  FlexGrid* const bet_grids[] = {prediction->UMARENGrid1, prediction->UMATANGrid2, prediction->SANRENGrid3,
                                 prediction->SANTANGrid4};
  const int bet_tab[] = {0, 0, 1, 2};
  int paid_races = 0;
  for (int row = 0; row < prediction->List1->count(); ++row) {
    prediction->List1->setCurrentRow(row);
    Settle();
    const std::string race = "race " + prediction->List1->item(row)->text().toStdString();
    if (!Trimmed(prediction->HAITOGrid1->TextMatrix(1, 1)).isEmpty()) ++paid_races;
    ExpectAllColumnsInView(*prediction->HAITOGrid1, race);
    EXPECT_EQ(prediction->HAITOGrid1->RowsWhollyInView(), prediction->HAITOGrid1->Rows() - 1) << race;
    for (int g = 0; g < 4; ++g) {
      prediction->SSTab1->SetCurrentTab(bet_tab[g]);
      Settle();
      ExpectAllColumnsInView(*bet_grids[g], race);
    }
    ExpectEveryTextWhole(*prediction->RACEDETAILGrid1, race);
    ExpectEveryTextWhole(*prediction->RACEDETAILGrid2, race);
    if (row == 0) {
      for (int tab = 0; tab < 3; ++tab) {
        prediction->SSTab1->SetCurrentTab(tab);
        QApplication::processEvents();
        Screenshot("race-tab" + std::to_string(tab + 1), prediction);
      }
    }
  }
  EXPECT_GT(paid_races, 0) << "the results phase pays the week's races";
  // The 3連単 tab shows points under Label3, and the runner grids every horse the screen has room for.
  prediction->SSTab1->SetCurrentTab(2);
  prediction->List1->setCurrentRow(0);
  QApplication::processEvents();
  EXPECT_TRUE(ShownWhole(*prediction->Label3));
  const bool tall = screen.height() >= 1000;
  EXPECT_GE(prediction->SANTANGrid4->RowsWhollyInView(), tall ? 15 : 8);
  const int runners = prediction->RACEDETAILGrid1->Rows() - 1;
  const int runner_rows_wanted = tall ? 11 : 5;
  for (FlexGrid* grid : {prediction->RACEDETAILGrid1, prediction->RACEDETAILGrid2})
    EXPECT_GE(grid->RowsWhollyInView(), std::min(runners, runner_rows_wanted)) << grid->objectName().toStdString();

  // At the window's smallest size the race list and the description keep
  // their texts; the grids scroll.
  const QSize designed = prediction->size();
  prediction->resize(prediction->minimumSizeHint());
  Settle();
  prediction->List1->setCurrentRow(0);
  Settle();
  Screenshot("prediction-smallest", prediction);
  const QFontMetrics list_font(prediction->List1->font());
  for (int row = 0; row < prediction->List1->count(); ++row) {
    QListWidgetItem* item = prediction->List1->item(row);
    EXPECT_LE(list_font.horizontalAdvance(item->text()), prediction->List1->visualItemRect(item).width() - kQtCellMargins)
        << "race list item \"" << item->text().toStdString() << "\" at " << prediction->width() << "x"
        << prediction->height();
  }
  for (int row = 0; row < prediction->List1->count(); ++row) {
    prediction->List1->setCurrentRow(row);
    EXPECT_EQ(prediction->Text1->verticalScrollBar()->maximum(), 0)
        << "description \"" << prediction->Text1->toPlainText().toStdString() << "\" at " << prediction->width();
  }
  prediction->resize(designed);
  Settle();

  // The past-runs viewer of the first horse.
  prediction->RACEDETAILGrid1->SetRow(1);
  prediction->RACEDETAILGrid1->SetCol(6);
  prediction->RACEDETAILGrid1_Click();
  QApplication::processEvents();
  Kakoso* past_runs = OpenWindow<Kakoso>();
  ASSERT_NE(past_runs, nullptr);
  for (int r = 1; r < past_runs->EXFG1->Rows(); ++r) {
    const QString caption = Trimmed(past_runs->EXFG1->TextMatrix(r, 0));
    EXPECT_LE(TextWidth(*past_runs->EXFG1, caption), past_runs->EXFG1->ColWidthPixels(0) - kQtCellMargins)
        << "factor caption \"" << caption.toStdString() << "\"";
  }
  ExpectWindowsOnScreen("past-runs", past_runs);
  past_runs->close();

  Click(window, "Command11");  // 過去予想成績
  KakoSeiseki* past = OpenWindow<KakoSeiseki>();
  ASSERT_NE(past, nullptr);
  ASSERT_GT(past->List1->count(), 0);
  past->List1->setCurrentRow(0);
  QApplication::processEvents();
  ExpectWindowsOnScreen("past-record", past);
  ExpectEveryTextWhole(*past->KakoSeiFG, "hit labels");
  past->SSTab1->SetCurrentTab(2);
  QApplication::processEvents();
  for (int tab = 0; tab < past->SSTab2->TabCount(); ++tab) {
    past->SSTab2->SetCurrentTab(tab);
    QApplication::processEvents();
    const std::string where = "race tab " + std::to_string(tab + 1);
    ExpectEveryTextWhole(*past->RACEFG[tab], where);
    ExpectEveryTextWhole(*past->TKFG[tab], where);
    EXPECT_EQ(past->TKFG[tab]->RowsWhollyInView(), 7) << where;
    EXPECT_TRUE(ShownWhole(*past->TKFG[tab])) << where;
  }
  Screenshot("past-record-races", past);
  for (int page : {1, 3}) {
    past->SSTab1->SetCurrentTab(page);
    QApplication::processEvents();
  }
  ExpectEveryTextWhole(*past->TekiKaiFG, "rates");
  ExpectEveryTextWhole(*past->TanFukuFG, "second scheme");
  ExpectEveryTextWhole(*past->TFTekiKaiFG, "second scheme rates");

  Click(window, "Command15");  // 万馬券リスト
  TekichuList* big_payouts = OpenWindow<TekichuList>();
  ASSERT_NE(big_payouts, nullptr);
  ExpectWindowsOnScreen("big-payouts", big_payouts);
  ASSERT_GT(big_payouts->tekichuFG->Rows(), 1);
  ExpectEveryTextWhole(*big_payouts->tekichuFG, "big-payouts");
  // As wide as its columns ask, as far as the screen allows.
  EXPECT_GE(big_payouts->frameGeometry().width(),
            std::min(big_payouts->sizeHint().width(), Screen().width() - 16))
      << big_payouts->width() << " of " << big_payouts->sizeHint().width();
  big_payouts->close();

  // The F12 age charts of the three factor-weight viewers: every number of
  // their value axes whole.
  for (const char* button : {"Command5", "Command9", "Command10"}) {
    Click(window, button);
    FactorWeightViewer* viewer = OpenWindow<FactorWeightViewer>();
    ASSERT_NE(viewer, nullptr) << button;
    auto* factors = viewer->findChild<TabRows*>(QStringLiteral("SSTab1"));
    ASSERT_NE(factors, nullptr);
    for (int tab = 0; tab < factors->TabCount(); ++tab)
      if (factors->TabCaption(tab).startsWith(QStringLiteral("F12"))) factors->SetCurrentTab(tab);
    const QList<LineChart*> charts = viewer->findChildren<LineChart*>();
    ASSERT_EQ(charts.size(), 2) << button;
    for (LineChart* chart : charts) {
      TabRows* ages = nullptr;
      for (QWidget* p = chart->parentWidget(); p && !ages; p = p->parentWidget()) ages = qobject_cast<TabRows*>(p);
      ASSERT_NE(ages, nullptr);
      for (int tab = 0; tab < ages->TabCount(); ++tab)
        if (ages->Page(tab)->isAncestorOf(chart)) ages->SetCurrentTab(tab);
      Settle();
      const std::string where = std::string(button) + " " + chart->objectName().toStdString();
      ExpectWindowsOnScreen(where, viewer);
      ExpectAxisNumbersWhole(*chart, where);
    }
    viewer->close();
  }

  EXPECT_EQ(window->StatusText(6), "過去の的中リスト終了");
}

TEST_F(ScreenFitTest, TheDayBeforeFixBoxOverThirtyCutHorseFilesLiesWithinTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  if (screen.width() < 1366 || screen.height() < 768)
    GTEST_SKIP() << "made for screens of 1366x768 and larger; this one is " << screen.width() << "x"
                 << screen.height();
  testing::ModalWatchdog watchdog;
  const std::string demo =
      "'" + testing::DemoProgram() + "' --scale test --phase entries '" + folder.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(demo.c_str()), 0);
  ASSERT_EQ(std::system(("'" + (folder / "ZURAVO.EXE").string() + "' >/dev/null").c_str()), 0);
  auto* window = new KOVF1THISWEEKN;
  main_window = window;
  window->JVLink1 = &service;
  window->Form_Load();
  FitToScreen(*window);
  window->show();
  Click(window, "Command2");  // ①
  if (auto* scratch = window->findChild<QRadioButton*>(QStringLiteral("Option1")); scratch->isChecked())
    scratch->click();
  Click(window, "Command4");  // ②

  // 30 per-horse files cut to 100 bytes: each is named, in one box.
  std::vector<std::string> cut;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "UMAGOTOTHISWEEKN")) {
    if (cut.size() == 30) break;
    std::filesystem::resize_file(entry.path(), 100);
    cut.push_back("UMAGOTOTHISWEEKN/" + entry.path().filename().string());
  }
  ASSERT_EQ(cut.size(), 30u);
  Click(window, "Command6");  // ③
  KOVALTAEXPDTHISWEEKN* extended = OpenWindow<KOVALTAEXPDTHISWEEKN>();
  ASSERT_NE(extended, nullptr);
  QtMessageBoxes real_boxes;
  InstallMessageBoxes(&real_boxes);
  int boxes_shown = 0;
  testing::WhenShown watch(QStringLiteral("KovaltaMessage"), [&](QWidget* widget) {
    ++boxes_shown;
    auto* box = static_cast<QMessageBox*>(widget);
    QApplication::processEvents();
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_TRUE(Screen().contains(box->frameGeometry()))
        << "box " << box->frameGeometry().width() << "x" << box->frameGeometry().height() << " at "
        << box->frameGeometry().y();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(Screen().contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    // The whole list scrolls in the details area.
    auto* details = box->findChild<QTextEdit*>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    const std::string listed = details->toPlainText().toStdString();
    for (const std::string& file : cut) EXPECT_NE(listed.find(file), std::string::npos) << file;
    Screenshot("day-before-fix-box", box);
    box->accept();
  });
  Click(extended, "Command3");  // ④
  InstallMessageBoxes(&boxes);
  EXPECT_TRUE(watch.ran());
  EXPECT_EQ(boxes_shown, 1);
}

}  // namespace
}  // namespace kov
