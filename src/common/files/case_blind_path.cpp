#include "common/files/case_blind_path.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kov {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative) {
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

}  // namespace kov
