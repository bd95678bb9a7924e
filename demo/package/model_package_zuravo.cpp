// ZURAVO.EXE on Linux: the model package as a shell script that carries a tar
// archive of OPTION1N after a marker line and unpacks it where it is told.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "package/model_package_io.h"
#include "extended/package_file.h"
#include "package/model_package.h"

namespace kov::demo {
namespace {

using pkg::WriteFileBytes;

constexpr std::size_t kBlock = 512;

// `value` in octal, zero-padded to width - 1 digits and a NUL.
void PutOctal(char* field, std::size_t width, unsigned long long value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + (value & 7)));
    value >>= 3;
  } while (value);
  digits.insert(0, width - 1 - std::min(width - 1, digits.size()), '0');
  std::memcpy(field, digits.data(), width - 1);
  field[width - 1] = '\0';
}

// One ustar header block.
std::string TarHeader(const std::string& name, char type, unsigned mode, std::size_t size, std::time_t mtime) {
  if (name.size() > 100) throw std::runtime_error("name too long for the archive: " + name);
  std::string block(kBlock, '\0');
  char* h = block.data();
  std::memcpy(h, name.data(), name.size());
  PutOctal(h + 100, 8, mode);
  PutOctal(h + 108, 8, 0);  // uid
  PutOctal(h + 116, 8, 0);  // gid
  PutOctal(h + 124, 12, size);
  PutOctal(h + 136, 12, static_cast<unsigned long long>(mtime));
  h[156] = type;
  std::memcpy(h + 257, "ustar", 6);
  std::memcpy(h + 263, "00", 2);
  std::memset(h + 148, ' ', 8);  // the checksum is taken with its own field as blanks
  unsigned long sum = 0;
  for (unsigned char c : block) sum += c;
  PutOctal(h + 148, 7, sum);
  h[155] = ' ';
  return block;
}

// Every entry carries the package's own date, so the same package gives the
// same bytes and the unpacked files show when the weights were made.
std::string TarOfOption1n(const std::filesystem::path& option1n_dir, std::time_t package_date) {
  const std::time_t now = package_date;
  std::string tar = TarHeader("OPTION1N/", '5', 0755, 0, now);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(option1n_dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) throw std::runtime_error("cannot read " + file.string());
    tar += TarHeader("OPTION1N/" + file.filename().string(), '0', 0644, bytes.size(), now);
    tar += bytes;
    tar.append((kBlock - bytes.size() % kBlock) % kBlock, '\0');
  }
  tar.append(2 * kBlock, '\0');
  return tar;
}

// Finds its own marker line (the first line that is exactly the marker), so
// the binary archive after it is handed to tar byte for byte.
constexpr const char* kScript =
    "#!/bin/sh\n"
    "# ZURAVO.EXE: the KOVALTA model package (self-extracting).\n"
    "# Unpacks the folder OPTION1N into the folder named by the first argument,\n"
    "# or else into the folder this file lies in. Existing files are overwritten.\n"
    "set -eu\n"
    "dest=${1:-$(dirname -- \"$0\")}\n"
    "mkdir -p -- \"$dest\"\n"
    "line=$(awk '/^__OPTION1N_TAR_FOLLOWS__$/ { print NR + 1; exit }' \"$0\")\n"
    "tail -n \"+$line\" -- \"$0\" | tar -xf - -C \"$dest\"\n"
    "echo \"The model package is unpacked into $dest/OPTION1N\"\n"
    "exit 0\n"
    "__OPTION1N_TAR_FOLLOWS__\n";

}  // namespace

void WriteZuravoExe(const std::filesystem::path& option1n_dir, const std::filesystem::path& exe_path,
                    std::time_t package_date) {
  WriteFileBytes(exe_path, std::string(kScript) + TarOfOption1n(option1n_dir, package_date));
  std::filesystem::permissions(exe_path,
                               std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                   std::filesystem::perms::others_exec);
}

}  // namespace kov::demo
