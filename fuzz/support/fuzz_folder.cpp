#include "support/fuzz_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/staged_outputs.h"
#include "presentation/user_notice.h"

namespace kov::fuzz {
namespace {

class SilentMessageBoxes : public MessageBoxes {
 protected:
  void ShowBox(const std::string&, const std::string&, MessageKind) override {}
};

std::filesystem::path& Sandbox() {
  static std::filesystem::path sandbox;
  return sandbox;
}

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  if (!Sandbox().empty()) std::filesystem::remove_all(Sandbox(), ignored);
}

// No control byte, valid UTF-8, and not beginning with a blank: names are
// keys of digits and fixed words, and the course names of the code table.
bool PlainName(const std::string& name) {
  if (name.empty() || name.front() == ' ') return false;
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return false;
    const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > name.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

const std::filesystem::path& FreshAppFolder() {
  static SilentMessageBoxes boxes;
  if (Folder().empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kovalta-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    Sandbox() = pattern;
    Folder() = Sandbox() / "app";
    std::filesystem::create_directory(Folder());
    std::atexit(RemoveFolder);
    InstallMessageBoxes(&boxes);
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  OverrideAppPath(Folder().string());
  AppFolder = AppPath();
  return Folder();
}

void WriteAppFile(std::string_view relative, std::string_view bytes) {
  const std::filesystem::path path = Folder() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadAppFile(std::string_view relative) {
  std::ifstream in(Folder() / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool AppFileExists(std::string_view relative) {
  std::error_code ignored;
  return std::filesystem::exists(Folder() / relative, ignored);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
  std::abort();
}

void CheckFolderAfterStep() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Sandbox(), ec))
    if (entry.path() != Folder()) Fail("written outside the application folder: " + entry.path().string());
  for (auto it = std::filesystem::recursive_directory_iterator(Folder(), ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name.rfind(".staging-", 0) == 0) Fail("staging left behind: " + it->path().string());
    if (StagedOutputs::IsStagedFile(it->path())) Fail("staged file left behind: " + it->path().string());
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0)
      Fail("temporary file left behind: " + it->path().string());
    if (!PlainName(name)) Fail("file name of blanks or odd bytes: " + it->path().string());
  }
}

std::vector<std::string_view> Parts(std::string_view input, std::size_t at_most) {
  static constexpr std::string_view kSeparator = "\xFF\xFE\xFD";
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < at_most) {
    std::size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(input);
  return parts;
}

}  // namespace kov::fuzz
