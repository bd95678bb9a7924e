#pragma once
// What the fuzz targets share: an application folder of their own (a fresh
// temporary folder per process, emptied before every input, removed at exit),
// message boxes that show nothing, and a reader that takes the input apart.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov::fuzz {

// The folder, created at the first call and made AppFolder; emptied by each call.
const std::filesystem::path& FreshAppFolder();

// Writes `bytes` as the file `relative` under the folder, making its folders.
void WriteAppFile(std::string_view relative, std::string_view bytes);

// The input as text, and cut into parts at a separator unlikely in real data,
// so that one input can fill several files.
inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}
std::vector<std::string_view> Parts(std::string_view input, std::size_t at_most);

}  // namespace kov::fuzz
