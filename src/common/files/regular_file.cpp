#include "common/files/regular_file.h"

#include <cerrno>

#include "common/files/system_reason.h"

namespace kov {

std::string WhyNotARegularFile(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec && status.type() != fs::file_type::not_found) return SystemReason(ec);
  switch (status.type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::not_found: return SystemReason(ENOENT);
    case fs::file_type::directory: return "フォルダです";
    case fs::file_type::fifo: return "名前付きパイプ（FIFO）です";
    case fs::file_type::character:
    case fs::file_type::block: return "デバイスです";
    case fs::file_type::socket: return "ソケットです";
    default: return "通常のファイルではありません";
  }
}

}  // namespace kov
