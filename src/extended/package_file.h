#pragma once
// Reading the files of the model package and the code table. They are opened
// read-only: a missing file is reported by the caller, never created (opening
// it for random access the Windows way would leave an empty file behind).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/files/read_whole_file.h"

namespace kov {

// The file `relative` under AppFolder. The package was made on a system whose
// file names ignore letter case ("DIRTItemCategory..." and "DirtItemCategory..."
// are one file there), so when the exact name is missing a name in the same
// folder that differs only in letter case is taken. Nothing when neither exists.
// When a folder on the way cannot be searched, the exact name: reading it then
// tells the system's reason.
std::optional<std::filesystem::path> FindPackageFile(std::string_view relative);

// Number of records of a random-access file: the length divided by the record
// length, taken as the nearest whole number (halves to even), so a last record
// cut short by less than half its length still counts.
std::size_t RecordCountOf(std::size_t file_length, std::size_t record_length);

}  // namespace kov
