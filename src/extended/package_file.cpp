#include "extended/package_file.h"

#include <algorithm>
#include <cctype>

#include "common/files/app_folder.h"
#include "common/files/case_blind_path.h"
#include "common/text/numbers.h"

namespace kov {
std::optional<std::filesystem::path> FindPackageFile(std::string_view relative) {
  const CaseBlindLookup lookup = LookUpIgnoringCase(AppFolder, std::filesystem::path(relative));
  // Reading it tells the system's reason: a file that cannot be looked for is no missing one.
  if (lookup.error) return std::filesystem::path(AppFile(relative));
  const std::optional<std::filesystem::path>& path = lookup.found;
  std::error_code ec;
  if (path && !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  return path;
}

std::size_t RecordCountOf(std::size_t file_length, std::size_t record_length) {
  if (record_length == 0) return 0;
  return static_cast<std::size_t>(RoundHalfEven(static_cast<double>(file_length) / static_cast<double>(record_length)));
}

}  // namespace kov
