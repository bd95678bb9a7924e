#pragma once
// The folder a benchmark works in: the one named on its command line, kept as
// it is left, or else one of its own, made afresh under the system's temporary
// folder ($TMPDIR, /tmp when unset) with a name no other run uses, and removed
// when the benchmark ends. Two benchmarks, or two runs of one, never share a
// folder. TMPDIR=/dev/shm puts it on tmpfs; TMPDIR on a disk, on the disk.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kov::bench {

// A new empty folder under `parent` named `stem`-XXXXXX; empty when none can be made.
inline std::filesystem::path NewFolderUnder(const std::filesystem::path& parent, const std::string& stem) {
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  std::string pattern = (parent / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return std::filesystem::absolute(pattern);
}

class BenchFolder {
 public:
  // `given`: the folder named on the command line, or null for one of its own.
  BenchFolder(const char* given, const std::string& stem) {
    if (given) {
      std::error_code ec;
      std::filesystem::create_directories(given, ec);
      path_ = std::filesystem::absolute(given);
      return;
    }
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (!ec) path_ = NewFolderUnder(temp, "kovalta-" + stem);
    owned_ = !path_.empty();
  }
  ~BenchFolder() {
    std::error_code ec;
    if (owned_) std::filesystem::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }
  bool Made() const { return !path_.empty(); }
  bool Owned() const { return owned_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};

}  // namespace kov::bench
