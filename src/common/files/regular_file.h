#pragma once
// Inputs are read only from regular files. A folder, a FIFO or a device that
// stands where a step expects a file is never opened: opening a FIFO waits for
// a writer that may never come, and a device may never end.
#include <filesystem>
#include <string>

namespace kov {

// Why `path` is no regular file, in words for the operator ("フォルダです",
// "名前付きパイプ（FIFO）です", ...); empty when it is one. A missing path
// gives "ファイルまたはフォルダがありません". Links are followed.
std::string WhyNotARegularFile(const std::filesystem::path& path);

}  // namespace kov
