#pragma once
// The application folder: the folder of the running program, where every
// working, input and output file of the system lives. File names inside it are
// written with "/" (the Windows program joined them with "\").
#include <filesystem>
#include <string>
#include <string_view>

namespace kov {

// The program's folder with a trailing "/", fixed at the first call for the
// life of the process.
std::string AppPath();

// The folder of the running program as the platform reports it now, with a
// trailing "/" (what AppPath caches at its first call).
std::string ProgramFolder();

// Replaces the cached folder (tests and the demo tools use it to work in a
// temporary folder). A folder without a trailing "/" gets one.
void OverrideAppPath(std::string folder);

// Set to AppPath() once, by main() before the first window (tests and tools set
// it to their folder); never assigned again while steps run, as their worker
// threads read it.
extern std::string AppFolder;

// AppFolder followed by a relative name.
std::string AppFile(std::string_view relative);

// The folder that AppFile's names lie in ("." while AppFolder is empty).
std::filesystem::path AppFolderRoot();

}  // namespace kov
