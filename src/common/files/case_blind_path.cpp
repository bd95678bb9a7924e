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

CaseBlindLookup LookUpIgnoringCase(const std::filesystem::path& base, const std::filesystem::path& relative) {
  CaseBlindLookup lookup;
  std::filesystem::path current = base;
  for (const std::filesystem::path& part : relative) {
    std::error_code ec;
    std::filesystem::path exact = current / part;
    // A name that is not there is no error; one the system cannot look at is.
    if (std::filesystem::exists(exact, ec)) {
      current = exact;
      continue;
    }
    std::optional<std::filesystem::path> found;
    std::filesystem::directory_iterator it(current, ec);
    for (std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
      if (SameIgnoringCase(it->path().filename().string(), part.string())) {
        found = it->path();
        break;
      }
    }
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
      lookup.blocked_folder = current;
      lookup.error = ec;
      return lookup;
    }
    if (!found) return lookup;
    current = *found;
  }
  lookup.found = current;
  return lookup;
}

std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative) {
  return LookUpIgnoringCase(base, relative).found;
}

}  // namespace kov
