#pragma once
// What the main window does when the program starts: prepares the application
// folder for the week's steps and finds what to tell the operator about the
// model package. Each part goes on when it fails; failures other than the
// expected ones (a folder that is already there, a file already gone) are
// collected with the package's notices and returned, and the main window shows
// them in one message, so nothing is lost silently.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/status_board.h"
#include "presentation/step_notes.h"

namespace kov {

// Working and output folders, created in this order.
inline constexpr std::array<std::string_view, 19> kStartupFolders = {
    "KAIME",   "RACE",          "SHUTSUBAHYO",     "TEKICHU",         "TANFUKU",
    "TANFUKU2", "UMAGOTOEXTHISWEEKN", "UMAGOTOTHISWEEKN", "TANSHO",   "FUKUSHO",
    "UMAREN",  "UMATAN",        "SANRENPUKU",      "SANRENTAN",       "WIDE",
    "SOKUDO",  "quorvel_daxi_wp", "quorvel_daxi_yosou", "quorvel_daxi_pdf"};

// The previous run's real-time files, deleted in this order.
inline constexpr std::array<std::string_view, 8> kRealTimeFiles = {
    "SERIALTIME.dat", "HRRIALTIME.dat", "RARIALTIME.dat", "O1RIALTIME.dat",
    "O2RIALTIME.dat", "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"};

inline constexpr std::string_view kStartupHint = "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。";
inline constexpr std::string_view kPackageMissingMessage =
    "自己解凍EXEにある展開先の指定をクリックして予想因子パラメータをセットして下さい。";
inline constexpr std::string_view kPackageOutdatedMessage =
    "予想因子ウエイトが最新ではありません。さらに高精度の予想を望まれる場合、最新予想ウエイトを取得して下さい。";
// A package older than this many days is reported as not the newest.
inline constexpr int kPackageMaxAgeDays = 1000;

// Each returns a description of every real failure (empty when all went well).
std::vector<std::string> CreateStartupFolders();
std::vector<std::string> DeleteRealTimeFiles();

// Label green with the package date, or the missing-package message (a notice)
// and label text.
void CheckModelPackageAtStartup(StatusBoard& board, StepNotes& notes);

// Calendar days from the package file's modification date to `today`
// (negative for a file dated in the future); nothing when the file is missing.
std::optional<int> ModelPackageAgeDays(std::chrono::year_month_day today);

// The advisory message (a notice) when the package is more than kPackageMaxAgeDays old.
void WarnWhenModelPackageOld(std::chrono::year_month_day today, StepNotes& notes);

// The whole start-up work in its order: steps cut off midway finished or
// undone (SettleInterruptedSteps), folders, package check, package age,
// real-time files, the Text2 hint. Returns the package's notices and every real
// failure. AppFolder must be set.
StepNotes RunStartup(StatusBoard& board, std::chrono::year_month_day today);

// The one message of start-up's notes: the failures under a heading that says
// start-up goes on, then the notices.
std::string StartupMessage(const StepNotes& notes);

}  // namespace kov
