#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "acquisition/data_service.h"
#include "acquisition/jv_parse.h"
#include "acquisition/replay_data_service.h"
#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "presentation/ui/program_end.h"
#include "presentation/ui/qt_user_notice.h"
#include "presentation/ui/status_line_box.h"
#include "presentation/user_notice.h"
#include "extended/ui/kovaltaexpdthisweekn.h"
#include "crlf_lines.h"
#include "jv_record_builder.h"
#include "model_package_fixture.h"
#include "test_folder.h"
#include "without_root.h"

namespace kov {
namespace {

using namespace std::chrono;

const std::string kHint = "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。";
const std::string kOutdated =
    "予想因子ウエイトが最新ではありません。さらに高精度の予想を望まれる場合、最新予想ウエイトを取得して下さい。";

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
    SetProgramEndHandler([this] { ++program_ends; });
    window.Today = [this] { return today; };
  }
  ~MainWindowTest() override {
    SetProgramEndHandler({});
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  // The model package file, last modified `days_old` days before today at noon.
  void WritePackage(int days_old) {
    folder.Write("OPTION1N/KYOSOBA.dat", std::string(228, ' '));
    year_month_day date{sys_days{today} - days{days_old}};
    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = 12;
    tm.tm_min = 34;
    tm.tm_sec = 56;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    utimbuf times{t, t};
    ASSERT_EQ(utime((folder / "OPTION1N/KYOSOBA.dat").c_str(), &times), 0);
  }

  void Start() {
    window.Form_Load();
    window.show();
  }

  QPushButton* Button(int n) { return window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(n)); }
  void Click(int n) { Button(n)->click(); }
  std::string Box(int n) {
    return window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text().toStdString();
  }
  QLabel* Label1() { return window.findChild<QLabel*>(QStringLiteral("Label1")); }
  uint32_t Label1Colour() { return Label1()->palette().color(QPalette::Window).rgb() & 0xFFFFFFu; }
  QRadioButton* Option1() { return window.findChild<QRadioButton*>(QStringLiteral("Option1")); }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  int program_ends = 0;
  year_month_day today{year{2026}, December, day{12}};
  KOVF1THISWEEKN window;
};

TEST_F(MainWindowTest, HasEveryControlAndIsTheSharedMainWindow) {
  for (int i = 1; i <= 16; ++i) EXPECT_NE(Button(i), nullptr) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_NE(window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i)), nullptr);
  EXPECT_NE(Label1(), nullptr);
  EXPECT_NE(Option1(), nullptr);
  EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Picture1")), nullptr);
  EXPECT_EQ(window.windowTitle().toStdString(), "KOVALTA 今週予想    Ver.2023.7.16X (2014.1.4-2019.7.29　BASE)");
  EXPECT_EQ(Label1Colour(), 0xFF80FFu);
  EXPECT_FALSE(Option1()->isChecked());

  EXPECT_EQ(KOVF1THISWEEKN::Instance(), &window);
  MainStatusBoard().SetStatusText(4, "構造処理中");
  EXPECT_EQ(Box(4), "構造処理中");
}

TEST_F(MainWindowTest, CarriesEveryCaptionOfItsDesign) {
  const char* const captions[17] = {nullptr,
                                    "設定",
                                    "①　　今週開催取得",
                                    "今週オッズ取得",
                                    "②　構造・中止処理",
                                    "芝予想因子ウエイト",
                                    "③ 拡大構造体展開",
                                    "オッズ処理",
                                    "⑥　***　予想・結果　***",
                                    "ダート予想因子ウエイト",
                                    "障害予想因子ウエイト",
                                    "過去予想成績",
                                    "Ⅰ　速報情報(一括）",
                                    "Ⅳ　速報処理(一括）",
                                    "回収率・的中率の検証ブログ",
                                    "万馬券リスト",
                                    "最新予想因子ウエイトへの更新サイト"};
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(Button(i)->text().toStdString(), captions[i]) << "Command" << i;
  EXPECT_EQ(Option1()->text().toStdString(), " 中止処理を選択。通常は何もしないでください。");

  std::vector<std::string> frames;
  for (QGroupBox* frame : window.findChildren<QGroupBox*>()) frames.push_back(frame->title().toStdString());
  for (const char* frame : {"今週の予想  (金曜12時以降）", "今週のオッズ （月曜14時以降）", "随時  (予想支援の参考として使用）",
                            "速報　（予想・結果表示後使用）", "予想"})
    EXPECT_NE(std::find(frames.begin(), frames.end(), frame), frames.end()) << frame;
  std::vector<std::string> labels;
  for (QLabel* label : window.findChildren<QLabel*>()) labels.push_back(label->text().toStdString());
  for (const char* label : {"今週の結果　(月曜14時以降）", "　注：オッズ情報が必要であれば行う"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
}

TEST_F(MainWindowTest, FirstStartPreparesTheFolderAndReportsTheMissingPackage) {
  for (const char* name : {"SERIALTIME.dat", "HRRIALTIME.dat", "RARIALTIME.dat", "O1RIALTIME.dat", "O2RIALTIME.dat",
                           "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"})
    folder.Write(name, "previous run");
  Start();

  for (const char* name : {"KAIME", "RACE", "SHUTSUBAHYO", "TEKICHU", "TANFUKU", "TANFUKU2", "UMAGOTOEXTHISWEEKN",
                           "UMAGOTOTHISWEEKN", "TANSHO", "FUKUSHO", "UMAREN", "UMATAN", "SANRENPUKU", "SANRENTAN",
                           "WIDE", "SOKUDO", "quorvel_daxi_wp", "quorvel_daxi_yosou", "quorvel_daxi_pdf"})
    EXPECT_TRUE(std::filesystem::is_directory(folder / name)) << name;
  for (const char* name : {"SERIALTIME.dat", "HRRIALTIME.dat", "RARIALTIME.dat", "O1RIALTIME.dat", "O2RIALTIME.dat",
                           "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"})
    EXPECT_FALSE(folder.Exists(name)) << name;

  EXPECT_EQ(AppFolder, folder.path().string() + "/");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0],
            AppFolder + "自己解凍EXEにある展開先の指定をクリックして予想因子パラメータをセットして下さい。");
  EXPECT_EQ(Label1()->text().toStdString(),
            "まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。");
  EXPECT_EQ(Label1Colour(), 0xFF80FFu);
  EXPECT_EQ(Box(2), kHint);
}

TEST_F(MainWindowTest, ASecondStartFindsEveryFolderAndGoesOnQuietly) {
  WritePackage(10);
  Start();
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  folder.Write("TEKICHU/20261205tekichu.txt", "kept");
  folder.Write("RACE/202612050611.dat", "kept");
  window.SetStatusText(2, "前の表示");
  folder.Write("HRRIALTIME.dat", "previous run");

  window.Form_Load();  // the program started again in the same folder
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  for (const char* name : {"KAIME", "RACE", "SHUTSUBAHYO", "TEKICHU", "TANFUKU", "TANFUKU2", "UMAGOTOEXTHISWEEKN",
                           "UMAGOTOTHISWEEKN", "TANSHO", "FUKUSHO", "UMAREN", "UMATAN", "SANRENPUKU", "SANRENTAN",
                           "WIDE", "SOKUDO", "quorvel_daxi_wp", "quorvel_daxi_yosou", "quorvel_daxi_pdf"})
    EXPECT_TRUE(std::filesystem::is_directory(folder / name)) << name;
  EXPECT_EQ(folder.Read("TEKICHU/20261205tekichu.txt"), "kept");
  EXPECT_EQ(folder.Read("RACE/202612050611.dat"), "kept");
  EXPECT_FALSE(folder.Exists("HRRIALTIME.dat"));
  EXPECT_EQ(Label1Colour(), 0x80FF80u);
  EXPECT_EQ(Box(2), kHint);
}

TEST_F(MainWindowTest, TheWholePackageCaptionWrapsInsideLabel1) {
  WritePackage(10);
  Start();
  QLabel* label = Label1();
  ASSERT_TRUE(label->wordWrap());
  const QString ending = QString::fromUtf8("新しい日付のバージョンまたは最新因子ウエイトはサポートサイトよりダウンロードして下さい。");
  ASSERT_TRUE(label->text().endsWith(ending)) << label->text().toStdString();

  // The caption's lines at the label's width fit in the label, at the window's
  // own width and in a label much narrower than the caption.
  auto expect_whole_caption_visible = [&](const char* when) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                         -label->margin());
    const QRect needed =
        QFontMetrics(label->font()).boundingRect(QRect(0, 0, inside.width(), 100000), Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.width(), inside.width()) << when;
    EXPECT_LE(needed.height(), inside.height()) << when << ": " << needed.height() << " of " << inside.height();
  };
  expect_whole_caption_visible("window width");
  label->setMaximumWidth(260);
  expect_whole_caption_visible("narrow label");

  // A later step writes the caption again while the window is open.
  window.SetPackageLabel(std::string(kHint) + std::string(ending.toStdString()) + std::string(ending.toStdString()));
  expect_whole_caption_visible("longer caption written later");
}

TEST_F(MainWindowTest, PresentPackageShowsItsDateAndWarnsOnlyWhenOlderThanAThousandDays) {
  for (int days_old : {1000, 1001}) {
    boxes.shown.clear();
    WritePackage(days_old);
    Start();
    EXPECT_EQ(Label1Colour(), 0x80FF80u);
    year_month_day date{sys_days{today} - days{days_old}};
    char date_text[32];
    std::snprintf(date_text, sizeof date_text, "%04d/%02u/%02u 12:34:56", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    EXPECT_TRUE(Label1()->text().startsWith(QString::fromUtf8("予想因子ウエイトは展開されています。作成日は ") +
                                            date_text + QString::fromUtf8(" です。")))
        << Label1()->text().toStdString();
    if (days_old == 1000) {
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0], AppFolder + kOutdated);
    }
    EXPECT_EQ(Box(2), kHint);  // start-up goes on after the advice
  }
}

TEST_F(MainWindowTest, ScratchChoiceOfStructureAndPredictionButtons) {
  Start();
  Click(4);
  EXPECT_EQ(window.ZansaFlag, 1);  // unselected: structure pass only
  Option1()->click();
  ASSERT_TRUE(Option1()->isChecked());
  Click(4);
  EXPECT_EQ(window.ZansaFlag, 0);
  EXPECT_TRUE(Option1()->isChecked());  // only the prediction button clears the choice

  Click(8);
  EXPECT_EQ(window.ZansaFlag, 0);
  EXPECT_FALSE(Option1()->isChecked());
  Click(8);
  EXPECT_EQ(window.ZansaFlag, 1);
  EXPECT_FALSE(Option1()->isChecked());
  Option1()->click();
  EXPECT_TRUE(Option1()->isChecked());  // selectable again after being cleared
}

TEST_F(MainWindowTest, ButtonsShowTheirStartTextBeforeTheWorkAndTheirEndTextAfter) {
  WritePackage(10);
  Start();
  struct Case {
    int button;
    int box;
    std::string start;
    std::string end;
    std::string umaren_1_2;  // the table's 馬連 1-2 value: odds / 10 of the button's source
  };
  // One race's 馬連 odds of each source, so that both odds buttons have tables
  // to build, and each table tells which source it came from.
  O2Fields o2;
  o2.RecordSpec = "O2";
  o2.RaceId16 = testing::MakeRaceId("2020", "0725", "05", "02", "03", "11");
  o2.CrLf = "\r\n";
  o2.OddsUmaren[0] = {"0102", "000123", "001"};
  folder.Write("O2THISWEEKN.dat", ComposeDelivered(o2));
  o2.OddsUmaren[0] = {"0102", "000456", "001"};
  folder.Write("O2RIALTIME.dat", ComposeDelivered(o2));
  // Line 1 x 19 + 2 of the pair table.
  auto umaren_1_2 = [&] {
    std::vector<std::string> lines = testing::CrLfLines(folder.Read("KAIME/202007250511UMARENODDS.dat"));
    return lines.size() > 21 ? lines[21] : std::string();
  };
  const Case cases[] = {
      {7, 2, "今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。", "今週のオッズ処理終了", "12.3"},
      {13, 3, "速報オッズ処理を開始しました。しばらくお待ちください。。。。。。", "速報オッズ処理終了", "45.6"},
      {7, 2, "今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。", "今週のオッズ処理終了", "12.3"},
  };
  for (const Case& c : cases) {
    std::string seen_while_working;
    QMetaObject::invokeMethod(qApp, [&] { seen_while_working = Box(c.box); }, Qt::QueuedConnection);
    Click(c.button);
    EXPECT_EQ(seen_while_working, c.start) << c.button;
    EXPECT_EQ(Box(c.box), c.end) << c.button;
    EXPECT_EQ(umaren_1_2(), c.umaren_1_2) << c.button;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindowTest, HistoryButtonsShowTheirStartTextBeforeTheWindowLoads) {
  WritePackage(10);
  Start();
  const std::pair<int, const char*> buttons[] = {
      {11, "過去の予想成績を開始しました。しばらくお待ちください。。。。。。。"},
      {15, "過去の的中リストを開始しました。しばらくお待ちください。。。。。。。"}};
  const char* const end_texts[] = {"過去の予想成績終了", "過去の的中リスト終了"};
  for (std::size_t i = 0; i < 2; ++i) {
    const int button = buttons[i].first;
    std::string seen_while_working;
    bool buttons_off_while_working = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          seen_while_working = Box(6);
          buttons_off_while_working = !Button(button)->isEnabled() && !Button(8)->isEnabled();
        },
        Qt::QueuedConnection);
    Click(button);
    EXPECT_EQ(seen_while_working, buttons[i].second);
    EXPECT_TRUE(buttons_off_while_working) << "the step guard holds the buttons while the window loads";
    EXPECT_EQ(Box(6), end_texts[i]);
    EXPECT_TRUE(Button(button)->isEnabled());
  }
  EXPECT_TRUE(boxes.shown.empty());
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "KakoSeiseki" || top->objectName() == "TekichuList") top->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, ExpansionButtonEndsTheProgramWithoutTheModelPackage) {
  WritePackage(5);
  Start();
  std::filesystem::remove(folder / "OPTION1N/KYOSOBA.dat");
  Click(6);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0],
            AppFolder + "に参照場所(展開フォルダ）に初回予想因子ウエイトが有りませんので、ソフトを終了します。");
  EXPECT_EQ(program_ends, 1);
}

constexpr const char* kUnreadablePackageFolder = "KOVALTA_CHILD_UNREADABLE_PACKAGE";

// A package folder the operator cannot search is no missing package: ③ names
// the folder as unreadable with the system's reason, opens no window, and the
// program goes on. Root searches any folder, so the clicks run in a child
// program without root rights (MainWindowChild).
TEST_F(MainWindowTest, ExpansionButtonTellsAnUnreadablePackageFolderAndGoesOn) {
  WritePackage(5);
  testing::GiveToUnprivileged(folder.path());
  ASSERT_EQ(chmod((folder / "OPTION1N").c_str(), 0000), 0);
  const std::string child = testing::RunTestWithoutRoot("MainWindowChild.ExpansionOverAnUnreadablePackageFolder",
                                                        {{kUnreadablePackageFolder, folder.path().string()}});
  chmod((folder / "OPTION1N").c_str(), 0755);
  EXPECT_EQ(child, "");
}

TEST(MainWindowChild, ExpansionOverAnUnreadablePackageFolder) {
  const char* folder = std::getenv(kUnreadablePackageFolder);
  if (!folder) GTEST_SKIP() << "the child of a permission case only";
  OverrideAppPath(folder);
  AppFolder = AppPath();
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  int program_ends = 0;
  SetProgramEndHandler([&] { ++program_ends; });
  const std::string unreadable = AppFolder + "OPTION1N を読めません（アクセス権がありません）。";
  {
    KOVF1THISWEEKN window;
    window.Form_Load();
    window.show();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].find(unreadable), std::string::npos) << boxes.shown[0];
    EXPECT_EQ(boxes.shown[0].find("展開先の指定をクリック"), std::string::npos) << boxes.shown[0];
    boxes.shown.clear();
    window.findChild<QPushButton*>(QStringLiteral("Command6"))->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].rfind(unreadable, 0), 0u) << boxes.shown[0];
    EXPECT_EQ(boxes.shown[0].find("有りません"), std::string::npos) << boxes.shown[0];
    EXPECT_EQ(program_ends, 0);
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(qobject_cast<KOVALTAEXPDTHISWEEKN*>(w) && w->isVisible()) << "no window without its models";
  }
  SetProgramEndHandler({});
  InstallMessageBoxes(nullptr);
}

TEST_F(MainWindowTest, ExpansionButtonRefreshesThePackageLabelAndOpensTheWindowWithItsModels) {
  Start();  // missing at start-up: designed colour
  boxes.shown.clear();
  WritePackage(3);
  testing::WriteSmallPackage(folder);
  Click(6);
  EXPECT_EQ(program_ends, 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Label1Colour(), 0x80FF80u);
  EXPECT_TRUE(Label1()->text().contains(QString::fromUtf8("サポートサイトよりダウンロードして下さい。")));

  QPointer<KOVALTAEXPDTHISWEEKN> expansion;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<KOVALTAEXPDTHISWEEKN*>(w); e && e->isVisible()) expansion = e;
  ASSERT_TRUE(expansion);
  EXPECT_TRUE(expansion->ModelStatus().complete()) << expansion->ModelStatus().Text();
  for (TrackSurface surface : kTrackSurfaces) EXPECT_GT(expansion->ModelSets()[surface].TotalData[1], 0);
  expansion->close();
  QApplication::processEvents();
}

TEST_F(MainWindowTest, TheDemoPackageUnpackedByZuravoExeTurnsTheStartUpLabelGreen) {
  ASSERT_EQ(std::system((testing::DemoProgram() + " --scale test " + folder.path().string() + " >/dev/null").c_str()), 0);
  Start();
  EXPECT_EQ(Label1Colour(), 0xFF80FFu);  // packed only: the operator is asked to unpack it
  ASSERT_EQ(std::system((folder / "ZURAVO.EXE").string().c_str()), 0);
  boxes.shown.clear();
  window.Form_Load();
  EXPECT_EQ(Label1Colour(), 0x80FF80u);
  EXPECT_TRUE(Label1()->text().contains(QStringLiteral("2024/10/31")));  // the package's own date
  EXPECT_TRUE(boxes.shown.empty());
}

// The package program that ① starts unpacks the package while the operator
// waits: the label tells the package is in place as soon as the step has ended,
// as it does when the operator unpacks it by hand and comes back to the window.
// Neither label names a part of a desktop the program may not have.
TEST_F(MainWindowTest, ThePackageLabelTurnsGreenWhoeverPutThePackageInPlace) {
  class UnpackingLauncher : public RecordingLauncher {
   public:
    bool StartProgram(const std::string& program, std::string& error) override {
      RecordingLauncher::StartProgram(program, error);
      return std::system(("'" + program + "' >/dev/null").c_str()) == 0;
    }
  } unpacking;
  InstallLauncher(&unpacking);
  ASSERT_EQ(std::system((testing::DemoProgram() + " --scale test " + folder.path().string() + " >/dev/null").c_str()), 0);
  ReplayDataService service;
  window.JVLink1 = &service;
  Start();
  const QString missing = QString::fromUtf8(
      "まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。");
  EXPECT_EQ(Label1()->text(), missing);
  Click(2);  // ① finds the stallion table missing and starts the package program
  EXPECT_EQ(unpacking.programs, (std::vector<std::string>{AppFolder + "ZURAVO.EXE"}));
  EXPECT_EQ(Label1Colour(), 0x80FF80u);
  EXPECT_TRUE(Label1()->text().startsWith(QString::fromUtf8("予想因子ウエイトは展開されています。作成日は 2024/10/31")))
      << Label1()->text().toStdString();

  // Unpacked by hand while the window waits: seen when the window is active again.
  std::filesystem::remove_all(folder / "OPTION1N");
  window.Form_Load();
  ASSERT_EQ(Label1()->text(), missing);
  ASSERT_EQ(std::system(("'" + (folder / "ZURAVO.EXE").string() + "' >/dev/null").c_str()), 0);
  QEvent activation(QEvent::ActivationChange);
  QApplication::setActiveWindow(&window);
  QApplication::sendEvent(&window, &activation);
  EXPECT_EQ(Label1Colour(), 0x80FF80u);
  EXPECT_FALSE(Label1()->text().contains(QString::fromUtf8("タスクバー")));
  InstallLauncher(&launcher);
}

// A status text longer than its box leaves the window as wide as it was: the
// box shows the text from its beginning and whole in its tooltip, and a short
// text after it finds the window as before.
TEST_F(MainWindowTest, ALongStatusTextNeverWidensTheWindow) {
  WritePackage(10);
  Start();
  QApplication::processEvents();
  const int width = window.width();
  const int least = window.minimumSizeHint().width();
  std::string long_text;
  for (int i = 0; i < 6; ++i) long_text += "過去の予想成績を開始しました。しばらくお待ちください。。。。。。。";
  for (int box = 1; box <= 6; ++box) {
    window.SetStatusText(box, long_text);
    QApplication::processEvents();
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(box));
    EXPECT_EQ(edit->text().toStdString(), long_text) << box;
    EXPECT_EQ(edit->toolTip().toStdString(), long_text) << box;
    EXPECT_EQ(edit->cursorPosition(), 0) << box;
    EXPECT_EQ(window.width(), width) << box;
    EXPECT_EQ(window.minimumSizeHint().width(), least) << box;
    window.SetStatusText(box, "過去の予想成績終了");
  }
  EXPECT_LE(window.frameGeometry().width(), 1280);
}

// The start-up hint is longer than its box: it wraps over the lines it needs,
// all of them inside the box, and the window keeps its width. A short text
// takes the box back to one line.
TEST_F(MainWindowTest, TheStartUpHintWrapsWholeInsideItsBox) {
  WritePackage(10);
  Start();
  QApplication::processEvents();
  auto* box = window.findChild<StatusLineBox*>(QStringLiteral("Text2"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->text().toStdString(), kHint);
  const QFontMetrics metrics(box->font());
  const QRect area = box->TextArea();
  ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(kHint)), area.width()) << "the hint must be wider than its box";
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), Qt::TextWordWrap, box->text());
  EXPECT_GE(box->LinesShown(), 2);
  EXPECT_LE(wrapped.height(), area.height());
  EXPECT_LE(wrapped.width(), area.width());
  EXPECT_LE(window.frameGeometry().width(), 1280);
  const int one_line = window.findChild<QLineEdit*>(QStringLiteral("Text5"))->height();
  window.SetStatusText(2, "今週のオッズ処理終了");
  QApplication::processEvents();
  EXPECT_EQ(box->LinesShown(), 1);
  EXPECT_EQ(box->height(), one_line);
}

// Enter and the keypad's Enter press the focused button as Space does, once
// for each press; an option button is left to Space.
TEST_F(MainWindowTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
  WritePackage(10);
  Start();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const std::pair<Qt::Key, Qt::KeyboardModifiers> presses[] = {
      {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
  for (const auto& [key, modifiers] : presses) {
    launcher.urls.clear();
    Button(14)->setFocus();
    ASSERT_TRUE(Button(14)->hasFocus());
    QTest::keyClick(Button(14), key, modifiers);
    EXPECT_EQ(launcher.urls.size(), 1u) << "key " << key;
  }
  Option1()->setFocus();
  QTest::keyClick(Option1(), Qt::Key_Return);
  EXPECT_FALSE(Option1()->isChecked());
}

TEST_F(MainWindowTest, WebButtonsOpenTheDocumentationPages) {
  Start();
  Click(14);
  Click(16);
  ASSERT_EQ(launcher.urls.size(), 2u);
  EXPECT_EQ(launcher.urls[0], "file://" + AppFolder + "docs/return-rates.html");
  EXPECT_EQ(launcher.urls[1], "file://" + AppFolder + "docs/model-weights.html");
}

TEST_F(MainWindowTest, ClickingThePictureEndsTheProgram) {
  Start();
  QLabel* picture = window.findChild<QLabel*>(QStringLiteral("Picture1"));
  QPointF inside(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, inside, picture->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, picture->mapToGlobal(inside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &press);
  QApplication::sendEvent(picture, &release);
  EXPECT_EQ(program_ends, 1);
}

TEST(QtLauncher, StartsAProgramWithoutWaitingAndSaysWhyWhenItCannot) {
  testing::TempAppFolder folder;
  QtLauncher launcher;
  std::string error;
  const std::string program = (folder / "ZURAVO.EXE").string();
  EXPECT_FALSE(launcher.StartProgram(program, error));
  EXPECT_EQ(error, "ファイルがありません");

  folder.Write("ZURAVO.EXE", "#!/bin/sh\nsleep 1\necho unpacked > OPTION1N.txt\n");
  EXPECT_FALSE(launcher.StartProgram(program, error));  // not executable
  EXPECT_EQ(error, "実行できるファイルではありません");

  // A program of another system: said in the operator's words, not the system's.
  folder.Write("ZURAVO.EXE", std::string("MZ\x90\0\3\0\0\0", 8));
  std::filesystem::permissions(folder / "ZURAVO.EXE", std::filesystem::perms::owner_all);
  EXPECT_FALSE(launcher.StartProgram(program, error));
  EXPECT_EQ(error, "実行できる形式ではありません");

  folder.Write("ZURAVO.EXE", "#!/bin/sh\nsleep 1\necho unpacked > OPTION1N.txt\n");
  std::filesystem::permissions(folder / "ZURAVO.EXE", std::filesystem::perms::owner_all);
  const auto started = steady_clock::now();
  ASSERT_TRUE(launcher.StartProgram(program, error)) << error;
  EXPECT_LT(steady_clock::now() - started, milliseconds(800));  // it runs on alone
  EXPECT_FALSE(folder.Exists("OPTION1N.txt"));
  for (int i = 0; i < 100 && !folder.Exists("OPTION1N.txt"); ++i) std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(folder.Read("OPTION1N.txt"), "unpacked\n");  // in the program's own folder
}

}  // namespace
}  // namespace kov
