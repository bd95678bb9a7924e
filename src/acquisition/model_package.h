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
// The package program itself, in the application folder.
inline constexpr std::string_view kModelPackageProgram = "ZURAVO.EXE";

// How the package-ready caption ends: the start-up check and the extended-structure
// button also point at the support site; the structure pass does not.
enum class PackageReadyAdvice { kWithSupportSite, kWithoutSupportSite };

// AppFolder + kModelPackageMarker, its name in any letter case (the package is
// made on a system whose file names ignore case); nothing when it is missing.
std::optional<std::filesystem::path> FindModelPackageMarker();

// "予想因子ウエイトは展開されています。作成日は <date time> です。..."
std::string ModelPackageReadyCaption(const std::string& date_time_text, PackageReadyAdvice advice);

// When AppFolder + kModelPackageMarker is there: the label turns light green and
// shows the caption with the file's last-modified date and time; returns true.
// When it is missing the board is left as it is and false is returned: each
// caller has its own message for that case.
bool ShowModelPackageReady(StatusBoard& board,
                           PackageReadyAdvice advice = PackageReadyAdvice::kWithSupportSite);

// Starts AppFolder + "ZURAVO.EXE" as a separate process and does not wait for
// it. When it cannot be started (missing, not executable) the operator gets a
// message that says so and false is returned; the caller goes on either way.
bool StartModelPackage();

}  // namespace kov
