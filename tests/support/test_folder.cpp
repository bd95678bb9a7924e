#include "test_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/files/app_folder.h"

namespace kov::testing {

TempAppFolder::TempAppFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kovalta-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
  OverrideAppPath(path_.string());
  AppFolder = AppPath();
}

TempAppFolder::~TempAppFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempAppFolder::Write(std::string_view relative, std::string_view bytes) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempAppFolder::Read(std::string_view relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempAppFolder::Exists(std::string_view relative) const { return std::filesystem::exists(path_ / relative); }

std::string DemoProgram() { return KOVALTA_DEMO_BIN; }

FileTree ReadFileTree(const std::filesystem::path& root) {
  FileTree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    tree[std::filesystem::relative(entry.path(), root).generic_string()] = bytes.str();
  }
  return tree;
}

}  // namespace kov::testing
