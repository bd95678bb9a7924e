#pragma once
// The model package: the self-extracting "ZURAVO.EXE" in the application folder
// that fills OPTION1N with the model files and statistics tables. Several steps
// look for it, show its date in the main window's package label, or start it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/status_board.h"

namespace kov {

// The file whose presence tells that the package has been unpacked.
inline constexpr std::string_view kModelPackageMarker = "OPTION1N/KYOSOBA.dat";
// The package file the race fetch looks for first.
inline constexpr std::string_view kStallionTable = "OPTION1N/STALLION.dat";
// The package program itself, in the application folder.
inline constexpr std::string_view kModelPackageProgram = "ZURAVO.EXE";

// The package label while the package is not unpacked, whichever step found it
// missing; it names what the operator does, not where a desktop keeps it.
inline constexpr std::string_view kModelPackageMissingLabel =
    "まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。";

// How the package-ready caption ends: the start-up check and the extended-structure
// button also point at the support site; the structure pass does not.
enum class PackageReadyAdvice { kWithSupportSite, kWithoutSupportSite };

// AppFolder + kModelPackageMarker, its name in any letter case (the package is
// made on a system whose file names ignore case); nothing when it is missing.
std::optional<std::filesystem::path> FindModelPackageMarker();

// When the marker cannot be looked for, because a folder on its way (OPTION1N
// at mode 000, say) will not be searched: that folder named as unreadable with
// the system's reason, and what it keeps from the operator. Empty when the
// marker is there or plainly missing. A package that cannot be looked at is
// never told as one not unpacked.
std::string ModelPackageUnreadableText();

// True when both the marker and the stallion table are there: the package is in
// place for every step that looks for it.
bool ModelPackageInPlace();

// "予想因子ウエイトは展開されています。作成日は <date time> です。..."
std::string ModelPackageReadyCaption(const std::string& date_time_text, PackageReadyAdvice advice);
// True for a caption of ModelPackageReadyCaption, with either advice.
bool IsModelPackageReadyCaption(std::string_view caption);

// When AppFolder + kModelPackageMarker is there: the label turns light green and
// shows the caption with the file's last-modified date and time; returns true.
// When it is missing the board is left as it is and false is returned: each
// caller has its own message for that case.
bool ShowModelPackageReady(StatusBoard& board,
                           PackageReadyAdvice advice = PackageReadyAdvice::kWithSupportSite);

// Starts AppFolder + "ZURAVO.EXE" as a separate process and does not wait for
// it. Returns the failure a step tells in its notes when it cannot be started
// (missing, not executable), empty when it started; the caller goes on either way.
std::string TryStartModelPackage();

}  // namespace kov
