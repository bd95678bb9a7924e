#include "acquisition/replay_records_folder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"

namespace kov {
namespace fs = std::filesystem;

namespace {

// Without a trailing "/", so that the same folder always reads the same.
std::string Normalised(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  std::string text = normal.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string DefaultReplayRecordsFolder(const std::string& app_folder) {
  return Normalised(fs::path(app_folder) / kReplayFolderName);
}

std::string ReplayRecordsFolder(const std::string& app_folder) {
  std::ifstream in(fs::path(app_folder) / kReplayFolderSetting, std::ios::binary);
  std::string line;
  if (in && std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!line.empty() && fs::path(line).is_absolute()) return Normalised(line);
  }
  return DefaultReplayRecordsFolder(app_folder);
}

bool RememberReplayRecordsFolder(const std::string& app_folder, const std::string& folder, std::string& error) {
  const fs::path setting = fs::path(app_folder) / kReplayFolderSetting;
  std::error_code ec;
  if (folder.empty() || Normalised(folder) == DefaultReplayRecordsFolder(app_folder)) {
    fs::remove(setting, ec);
    if (ec) error = "設定ファイルを削除できません: " + setting.string();
    return !ec;
  }
  if (folder.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    error = "フォルダ名に改行などの制御文字は使えません。";
    return false;
  }
  if (!fs::path(folder).is_absolute()) {
    error = "フォルダは / から始まる絶対パスで指定して下さい: " + folder;
    return false;
  }
  if (!fs::exists(folder, ec)) {
    error = "フォルダが見つかりません: " + folder;
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    error = "フォルダではありません: " + folder;
    return false;
  }
  try {
    ReplacedFile file(setting, ReplacedFile::Sync::kBeforeReplace);
    file.Write(Normalised(folder) + "\n");
    file.Commit();
  } catch (const std::runtime_error& e) {
    error = MessageOf(e);
    return false;
  }
  return true;
}

}  // namespace kov
