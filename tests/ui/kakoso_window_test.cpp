// The past-runs window as the race display opens it over a demo week after
// ⑤: the clicked horse's runs, a second click that only raises the window,
// closing with Command1 and opening another horse, and cells that name no
// extended file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/files/id_list_file.h"
#include "presentation/ui/flex_grid.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "demo_week_steps.h"
#include "extended/code_table.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "test_folder.h"
#include "viewers/ui/kakoso_opener.h"
#include "viewers/ui/kakoso_window.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;

constexpr std::size_t kRecord = 2607;

class KakosoWindowTest : public ::testing::Test {
 protected:
  KakosoWindowTest() { InstallMessageBoxes(&boxes); }
  ~KakosoWindowTest() override {
    if (Kakoso* open = SharedWindow<Kakoso>()) open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallMessageBoxes(nullptr);
  }

  // The demo week through ⑤: every runner has its extended file.
  void PrepareWeekWithExtendedFiles() {
    testing::PrepareDemoWeek(folder, "results");
    auto sets = std::make_unique<WindowModelSets>();
    ASSERT_TRUE(LoadWindowModelSets(*sets).complete());
    ASSERT_FALSE(RunStepFive(*sets, {}).stopped);
    for (const std::string& id : IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat"))
      if (fs::exists(folder / ("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"))) ids.push_back(id);
    ASSERT_GE(ids.size(), 2u);
  }

  std::vector<std::string> Records(const std::string& id) {
    const std::string bytes = folder.Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat");
    std::vector<std::string> records;
    for (std::size_t at = 0; at + kRecord <= bytes.size(); at += kRecord) records.push_back(bytes.substr(at, kRecord));
    return records;
  }

  // The horse-name cell of the race-detail grids: the first 18 characters of
  // the name, the id and "EX.dat".
  std::string NameCell(const std::string& id) {
    const std::string name = Records(id).back().substr(788, 36);
    return DecodeCp932(Cp932LeftChars(name, 18)) + id + "EX.dat";
  }

  static std::string Cell(Kakoso* window, int row, int col) {
    return window->EXFG1->TextMatrix(row, col).toStdString();
  }

  std::set<std::string> Entries() {
    std::set<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder.path())) entries.insert(e.path().string());
    return entries;
  }

  void Screenshot(QWidget* window, const char* name) {
    const char* dir = std::getenv("KOVALTA_SCREENSHOT_DIR");
    if (!dir) return;
    QApplication::processEvents();
    window->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
  }

  TempAppFolder folder;
  RecordingMessageBoxes boxes;
  std::vector<std::string> ids;
};

TEST_F(KakosoWindowTest, AHorseNameCellShowsAllItsRunsAndASecondClickOnlyRaisesTheWindow) {
  PrepareWeekWithExtendedFiles();
  const std::string first = ids.front(), second = ids.back();
  const std::vector<std::string> runs = Records(first);

  OpenKakoso(NameCell(first));
  QPointer<Kakoso> window = SharedWindow<Kakoso>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->SelectedCellText(), NameCell(first));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("全過去走詳細  Ver.2020.7.21"));
  EXPECT_EQ(window->Command1->text(),
            QString::fromUtf8("別の競走馬の全過去走を表示させたい場合、一旦終了（ここをクリック）させて下さい。"));
  ASSERT_EQ(window->EXFG1->Rows(), 312);
  ASSERT_EQ(window->EXFG1->Cols(), static_cast<int>(runs.size()) + 1);
  EXPECT_EQ(Cell(window, 0, 1), "前 0走");
  EXPECT_EQ(Cell(window, 7, 0), "馬名");
  for (int c = 1; c <= static_cast<int>(runs.size()); ++c) {
    const std::string& run = runs[runs.size() - static_cast<std::size_t>(c)];
    EXPECT_EQ(Cell(window, 4, c), run.substr(11, 8));             // the race's date
    EXPECT_EQ(Cell(window, 6, c), run.substr(27, 13));            // bracket, horse number, id
    EXPECT_EQ(Cell(window, 6, c).substr(3), first);
    EXPECT_EQ(Cell(window, 7, c), DecodeCp932(run.substr(788, 36)));
    EXPECT_EQ(Cell(window, 47, c), run.substr(1049, 2) + " " + run.substr(1110, 4));
    // The last-3F speed figure; the build computes it for the latest four runs
    // only and leaves NUL bytes in the older ones, which show as nothing.
    const std::string figure = run.substr(1709, 7);
    EXPECT_EQ(Cell(window, 122, c), figure[0] == '\0' ? "" : figure);
    if (c == 1) {
      EXPECT_NE(figure[0], '\0');
    }
  }
  // Course names come from the demo week's code table.
  CodeTable codes;
  LoadCodeTable(codes);
  const std::string& latest = runs.back();
  EXPECT_EQ(Cell(window, 5, 1), LookupCodeTable(codes, "2001", latest.substr(19, 2), 4) + latest.substr(21, 6));
  EXPECT_FALSE(LookupCodeTable(codes, "2001", latest.substr(19, 2), 4).empty());
  Screenshot(window, "kakoso");
  window->EXFG1->ScrollTo(150, 1);
  Screenshot(window, "kakoso_speeds_and_factors");

  // Another horse while the window is open: raised, still the first horse.
  const std::string shown = Cell(window, 6, 1);
  OpenKakoso(NameCell(second));
  EXPECT_EQ(SharedWindow<Kakoso>(), window.data());
  EXPECT_EQ(window->SelectedCellText(), NameCell(first));
  EXPECT_EQ(Cell(window, 6, 1), shown);

  // Closed with Command1, the next click loads afresh.
  window->Command1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  OpenKakoso(NameCell(second));
  QPointer<Kakoso> again = SharedWindow<Kakoso>();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->EXFG1->Cols(), static_cast<int>(Records(second).size()) + 1);
  EXPECT_EQ(Cell(again, 6, 1).substr(3), second);
}

TEST_F(KakosoWindowTest, CellsThatNameNoExtendedFileShowCaptionsOnlyAndCreateNothing) {
  folder.Write("UMAGOTOEXTHISWEEKN/.keep", "");
  const std::set<std::string> before = Entries();
  struct Case {
    const char* text;
    int cols;
    const char* caption;  // of row 1
  };
  for (Case c : {Case{"1.34.50", 1, "レコードスペック"}, {"", 2, ""}, {"0123456789EX.dat", 1, "レコードスペック"},
                 {"../../../tmp/x/0123456789EX.dat.", 1, "レコードスペック"}}) {
    OpenKakoso(c.text);
    QPointer<Kakoso> window = SharedWindow<Kakoso>();
    ASSERT_TRUE(window) << c.text;
    EXPECT_EQ(window->EXFG1->Rows(), 312) << c.text;
    EXPECT_EQ(window->EXFG1->Cols(), c.cols) << c.text;
    EXPECT_EQ(Cell(window, 1, 0), c.caption) << c.text;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
  }
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Entries(), before);

  // A damaged file is told in a message; the window still opens on what could be read.
  folder.Write("UMAGOTOEXTHISWEEKN/2222222222EX.dat", std::string(100, '0'));
  OpenKakoso("2222222222EX.dat");
  QPointer<Kakoso> window = SharedWindow<Kakoso>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->EXFG1->Cols(), 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("2222222222EX.dat"), std::string::npos) << boxes.shown[0];
}

}  // namespace
}  // namespace kov
