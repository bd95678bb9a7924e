#include "common/files/system_reason.h"

#include <cerrno>
#include <cstring>

namespace kov {

std::string SystemReason(int error) {
  switch (error) {
    case ENOENT: return "ファイルまたはフォルダがありません";
    case EACCES:
    case EPERM: return "アクセス権がありません";
    case EROFS: return "読み取り専用のファイルシステムです";
    case ENOSPC:
    case EDQUOT: return "ディスクの空きがありません";
    case ENOTDIR: return "途中にフォルダでないファイルがあります";
    case EISDIR: return "同じ名前のフォルダがあります";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EIO: return "入出力エラーです";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    default: return std::strerror(error);
  }
}

std::string SystemReason(const std::error_code& error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category())
    return SystemReason(error.value());
  return error.message();
}

std::string ReasonOf(const std::exception& e) {
  if (const auto* file_error = dynamic_cast<const FileError*>(&e)) return file_error->reason();
  return e.what();
}

}  // namespace kov
