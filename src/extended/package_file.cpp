#include "extended/package_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "common/app_folder.h"
#include "common/numbers.h"

namespace kov {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One name step at a time, so that a folder name in other letter case is found too.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& base, const std::filesystem::path& relative) {
  std::filesystem::path current = base;
  for (const std::filesystem::path& part : relative) {
    std::error_code ec;
    std::filesystem::path exact = current / part;
    if (std::filesystem::exists(exact, ec)) {
      current = exact;
      continue;
    }
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
      if (SameIgnoringCase(it->path().filename().string(), part.string())) {
        found = it->path();
        break;
      }
    }
    if (!found) return std::nullopt;
    current = *found;
  }
  return current;
}

}  // namespace

std::optional<std::filesystem::path> FindPackageFile(std::string_view relative) {
  std::optional<std::filesystem::path> path = Resolve(AppFolder, std::filesystem::path(relative));
  std::error_code ec;
  if (path && !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  return path;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = std::move(s).str();
  return !in.bad();
}

std::size_t RecordCountOf(std::size_t file_length, std::size_t record_length) {
  if (record_length == 0) return 0;
  return static_cast<std::size_t>(RoundHalfEven(static_cast<double>(file_length) / static_cast<double>(record_length)));
}

}  // namespace kov
