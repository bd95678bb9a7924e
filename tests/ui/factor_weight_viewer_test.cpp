// The three factor-weight windows as the operator meets them: opened from the
// main window over the demo model or small hand-written models, their tabs,
// grids, legend, age charts and explanation boxes, and what a missing or
// oversized model file does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "presentation/ui/flex_grid.h"
#include "presentation/ui/line_chart.h"
#include "presentation/ui/tab_rows.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "extended/factor_items.h"
#include "model_package_fixture.h"
#include "test_folder.h"
#include "viewers/ui/factor_weight_viewer.h"

namespace kov {
namespace {

using testing::FixtureModel;

const char* const kTurfTabs[30] = {
    "F1 開催年",         "F2 場所TC距離仮柵回次", "F3 前走距離長短・格", "F4 負担重量",       "F5 累計本賞金",
    "F6 馬競走記号",     "F7 騎手複勝率",         "F8 競走馬複勝率",     "F9 経験レース数",   "F10 負担重量％",
    "F11 馬体重",        "F12 馬齢（月齢）",      "F13 騎手アーニング",  "F14 移動競走間隔",  "F15 前前走オッズ",
    "F16 天候馬場状態",  "F17 調教師アーニング",  "F18 騎手年齢",        "F19 調教師複勝率",  "F20 種牡馬アーニング",
    "F21 レース番号",    "F22 前前走着差",        "F23 父馬(種牡馬・距離）", "F24\u3000馬番土日", "F25 馬記号誕生月",
    "F26 前走タイム差",  "F27 日次",              "F28 出走頭数",        "F29 前走3Fラップ比", "F30 馬主アーニング",
};

const char* const kText1 = "数値の単位は時速(Km/hr)です。所謂定数です。時速55Kmから58Km辺りの数字を示します。";
const char* const kText2 =
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は馬番です。"
    "新潟直線1000ｍについてはトラックコードの代わりに馬番を使用しています。";
const char* const kText6 = "数値の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど、能力、技量が高いと考えて下さい。";
const char* const kText7 =
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。全体としては前走のコーナー"
    "順位を表します。一桁目は3コーナー先行したか後方に控えたかを表し、2桁目は4コーナー（最終）を先行したか後方にいたかを"
    "表します。3桁目は入線順位が上位か中位か下位かを表します。";
const char* const kText11 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。";
const char* const kText12 =
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、単位は月齢です。"
    "27は満2歳3ヶ月を意味します。43以上は3ヶ月を単位としています。";
const char* const kText17 =
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は出走頭数x"
    "ブリンカーです。頭数が多くなれば全体としては速度が速くなりますが、ペース速度と上がり速度は逆になります。";
const char* const kText19 =
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸は生まれた月です。";
const char* const kDirtF2Text =
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、中山ダート1200ｍが"
    "非常に特異なコースである事が分かると思います。";

// The values of a model file in order (quotes taken off), read apart from the program.
std::vector<std::string> FileValues(const testing::TempAppFolder& folder, const std::string& relative) {
  std::vector<std::string> values;
  std::string value;
  for (char ch : folder.Read(relative)) {
    if (ch == ',' || ch == '\n') {
      if (!value.empty()) values.push_back(value);
      value.clear();
    } else if (ch != '"' && ch != '\r') {
      value += ch;
    }
  }
  if (!value.empty()) values.push_back(value);
  return values;
}

class FactorViewerTest : public ::testing::Test {
 protected:
  FactorViewerTest() { InstallMessageBoxes(&boxes); }
  ~FactorViewerTest() override {
    for (QWidget* w : {static_cast<QWidget*>(SharedWindow<FactorTURF>()), static_cast<QWidget*>(SharedWindow<FactorDIRT>()),
                       static_cast<QWidget*>(SharedWindow<FactorHURD>())})
      if (w) w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallMessageBoxes(nullptr);
  }

  void DemoPackage() {
    ASSERT_EQ(std::system((testing::DemoProgram() + " --scale test '" + folder.path().string() + "' >/dev/null").c_str()), 0);
    ASSERT_EQ(std::system(("'" + (folder / "ZURAVO.EXE").string() + "' >/dev/null").c_str()), 0);
  }

  // Clicks the main window's button and returns the viewer it shows.
  template <class W>
  W* Open(int button) {
    main_window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(button))->click();
    QApplication::processEvents();
    return SharedWindow<W>();
  }

  static QString BoxText(QWidget* window, const char* name) {
    auto* box = window->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    EXPECT_NE(box, nullptr) << name;
    return box ? box->toPlainText() : QString("<none>");
  }
  // The explanation box on factor tab k, or nullptr when the tab has none.
  static QPlainTextEdit* BoxOnTab(FactorWeightViewer* viewer, int k) {
    QWidget* page = viewer->FactorTabs()->Page(k - 1);
    for (QPlainTextEdit* box : page->findChildren<QPlainTextEdit*>())
      if (box->parentWidget() == page) return box;
    return nullptr;
  }

  void Screenshot(QWidget* window, const char* name) {
    const char* dir = std::getenv("KOVALTA_SCREENSHOT_DIR");
    if (!dir) return;
    QApplication::processEvents();
    window->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  KOVF1THISWEEKN main_window;
};

TEST_F(FactorViewerTest, Command5OpensTheTurfWindowOverTheDemoModel) {
  DemoPackage();
  QPointer<FactorTURF> turf = Open<FactorTURF>(5);
  ASSERT_TRUE(turf);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(AppFolder, AppPath());
  EXPECT_EQ(turf->objectName(), "FactorTURF");
  EXPECT_EQ(turf->windowTitle(), QString::fromUtf8("芝予想因子 Ver.2020.7.21"));

  TabRows* tabs = turf->FactorTabs();
  EXPECT_EQ(tabs->objectName(), "SSTab1");
  ASSERT_EQ(tabs->TabCount(), 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(tabs->TabCaption(i), QString::fromUtf8(kTurfTabs[i])) << i;
  EXPECT_EQ(tabs->CurrentTab(), 1);
  EXPECT_EQ(turf->AgeTabs()->objectName(), "SSTab3");
  EXPECT_EQ(turf->AgeTabs()->CurrentTab(), 2);
  EXPECT_EQ(turf->AgeTabs()->TabCaption(2), QString::fromUtf8("馬齢（月齢）数値"));

  // The F2 grid: title row, then every category of the model's F2 in file order.
  const std::vector<std::string> totals = FileValues(folder, "OPTION1N/QA1SibaTotalData201401N2018.dat");
  const std::vector<std::string> codes = FileValues(folder, "OPTION1N/SibaItemCategory201401N2018.dat");
  const int n1 = std::stoi(totals[0]), n2 = std::stoi(totals[1]);
  ASSERT_GT(n2, 10);
  FlexGrid* f2 = turf->findChild<FlexGrid*>("KijunSpeedFG");
  ASSERT_EQ(f2, turf->FactorGrid(2));
  ASSERT_EQ(f2->Rows(), n2 + 1);
  const char* titles[6] = {"コード番号", "上がり速度", "ペース速度", "走破速度", "延出走数", "参照番地"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(f2->TextMatrix(0, c), QString::fromUtf8(titles[c]));
  for (int i = 1; i <= n2; ++i) EXPECT_EQ(f2->TextMatrix(i, 5), QString::number(i));
  EXPECT_EQ(f2->TextMatrix(1, 0).toStdString(), codes[n1]);
  EXPECT_EQ(f2->TextMatrix(n2, 0).toStdString(), codes[n1 + n2 - 1]);
  EXPECT_EQ(f2->ColWidthPixels(0), TwipsToPixels(1200, f2->logicalDpiX()));
  EXPECT_TRUE(f2->isVisible());

  // F27 has no category in the demo model: its title row only.
  EXPECT_EQ(std::stoi(totals[26]), 0);
  EXPECT_EQ(turf->FactorGrid(27)->Rows(), 1);
  EXPECT_EQ(turf->FactorGrid(27)->TextMatrix(0, 4), QString::fromUtf8("延出走数"));

  // The legend: three coloured cells and the unit, as drawn.
  FlexGrid* legend = turf->LegendGrid();
  EXPECT_EQ(legend->objectName(), "TurfBonreiFG");
  EXPECT_TRUE(legend->isVisible());
  const QImage image = legend->grab().toImage();
  int x = legend->frameWidth() + 1;
  const int y = legend->frameWidth() + 3;  // above the text
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(image.pixelColor(x + 3, y), QColor::fromRgb(PaletteRgb(c == 0 ? 12 : c == 1 ? 10 : 9))) << c;
    x += legend->ColWidthPixels(c);
  }
  EXPECT_NE(image.pixelColor(x + 3, y), QColor::fromRgb(PaletteRgb(9)));
  EXPECT_EQ(legend->TextMatrix(0, 3), QString::fromUtf8("縦軸の単位はKm/hr(時速)"));
  // Its design widths, widened where a text in the CJK font needs more: every
  // text is read whole.
  const int design[4] = {2500, 3000, 3000, 2500};
  for (int c = 0; c < 4; ++c) {
    EXPECT_GE(legend->ColWidthPixels(c), TwipsToPixels(design[c], legend->logicalDpiX())) << c;
    EXPECT_GE(legend->ColWidthPixels(c), legend->TextWidthPixels(legend->TextMatrix(0, c))) << c;
  }
  EXPECT_GT(legend->ColWidthPixels(1), TwipsToPixels(3000, legend->logicalDpiX()));

  // Explanation boxes: each tab's own text; the F22 box stays empty.
  EXPECT_EQ(BoxOnTab(turf, 2)->objectName(), "Text5");
  EXPECT_EQ(BoxText(turf, "Text5"), QString::fromUtf8(kText2));
  EXPECT_EQ(BoxText(turf, "Text11"), QString::fromUtf8(kText1));
  EXPECT_EQ(BoxText(turf, "Text23"), QString());
  EXPECT_EQ(BoxOnTab(turf, 12)->objectName(), "Text6");
  EXPECT_EQ(BoxText(turf, "Text6"), QString::fromUtf8(kText12));
  for (int k : {6, 15, 17, 18, 19, 20, 21, 23, 27}) EXPECT_EQ(BoxOnTab(turf, k)->toPlainText(), QString::fromUtf8(kText6)) << k;
  for (int k : {11, 25, 26}) EXPECT_EQ(BoxOnTab(turf, k)->toPlainText(), QString::fromUtf8(kText11)) << k;
  EXPECT_EQ(BoxOnTab(turf, 28)->objectName(), "Text25");
  EXPECT_EQ(BoxOnTab(turf, 28)->toPlainText(), QString::fromUtf8(kText17));

  // The age charts over the demo's F12: male codes 127.. from position 1, female 227.. from 34.
  FactorWeightSet set;
  ASSERT_TRUE(LoadFactorWeightSet(TrackSurface::Siba, set).complete());
  FlexGrid* f12 = turf->findChild<FlexGrid*>("BareiTurfFG");
  ASSERT_NE(f12, nullptr);
  EXPECT_EQ(f12->TextMatrix(1, 0), "127");
  EXPECT_EQ(f12->TextMatrix(33, 0), "159");
  EXPECT_EQ(f12->TextMatrix(34, 0), "227");
  LineChart* male = turf->findChild<LineChart*>("MaleAgeChart");
  LineChart* female = turf->findChild<LineChart*>("FemaleAgeChart");
  ASSERT_TRUE(male && female);
  QStringList labels;
  for (int age = 27; age <= 59; ++age) labels << QString::number(age);
  EXPECT_EQ(male->CategoryLabels(), labels);
  EXPECT_EQ(female->CategoryLabels(), labels);
  for (int r = 1; r <= 33; ++r) {
    EXPECT_FLOAT_EQ(male->Series(0)->at(r - 1).y(), set.Agari(FactorBarei, r)) << r;
    EXPECT_FLOAT_EQ(male->Series(1)->at(r - 1).y(), set.Pace(FactorBarei, r)) << r;
    EXPECT_FLOAT_EQ(female->Series(2)->at(r - 1).y(), set.Soha(FactorBarei, r + 33)) << r;
  }
  EXPECT_DOUBLE_EQ(male->AxisMinimum(), -2.5);
  EXPECT_DOUBLE_EQ(male->AxisMaximum(), 2.5);
  EXPECT_EQ(male->AxisDivisions(), 10);
  Screenshot(turf, "FactorTURF");
  tabs->TabButton(11)->click();
  turf->AgeTabs()->TabButton(0)->click();
  EXPECT_TRUE(male->isVisible());
  EXPECT_FALSE(f2->isVisible());
  Screenshot(turf, "FactorTURF_F12");

  // The button again only brings the open window forward; the other two open beside it.
  EXPECT_EQ(Open<FactorTURF>(5), turf);
  EXPECT_EQ(tabs->CurrentTab(), 11);
  QPointer<FactorDIRT> dirt = Open<FactorDIRT>(9);
  QPointer<FactorHURD> hurdle = Open<FactorHURD>(10);
  ASSERT_TRUE(dirt && hurdle);
  EXPECT_TRUE(turf->isVisible() && dirt->isVisible() && hurdle->isVisible());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FactorViewerTest, TheDirtWindowShowsItsOwnCaptionsTextsAndSevenColumnF6Grid) {
  DemoPackage();
  QPointer<FactorDIRT> dirt = Open<FactorDIRT>(9);
  ASSERT_TRUE(dirt);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(dirt->windowTitle(), QString::fromUtf8("ダート予想因子\u3000Ver.2020.7.21"));
  TabRows* tabs = dirt->FactorTabs();
  EXPECT_EQ(tabs->CurrentTab(), 1);
  const std::map<int, const char*> own = {{2, "F2 場所TC距離回次"},  {10, "F10 負担重量%"},
                                          {12, "F12 馬齢(月齢）"},   {17, "F17\u3000調教師アーニング"},
                                          {23, "F23 種牡馬複勝率"}, {29, "F29 前走3Fタイム比"}};
  for (int k = 1; k <= 30; ++k) {
    auto it = own.find(k);
    EXPECT_EQ(tabs->TabCaption(k - 1), QString::fromUtf8(it != own.end() ? it->second : kTurfTabs[k - 1])) << k;
  }
  EXPECT_EQ(dirt->FactorGrid(2)->objectName(), "KijunSpeedDFG");
  EXPECT_EQ(dirt->FactorGrid(10)->objectName(), "FutanjuuryorituDirtFG");
  EXPECT_EQ(dirt->LegendGrid()->objectName(), "DirtBonreiFG");
  EXPECT_EQ(dirt->LegendGrid()->Cells().BackColour(0, 1), 10);
  EXPECT_EQ(BoxText(dirt, "Text5"), QString::fromUtf8(kDirtF2Text));
  // F28 and F30 exchange their boxes, so each shows the other's text.
  EXPECT_EQ(BoxOnTab(dirt, 28)->objectName(), "Text27");
  EXPECT_EQ(BoxOnTab(dirt, 28)->toPlainText(), QString::fromUtf8(kText19));
  EXPECT_EQ(BoxOnTab(dirt, 30)->objectName(), "Text25");
  EXPECT_EQ(BoxOnTab(dirt, 30)->toPlainText(), QString::fromUtf8(kText17));
  EXPECT_EQ(BoxOnTab(dirt, 1)->toPlainText(), QString::fromUtf8(kText1));

  FlexGrid* f6 = dirt->findChild<FlexGrid*>("KyosokigoDirtFG");
  ASSERT_NE(f6, nullptr);
  ASSERT_EQ(f6->Cols(), 7);
  EXPECT_EQ(f6->Cells().FixedCols(), 0);
  ASSERT_GT(f6->Rows(), 1);
  for (int r = 0; r < f6->Rows(); ++r) EXPECT_EQ(f6->TextMatrix(r, 6), QString()) << r;
  EXPECT_EQ(f6->TextMatrix(f6->Rows() - 1, 5), QString::number(f6->Rows() - 1));
  EXPECT_EQ(dirt->findChild<LineChart*>("MaleAgeChart")->CategoryLabels().size(), 33);
  Screenshot(dirt, "FactorDIRT");
}

TEST_F(FactorViewerTest, TheHurdleWindowOpensWithoutLast3FAndPaceFilesAndShowsOneWeightThrice) {
  DemoPackage();
  std::filesystem::remove(folder / "OPTION1N/QA1ShogAgariWeightData201401N2018.dat");
  std::filesystem::remove(folder / "OPTION1N/QA1ShogPaceWeightData201401N2018.dat");
  QPointer<FactorHURD> hurdle = Open<FactorHURD>(10);
  ASSERT_TRUE(hurdle);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(hurdle->windowTitle(), QString::fromUtf8("障害予想因子\u3000Ver.2020.7.21"));
  TabRows* tabs = hurdle->FactorTabs();
  EXPECT_EQ(tabs->TabCaption(0), QString::fromUtf8("F1 開催年度"));
  EXPECT_EQ(tabs->TabCaption(3), QString::fromUtf8("F4\u3000負担重量"));
  EXPECT_EQ(tabs->TabCaption(23), QString::fromUtf8("F24 馬番"));
  EXPECT_EQ(tabs->TabCaption(28), QString::fromUtf8("F29 前走Fタイム比"));

  // Legend: two rows, the running speed named on all three colours.
  FlexGrid* legend = hurdle->findChild<FlexGrid*>("shogBonreiFG");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->Rows(), 2);
  EXPECT_EQ(legend->Cells().FixedRows(), 1);
  EXPECT_EQ(legend->Cells().FixedCols(), 1);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(legend->TextMatrix(0, c), QString::fromUtf8("走破（１F平均）影響速度"));
    EXPECT_EQ(legend->Cells().BackColour(0, c), c == 0 ? 12 : c == 1 ? 10 : 9);
  }
  EXPECT_EQ(legend->TextMatrix(0, 3), QString::fromUtf8("単位はKm/hr(時速)、3つにしているのは計算精度チェックの為"));
  for (int c = 0; c < 4; ++c) EXPECT_EQ(legend->TextMatrix(1, c), QString());
  EXPECT_EQ(legend->ColWidthPixels(3), TwipsToPixels(6000, legend->logicalDpiX()));

  // Every grid shows the running-speed weight in all three weight columns.
  for (int k = 1; k <= 30; ++k) {
    FlexGrid* grid = hurdle->FactorGrid(k);
    for (int r = 1; r < grid->Rows(); ++r) {
      EXPECT_EQ(grid->TextMatrix(r, 1), grid->TextMatrix(r, 3)) << k << "," << r;
      EXPECT_EQ(grid->TextMatrix(r, 2), grid->TextMatrix(r, 3)) << k << "," << r;
    }
  }
  EXPECT_EQ(hurdle->FactorGrid(6)->objectName(), "KyosokigoHurdFG");
  EXPECT_EQ(hurdle->FactorGrid(6)->Cols(), 7);
  for (int r = 0; r < hurdle->FactorGrid(6)->Rows(); ++r) EXPECT_EQ(hurdle->FactorGrid(6)->TextMatrix(r, 6), QString());
  EXPECT_EQ(hurdle->FactorGrid(20)->Cells().FixedCols(), 0);
  EXPECT_EQ(hurdle->FactorGrid(1)->Cells().FixedCols(), 1);

  // Boxes: texts on other tabs than turf's, four boxes never filled, four tabs without a box.
  EXPECT_EQ(BoxOnTab(hurdle, 4)->objectName(), "Text11");
  EXPECT_EQ(BoxOnTab(hurdle, 4)->toPlainText(), QString::fromUtf8(kText1));
  EXPECT_EQ(BoxOnTab(hurdle, 2)->toPlainText(), QString::fromUtf8(kText12));
  EXPECT_EQ(BoxOnTab(hurdle, 22)->toPlainText(), QString::fromUtf8(kText7));
  EXPECT_EQ(BoxOnTab(hurdle, 24)->toPlainText(), QString::fromUtf8(kDirtF2Text));
  for (int k : {8, 17, 18, 20, 23}) EXPECT_EQ(BoxOnTab(hurdle, k)->toPlainText(), QString::fromUtf8(k == 8 ? "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、雨が重複していますが、右端の雨は小雨を意味します。また雪なども有りますが例数が少ないため省略しました。" : kText6)) << k;
  for (const char* empty : {"Text17", "Text20", "Text23", "Text16"}) EXPECT_EQ(BoxText(hurdle, empty), QString()) << empty;
  for (int k : {12, 15, 21, 27}) EXPECT_EQ(BoxOnTab(hurdle, k), nullptr) << k;

  // The nested tabs and the charts: 20 points from age 40; the demo's female
  // hurdle codes stand from position 34 on.
  EXPECT_EQ(hurdle->AgeTabs()->objectName(), "SSTab5");
  EXPECT_EQ(hurdle->AgeTabs()->TabCaption(2), QString::fromUtf8("F12\u3000馬齢（月齢）数値"));
  EXPECT_EQ(hurdle->AgeTabs()->CurrentTab(), 2);
  FlexGrid* f12 = hurdle->findChild<FlexGrid*>("BareiHurdFG");
  EXPECT_EQ(f12->TextMatrix(1, 0), "140");
  EXPECT_EQ(f12->TextMatrix(20, 0), "159");
  EXPECT_EQ(f12->TextMatrix(34, 0), "240");
  EXPECT_EQ(f12->TextMatrix(53, 0), "259");
  FactorWeightSet set;
  ASSERT_TRUE(LoadFactorWeightSet(TrackSurface::Shog, set).complete());
  LineChart* male = hurdle->findChild<LineChart*>("MaleAgeShogChart");
  LineChart* female = hurdle->findChild<LineChart*>("FemaleAgeShogChart");
  ASSERT_TRUE(male && female);
  EXPECT_EQ(male->CategoryLabels().size(), 20);
  EXPECT_EQ(male->CategoryLabels().front(), "40");
  EXPECT_EQ(female->CategoryLabels().back(), "59");
  EXPECT_FLOAT_EQ(female->Series(0)->at(0).y(), set.Soha(FactorBarei, 34));
  EXPECT_FLOAT_EQ(female->Series(1)->at(19).y(), set.Soha(FactorBarei, 53));
  EXPECT_EQ(male->Series(0)->points(), male->Series(2)->points());
  Screenshot(hurdle, "FactorHURD");
  tabs->TabButton(11)->click();
  hurdle->AgeTabs()->TabButton(1)->click();
  Screenshot(hurdle, "FactorHURD_F12");
}

TEST_F(FactorViewerTest, AMissingModelFileIsToldOnceAndTheWindowOpensWithWhatWasRead) {
  DemoPackage();
  std::filesystem::remove(folder / "OPTION1N/SibaItemCategoryCount201401N2018.dat");
  QPointer<FactorTURF> turf = Open<FactorTURF>(5);
  ASSERT_TRUE(turf);
  EXPECT_TRUE(turf->isVisible());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("SibaItemCategoryCount201401N2018.dat"), std::string::npos) << boxes.shown[0];
  FlexGrid* f2 = turf->FactorGrid(2);
  ASSERT_GT(f2->Rows(), 1);
  EXPECT_NE(f2->TextMatrix(1, 0), QString());  // codes and weights were read
  EXPECT_EQ(f2->TextMatrix(1, 4), "0");        // the counts were not
}

TEST_F(FactorViewerTest, SixThousandCategoriesFillAndMoreAreCutWithOneMessage) {
  FixtureModel model;
  for (int i = 1; i <= 6000; ++i) model[2].push_back({std::to_string(100000 + i), i, 0.001f * (i % 900), 0.5f, -0.5f});
  for (int i = 1; i <= 6001; ++i) model[7].push_back({"K" + std::to_string(i), i, 0.25f, 0.5f, 0.75f});
  testing::WriteModel(folder, TrackSurface::Siba, model);
  QPointer<FactorTURF> turf = Open<FactorTURF>(5);
  ASSERT_TRUE(turf);
  ASSERT_EQ(boxes.shown.size(), 1u);  // the count of F7 above 6000
  EXPECT_NE(boxes.shown[0].find("QA1SibaTotalData201401N2018.dat"), std::string::npos) << boxes.shown[0];
  FlexGrid* f2 = turf->FactorGrid(2);
  ASSERT_EQ(f2->Rows(), 6001);
  f2->ScrollTo(6000, 0);
  EXPECT_EQ(f2->VerticalScrollValue(), f2->VerticalScrollMaximum());
  EXPECT_EQ(f2->TextMatrix(6000, 0), "106000");
  EXPECT_EQ(f2->TextMatrix(6000, 5), "6000");
  EXPECT_EQ(turf->FactorGrid(7)->Rows(), 6001);
  EXPECT_EQ(turf->FactorGrid(7)->TextMatrix(6000, 0), "K6000");
  // The factors after the oversized one stay in step.
  EXPECT_EQ(turf->FactorGrid(8)->Rows(), 1);
}

TEST_F(FactorViewerTest, ReopeningAfterClosingReadsTheModelAgainButShowingItOpenDoesNot) {
  FixtureModel model;
  model[1] = {{"2019", 10, 60.5f, 58.25f, 59.0f}};
  testing::WriteModel(folder, TrackSurface::Dirt, model);
  QPointer<FactorDIRT> dirt = Open<FactorDIRT>(9);
  ASSERT_TRUE(dirt);
  EXPECT_EQ(dirt->FactorGrid(1)->TextMatrix(1, 1), "60.5");
  model[1][0].agari = 61.75f;
  testing::WriteModel(folder, TrackSurface::Dirt, model);
  EXPECT_EQ(Open<FactorDIRT>(9), dirt);
  EXPECT_EQ(dirt->FactorGrid(1)->TextMatrix(1, 1), "60.5");
  dirt->close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dirt.isNull());
  QPointer<FactorDIRT> again = Open<FactorDIRT>(9);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->FactorGrid(1)->TextMatrix(1, 1), "61.75");
}

}  // namespace
}  // namespace kov
