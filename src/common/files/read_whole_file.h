#pragma once
// Reading a file whole, as bytes, in one piece.
#include <filesystem>
#include <string>

namespace kov {

// The whole file as bytes; false when it cannot be opened (`bytes` is left as
// it was) or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace kov
