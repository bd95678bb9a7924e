#pragma once
// Reading back the comma-separated lines that the program's text files hold
// (common/quoted_line.h writes them): a cell in double quotes is its text
// between the quotes, commas included; a bare cell is its text without the
// blanks around it. Texts stay CP932 bytes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// The cells of one line (without its line end).
std::vector<std::string> InputCells(std::string_view line);

// The lines of a text file, CR LF or LF ends removed; a last line without an
// end counts, an empty file has none. Nothing when the file is missing or
// cannot be read; the file is never created.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

}  // namespace kov
