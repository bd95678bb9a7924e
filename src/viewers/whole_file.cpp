#include "viewers/whole_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"

namespace kov {

namespace {

bool Holds(const std::string& path, std::string_view bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || static_cast<std::size_t>(in.tellg()) != bytes.size()) return false;
  in.seekg(0);
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

}  // namespace

bool ReplaceWholeFile(std::string_view relative, std::string_view bytes, LoadStatus& problems) {
  const std::string path = AppFile(relative);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec) && Holds(path, bytes)) return true;
  try {
    ReplacedFile file(path);
    file.Write(bytes);
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    problems.Add(e.what());
    return false;
  }
}

}  // namespace kov
