#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "app/startup.h"
#include "app/web_addresses.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "acquisition/model_package.h"
#include "presentation/user_notice.h"
#include "test_folder.h"
#include "without_root.h"

namespace kov {
namespace {

using namespace std::chrono;
using testing::TempAppFolder;

const std::string kMissingMessage = "自己解凍EXEにある展開先の指定をクリックして予想因子パラメータをセットして下さい。";
const std::string kMissingLabel =
    "まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。";
const std::string kOutdated =
    "予想因子ウエイトが最新ではありません。さらに高精度の予想を望まれる場合、最新予想ウエイトを取得して下さい。";
const std::string kHint = "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。";

// Sets a file's modification time to a local date and clock time.
void SetModified(const std::filesystem::path& file, year_month_day date, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(date.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  utimbuf times{t, t};
  ASSERT_EQ(utime(file.c_str(), &times), 0);
}

year_month_day DaysBefore(year_month_day today, int days) { return year_month_day{sys_days{today} - std::chrono::days{days}}; }

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
  }
  void TearDown() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }
  // As the main window starts: start-up opens no box itself, the window shows
  // what it returns in one.
  void Start() {
    const std::size_t before = boxes.shown.size();
    const StepNotes told = RunStartup(board, today);
    EXPECT_EQ(boxes.shown.size(), before) << "start-up itself opens no box";
    Messages().ShowNotes(told, StartupMessage(told));
  }
  void WritePackage(year_month_day date, int hour = 12, int minute = 0, int second = 0) {
    folder.Write("OPTION1N/KYOSOBA.dat", std::string(228, ' '));
    SetModified(folder / "OPTION1N/KYOSOBA.dat", date, hour, minute, second);
  }

  TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  RecordingStatusBoard board;
  const year_month_day today{year{2026}, December, day{12}};
};

TEST_F(StartupTest, CreatesTheFoldersAndASecondStartFindsThemAll) {
  WritePackage(today);
  Start();
  for (std::string_view name : kStartupFolders) EXPECT_TRUE(std::filesystem::is_directory(folder / name)) << name;
  EXPECT_FALSE(folder.Exists("JRACODE"));  // arrives with the code table, never made here
  EXPECT_EQ(board.StatusText(2), kHint);
  EXPECT_TRUE(boxes.shown.empty());

  folder.Write("TEKICHU/keep.txt", "x");
  Start();
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  EXPECT_EQ(folder.Read("TEKICHU/keep.txt"), "x");
  EXPECT_EQ(board.StatusText(2), kHint);
}

TEST_F(StartupTest, AFolderThatCannotBeMadeIsReportedAndTheRestGoesOn) {
  WritePackage(today);
  folder.Write("RACE", "a file where a folder belongs");
  Start();
  EXPECT_TRUE(std::filesystem::is_directory(folder / "quorvel_daxi_pdf"));
  EXPECT_EQ(folder.Read("RACE"), "a file where a folder belongs");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("RACE"), std::string::npos);
  EXPECT_EQ(board.StatusText(2), kHint);
}

TEST_F(StartupTest, PresentPackageTurnsTheLabelGreenWithItsDate) {
  WritePackage(year_month_day{year{2026}, December, day{3}}, 9, 5, 7);
  Start();
  EXPECT_EQ(board.label_colour, 0x80FF80u);
  EXPECT_EQ(board.label,
            "予想因子ウエイトは展開されています。作成日は 2026/12/03 09:05:07 です。"
            "これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。無ければそのまま続行して下さい。"
            "新しい日付のバージョンまたは最新因子ウエイトはサポートサイトよりダウンロードして下さい。");
  EXPECT_TRUE(boxes.shown.empty());

  // The structure pass shows the same caption without the support-site sentence.
  RecordingStatusBoard pass_board;
  EXPECT_TRUE(ShowModelPackageReady(pass_board, PackageReadyAdvice::kWithoutSupportSite));
  EXPECT_EQ(pass_board.label.find("サポートサイト"), std::string::npos);
  EXPECT_NE(pass_board.label.find("2026/12/03 09:05:07 です。"), std::string::npos);
}

// The package is made on a system whose names ignore letter case.
TEST_F(StartupTest, ThePackageIsFoundWhateverTheLetterCaseOfItsNames) {
  folder.Write("option1n/Kyosoba.DAT", std::string(228, ' '));
  SetModified(folder / "option1n/Kyosoba.DAT", year_month_day{year{2026}, December, day{3}}, 9, 5, 7);
  Start();
  EXPECT_EQ(board.label_colour, 0x80FF80u);
  EXPECT_NE(board.label.find("2026/12/03 09:05:07"), std::string::npos);
  EXPECT_EQ(ModelPackageAgeDays(today), 9);
  EXPECT_TRUE(boxes.shown.empty());
  RecordingStatusBoard pass_board;  // the structure pass looks the same way
  EXPECT_TRUE(ShowModelPackageReady(pass_board, PackageReadyAdvice::kWithoutSupportSite));
}

TEST_F(StartupTest, MissingPackageGivesTheMessageAndLabelTextInTheDesignedColour) {
  Start();
  ASSERT_EQ(boxes.shown.size(), 1u);  // no age message for a missing file
  EXPECT_EQ(boxes.shown[0], AppFolder + kMissingMessage);
  EXPECT_EQ(board.label, kMissingLabel);
  EXPECT_EQ(board.label_colour, kLabel1DesignColour);
  EXPECT_EQ(board.StatusText(2), kHint);
  EXPECT_FALSE(ModelPackageAgeDays(today).has_value());
}

// A package folder the operator cannot search is told as unreadable, with the
// system's reason, never as a package not unpacked; start-up goes on. Root
// searches any folder, so start-up runs in a child that has given up root.
TEST_F(StartupTest, APackageFolderThatCannotBeReadIsToldAsUnreadableNotAsMissing) {
  WritePackage(today);
  testing::GiveToUnprivileged(folder.path());
  ASSERT_EQ(chmod((folder / "OPTION1N").c_str(), 0000), 0);
  const std::string seen = testing::RunWithoutRoot([this] {
    Start();
    std::string told = board.label + '\x1E' + board.StatusText(2);
    for (const std::string& box : boxes.shown) told += '\x1E' + box;
    return told;
  });
  chmod((folder / "OPTION1N").c_str(), 0755);
  const std::string unreadable = AppFolder + "OPTION1N を読めません（アクセス権がありません）。";
  EXPECT_EQ(seen.rfind(unreadable, 0), 0u) << "the package label: " << seen;
  EXPECT_NE(seen.find('\x1E' + kHint + '\x1E'), std::string::npos) << seen;
  EXPECT_NE(seen.find("\x1E起動時の準備で次の処理ができませんでした。"), std::string::npos) << seen;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\x1E'), 2) << "one box: " << seen;
  EXPECT_NE(seen.rfind(unreadable), 0u) << "the box names it too: " << seen;
  EXPECT_EQ(seen.find(kMissingMessage), std::string::npos) << seen;
  EXPECT_EQ(seen.find(kMissingLabel), std::string::npos) << seen;
}

TEST_F(StartupTest, PackageAgeCountsCalendarDaysAndWarnsOnlyBeyondAThousand) {
  struct Case {
    int days_old;
    int hour;
    year_month_day today;
    bool warned;
  };
  const year_month_day leap_day_after{year{2024}, March, day{1}};
  for (Case c : {Case{1000, 23, today, false}, {1001, 0, today, true}, {1000, 0, today, false},
                 {-3, 12, today, false}, {0, 23, today, false}, {2, 12, leap_day_after, false},
                 {20000, 12, today, true}}) {
    boxes.shown.clear();
    WritePackage(DaysBefore(c.today, c.days_old), c.hour, 59, 59);
    EXPECT_EQ(ModelPackageAgeDays(c.today), c.days_old) << c.days_old;
    StepNotes notes;
    WarnWhenModelPackageOld(c.today, notes);
    boxes.ShowNotes(notes);
    if (c.warned) {
      ASSERT_EQ(boxes.shown.size(), 1u) << c.days_old;
      EXPECT_EQ(boxes.shown[0], AppFolder + kOutdated);
    } else {
      EXPECT_TRUE(boxes.shown.empty()) << c.days_old;
    }
  }
  // 2024-02-28 to 2024-03-01 crosses the leap day.
  WritePackage(year_month_day{year{2024}, February, day{28}});
  EXPECT_EQ(ModelPackageAgeDays(leap_day_after), 2);
}

TEST_F(StartupTest, DeletesTheEightRealTimeFilesAndNothingElse) {
  WritePackage(today);
  for (std::string_view name : kRealTimeFiles) folder.Write(name, "old");
  folder.Write("RATHISWEEKN.dat", "week");
  folder.Write("O2THISWEEKN.dat", "week");
  Start();
  for (const char* name : {"SERIALTIME.dat", "HRRIALTIME.dat", "RARIALTIME.dat", "O1RIALTIME.dat", "O2RIALTIME.dat",
                           "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"})
    EXPECT_FALSE(folder.Exists(name)) << name;
  EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), "week");
  EXPECT_EQ(folder.Read("O2THISWEEKN.dat"), "week");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, ModelPackageStartsWhenExecutableAndSaysSoWhenNot) {
  const std::string failure = TryStartModelPackage();
  EXPECT_NE(failure.find(AppFolder + "ZURAVO.EXE"), std::string::npos);
  EXPECT_NE(failure.find("起動できませんでした"), std::string::npos);

  folder.Write("ZURAVO.EXE", "#!/bin/sh\n");
  std::filesystem::permissions(folder / "ZURAVO.EXE", std::filesystem::perms::owner_all);
  EXPECT_EQ(TryStartModelPackage(), "");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(launcher.programs.back(), AppFolder + "ZURAVO.EXE");
}

// A board whose package label fails at its first setting, as a step of the load step might.
class FailingOnceBoard : public RecordingStatusBoard {
 public:
  void SetPackageLabel(const std::string& text) override {
    if (failures_left-- > 0) throw std::runtime_error("label failed");
    RecordingStatusBoard::SetPackageLabel(text);
  }
  int failures_left = 1;
};

TEST_F(StartupTest, AFailingStepIsSkippedAndTheNextStepsRun) {
  FailingOnceBoard failing;
  for (std::string_view name : kRealTimeFiles) folder.Write(name, "old");
  const StepNotes told = RunStartup(failing, today);  // the missing-package label fails
  for (std::string_view name : kRealTimeFiles) EXPECT_FALSE(folder.Exists(name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder / "quorvel_daxi_pdf"));
  EXPECT_EQ(failing.StatusText(2), kHint);
  ASSERT_EQ(told.Failures().size(), 1u);  // the failure names the skipped step
  EXPECT_NE(told.Failures()[0].find("予想因子ウエイトの確認（label failed）"), std::string::npos) << told.Failures()[0];
  const std::string message = StartupMessage(told);
  EXPECT_EQ(message.rfind("起動時の準備で次の処理ができませんでした。", 0), 0u) << message;
}

// What a killed ⑤ (before the moment its run counts as done: its staging
// folder still .staging-extended) and a killed ⑥ (after it:
// .staging-prediction.commit) left: each staging lists the folders of its
// staged files, ".<target>.staged-<step>-<n>" beside their targets.
TEST_F(StartupTest, StepsCutOffMidwayAreUndoneOrFinishedAndToldInTheOneMessage) {
  WritePackage(today);
  folder.Write("UMAGOTOEXTHISWEEKN/2019100001EX.dat", "earlier run");
  folder.Write("UMAGOTOEXTHISWEEKN/.2019100001EX.dat.staged-extended-7", "cut-off run");
  folder.Write(".staging-extended/folders", "UMAGOTOEXTHISWEEKN\n");
  folder.Write("TEKICHU/20241102050308tekichu.txt", "earlier run");
  folder.Write("TEKICHU/.20241102050308tekichu.txt.staged-prediction-3", "cut-off run");
  folder.Write("TEKICHU/.20241102050308lupRCM.txt.staged-prediction-4", "cut-off run, a new file");
  folder.Write(".staging-prediction.commit/folders", "TEKICHU\n");

  Start();
  EXPECT_EQ(folder.Read("UMAGOTOEXTHISWEEKN/2019100001EX.dat"), "earlier run");
  EXPECT_EQ(folder.Read("TEKICHU/20241102050308tekichu.txt"), "cut-off run");
  EXPECT_EQ(folder.Read("TEKICHU/20241102050308lupRCM.txt"), "cut-off run, a new file");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".staged"), std::string::npos) << entry.path();
  EXPECT_FALSE(folder.Exists(".staging-extended"));
  EXPECT_FALSE(folder.Exists(".staging-prediction.commit"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.kinds[0], MessageKind::kNotice);
  EXPECT_EQ(boxes.shown[0],
            "前回の⑤の書き込みが途中で終わっていたため、取り消しました。前のファイルがそのまま残っています。"
            "⑤をもう一度行って下さい。\n"
            "前回の⑥の書き込みが途中で終わっていたため、完了させました。");

  // Told once: the next start finds nothing left.
  Start();
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(AppPath, IsTheProgramFolderWithOneTrailingSeparatorFixedForTheProcess) {
  // The folder of the test program itself, as the platform reports it.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramFolder(), exe.parent_path().string() + "/");

  const std::string saved_path = AppPath(), saved_folder = AppFolder;
  OverrideAppPath("/opt/kovalta");
  EXPECT_EQ(AppPath(), "/opt/kovalta/");
  EXPECT_EQ(AppPath(), "/opt/kovalta/");  // the cached value, call after call
  OverrideAppPath("/opt/kovalta/");
  EXPECT_EQ(AppPath(), "/opt/kovalta/");
  OverrideAppPath("/");  // a root already ends in the separator
  EXPECT_EQ(AppPath(), "/");
  AppFolder = AppPath();
  EXPECT_EQ(AppFile("KAIME/x.dat"), "/KAIME/x.dat");
  OverrideAppPath(saved_path);
  AppFolder = saved_folder;
}

TEST(WebAddresses, ArePagesOfTheApplicationFolderAsFileAddresses) {
  std::string saved_path = AppPath(), saved_folder = AppFolder;
  OverrideAppPath("/opt/競馬 app");
  AppFolder = AppPath();
  EXPECT_EQ(PageAddress(kReturnRatesPage), "file:///opt/%E7%AB%B6%E9%A6%AC%20app/docs/return-rates.html");
  EXPECT_EQ(PageAddress(kModelWeightsPage), "file:///opt/%E7%AB%B6%E9%A6%AC%20app/docs/model-weights.html");
  OverrideAppPath(saved_path);
  AppFolder = saved_folder;
}

}  // namespace
}  // namespace kov
