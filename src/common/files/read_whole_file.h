#pragma once
// Reading a file whole, as bytes, in one piece.
#include <filesystem>
#include <string>
#include <string_view>

namespace kov {

// The whole file as bytes; false when it cannot be opened (`bytes` is left as
// it was) or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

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
