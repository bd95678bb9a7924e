#pragma once
// Reading a file whole, as bytes, in one piece.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kov {

// The whole file as bytes; false when it cannot be opened (`bytes` is left as
// it was) or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// A file read whole into a buffer that is not cleared first, a big one in
// parts, each on a thread of its own: reading ten megabytes in one piece
// takes a good part of a step's start. A file that changes size while it is
// read is read again as ReadWholeFile reads it. Fails as ReadWholeFile does.
class WholeFileBytes {
 public:
  bool Read(const std::filesystem::path& path);
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

}  // namespace kov

namespace kov {

// As ReadWholeFile, telling why it failed: empty when `bytes` holds the whole
// file, else the system's reason in Japanese ("アクセス権がありません", ...). A
// missing file gives SystemReason(ENOENT); a folder, FIFO or device is never
// opened and gives what it is ("フォルダです", ...).
std::string ReadWholeFileOrReason(const std::filesystem::path& path, std::string& bytes);

// "<shown> を読めません（<reason>）": a file that is there but could not be
// read, never told as missing.
std::string UnreadableText(std::string_view shown, std::string_view reason);

}  // namespace kov
