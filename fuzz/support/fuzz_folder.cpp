#include "support/fuzz_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "presentation/user_notice.h"

namespace kov::fuzz {
namespace {

class SilentMessageBoxes : public MessageBoxes {
 public:
  void Show(const std::string&) override {}
};

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  if (!Folder().empty()) std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

const std::filesystem::path& FreshAppFolder() {
  static SilentMessageBoxes boxes;
  if (Folder().empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kovalta-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    Folder() = pattern;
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
