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
// It lies alone in a sandbox folder of its own, so that a file written beside it
// (a name that climbed out with "..") shows.
const std::filesystem::path& FreshAppFolder();

// What every step must leave behind, checked after it ran (aborts otherwise):
// nothing written outside the folder, no staging folder or temporary ".new"
// file left over, and every name under the folder valid UTF-8 without
// control bytes, not beginning with a blank (file names are built from ids
// and keys of digits, fixed words and the code table's course names; a
// damaged record must not name "KAIME/<12 blanks>.dat").
void CheckFolderAfterStep();

// The bytes of a file under the folder ("" when it is missing).
std::string ReadAppFile(std::string_view relative);
bool AppFileExists(std::string_view relative);

// Writes `bytes` as the file `relative` under the folder, making its folders.
void WriteAppFile(std::string_view relative, std::string_view bytes);

// The input as text, and cut into parts at a separator unlikely in real data,
// so that one input can fill several files.
inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}
std::vector<std::string_view> Parts(std::string_view input, std::size_t at_most);

// True when `name` begins with `count` digits: the ids and keys that name files.
inline bool StartsWithDigits(std::string_view name, std::size_t count) {
  if (name.size() < count) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// Aborts with `what` on stderr: a property of the target does not hold.
[[noreturn]] void Fail(const std::string& what);
inline void Require(bool holds, const char* what) {
  if (!holds) Fail(what);
}

}  // namespace kov::fuzz
