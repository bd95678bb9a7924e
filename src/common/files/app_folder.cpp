#include "common/files/app_folder.h"

#include <filesystem>

namespace kov {

std::string AppFolder;

namespace {

std::string& Cache() {
  static std::string cache;
  return cache;
}

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string folder = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
  return WithTrailingSlash(folder);  // a root "/" already ends in "/" and gets no second one
}

std::string AppPath() {
  std::string& cache = Cache();
  if (cache.empty()) cache = ProgramFolder();
  return cache;
}

void OverrideAppPath(std::string folder) { Cache() = WithTrailingSlash(std::move(folder)); }

std::string AppFile(std::string_view relative) { return AppFolder + std::string(relative); }

std::filesystem::path AppFolderRoot() { return AppFolder.empty() ? std::filesystem::path(".") : std::filesystem::path(AppFolder); }

}  // namespace kov
