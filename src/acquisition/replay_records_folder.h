#pragma once
// Where the data-service stand-in finds its records: the folder "JVLINK" of
// the application folder, or another folder the operator chose in the set-up
// dialog, remembered in "JVLINKFOLDER.txt" of the application folder (one
// line: the folder's absolute path).
#include <string>

namespace kov {

inline constexpr char kReplayFolderName[] = "JVLINK";
inline constexpr char kReplayFolderSetting[] = "JVLINKFOLDER.txt";

// app_folder ends in "/". The default folder: app_folder + "JVLINK".
std::string DefaultReplayRecordsFolder(const std::string& app_folder);

// The remembered folder when the setting holds an absolute path, else the
// default folder. The folder need not exist (it then holds no records).
std::string ReplayRecordsFolder(const std::string& app_folder);

// Remembers `folder` after checking it: an absolute path on one line naming an
// existing folder. An empty `folder` or the default folder removes the setting.
// On failure nothing changes and `error` says why (Japanese, for the operator).
bool RememberReplayRecordsFolder(const std::string& app_folder, const std::string& folder, std::string& error);

}  // namespace kov
