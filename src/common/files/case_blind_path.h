#pragma once
// Names of files that were made on a system whose file names ignore letter
// case: "OPTION1N/KYOSOBA.dat" and "option1n/Kyosoba.DAT" are one file there.
#include <filesystem>
#include <optional>
#include <system_error>

namespace kov {

// `relative` under `base`: the exact name when it exists, else, one name step
// at a time, a name in the same folder that differs only in letter case.
// Nothing when neither exists.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative);

// As FindIgnoringCase, telling a name that is not there from one that cannot
// be looked for: a folder on the way that the system will not let be searched
// (no permission, say) is given with the system's error.
struct CaseBlindLookup {
  std::optional<std::filesystem::path> found;
  std::filesystem::path blocked_folder;  // empty unless `error` is set
  std::error_code error;
};
CaseBlindLookup LookUpIgnoringCase(const std::filesystem::path& base, const std::filesystem::path& relative);

}  // namespace kov
