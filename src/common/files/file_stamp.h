#pragma once
// What tells that a file changed since it was last read: its identity, length
// and modification time. A file replaced whole (written beside and renamed
// into place) always gets a new identity, so a stamp that still matches means
// the bytes read before are the bytes on disk.
#include <cstdint>
#include <filesystem>

namespace kov {

struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;

  static FileStamp Of(const std::filesystem::path& path);
  bool operator==(const FileStamp&) const = default;
};

}  // namespace kov
