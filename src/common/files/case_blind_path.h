#pragma once
// Names of files that were made on a system whose file names ignore letter
// case: "OPTION1N/KYOSOBA.dat" and "option1n/Kyosoba.DAT" are one file there.
#include <filesystem>
#include <optional>

namespace kov {

// `relative` under `base`: the exact name when it exists, else, one name step
// at a time, a name in the same folder that differs only in letter case.
// Nothing when neither exists.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative);

}  // namespace kov
