// The prediction button on a demo week leaves every race's bet files and each
// course-day's totals, and the window's state holds the last race's points.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <filesystem>
#include <string>

#include "app/ui/main_window.h"
#include "presentation/ui/program_end.h"
#include "presentation/user_notice.h"
#include "records/race_horse_record.h"
#include "prediction/kaime_csv.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "prediction_week.h"
#include "test_folder.h"

namespace kov {
namespace {

TEST(PredictionPointsWindow, PredictionButtonWritesEveryRacesBetFilesAndTheTotals) {
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  InstallMessageBoxes(&boxes);
  InstallLauncher(&launcher);
  SetProgramEndHandler([] {});
  {
    KOVF1THISWEEKN window;
    window.Today = [] {
      return std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::November, std::chrono::day{1}};
    };
    window.Form_Load();
    window.show();
    testing::PrepareDemoWeek(folder, "results");
    testing::WriteExtendedFiles(folder);
    boxes.shown.clear();
    window.findChild<QPushButton*>(QStringLiteral("Command8"))->click();
    QApplication::processEvents();
    YOSOKEKKATHISWEEKN* prediction = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<YOSOKEKKATHISWEEKN*>(w); p && p->isVisible()) prediction = p;
    ASSERT_NE(prediction, nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0]);

    const PredictionState& state = prediction->State();
    ASSERT_GT(state.RaceCount, 0);
    for (int r = 1; r <= state.RaceCount; ++r) {
      const std::string& key = state.RaceKeys[r];
      for (const char* suffix : {"SORT.dat", "LUPSORT.dat", "UMARENSORT.dat", "UMATANSORT.dat", "SANRENSORT.dat",
                                 "SANRENTANSORT.dat"}) {
        EXPECT_TRUE(folder.Exists("KAIME/" + key + suffix)) << key << suffix;
      }
      for (BetCsvKind kind : {BetCsvKind::kUmaren, BetCsvKind::kWide, BetCsvKind::kUmatan, BetCsvKind::kSanrenpuku,
                              BetCsvKind::kSanrentan}) {
        EXPECT_TRUE(folder.Exists(BetCsvPath(RuleOf(kind).folder, key, state.Codes))) << key;
      }
    }
    // Every course-day of the week has its rate files: the day key is the
    // race id (one per race in SOKUDO/RACEID.txt) without its race number.
    const std::string ids = folder.Read("SOKUDO/RACEID.txt");
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(state.RaceCount) * 18);
    for (std::size_t at = 0; at < ids.size(); at += 18) {
      const std::string day_key = ids.substr(at, 14);
      EXPECT_TRUE(folder.Exists("TEKICHU/" + day_key + "kaiteki.txt")) << day_key;
      EXPECT_TRUE(folder.Exists("TEKICHU/" + day_key + "kaitekiPC.txt")) << day_key;
    }
    // The point lists hold the last race predicted (the race display that
    // follows reloads other parts of the state for the race it shows).
    const int n = static_cast<int>(std::filesystem::file_size(folder / ("RACE/" + state.RaceKeys[state.RaceCount] + ".dat")) /
                                   kRaceHorseLength);
    EXPECT_EQ(state.UmarenPointCount, n * (n - 1) / 2);
    EXPECT_EQ(state.SanpukuPointCount, n * (n - 1) * (n - 2) / 6);
    prediction->close();
    QApplication::processEvents();
  }
  SetProgramEndHandler({});
  InstallMessageBoxes(nullptr);
  InstallLauncher(nullptr);
}

}  // namespace
}  // namespace kov
