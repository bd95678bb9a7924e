#include "common/files/system_reason.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

namespace kov {

std::string SystemReason(int error) {
  switch (error) {
    case ENOENT: return "ファイルまたはフォルダがありません";
    case EACCES:
    case EPERM: return "アクセス権がありません";
    case EROFS: return "読み取り専用のため書き込めません";
    case ENOSPC:
    case EDQUOT: return "空き容量がありません";
    case EFBIG: return "ファイルが大きすぎて書き込めません";
    case ENOTDIR: return "途中にフォルダでないファイルがあります";
    case EISDIR: return "同じ名前のフォルダがあります";
    case EEXIST: return "同じ名前のファイルがあります";
    case ENOTEMPTY: return "フォルダが空ではありません";
    case ENAMETOOLONG: return "名前が長すぎます";
    case ELOOP: return "リンクが多すぎるか循環しています";
    case EIO: return "入出力エラーです";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case ENOMEM: return "メモリが足りません";
    case ENOEXEC: return "実行できる形式ではありません";
    case ETXTBSY: return "実行中のため書き込めません";
    case EBUSY: return "使用中です";
    case EXDEV: return "別のディスクへは移せません";
    case EBADF: return "開いていないファイルです";
    case EINVAL: return "使えない値です";
    case EAGAIN: return "一時的に使えません";
    case EINTR: return "中断されました";
    case ESPIPE:
    case ENXIO:
    case ENODEV: return "通常のファイルではありません";
    case ETIMEDOUT: return "時間切れです";
    case EOVERFLOW: return "大きすぎて扱えません";
    default: break;
  }
  // Never the system's own English text: the operator reads Japanese only.
  return "システムエラーです（番号 " + std::to_string(error) + "）";
}

std::string SystemReason(const std::error_code& error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category())
    return SystemReason(error.value());
  return "エラーです（" + std::string(error.category().name()) + " " + std::to_string(error.value()) + "）";
}

std::string ReasonOf(const std::exception& e) {
  if (const auto* file_error = dynamic_cast<const FileError*>(&e)) return file_error->reason();
  if (const auto* system_error = dynamic_cast<const std::system_error*>(&e)) return SystemReason(system_error->code());
  if (dynamic_cast<const std::bad_alloc*>(&e)) return SystemReason(ENOMEM);
  return e.what();
}

std::string MessageOf(const std::exception& e) {
  if (dynamic_cast<const FileError*>(&e)) return e.what();
  if (const auto* fs_error = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    std::string files = fs_error->path1().string();
    if (!fs_error->path2().empty()) files += (files.empty() ? "" : " → ") + fs_error->path2().string();
    const std::string reason = SystemReason(fs_error->code());
    return files.empty() ? reason : files + " を扱えません（" + reason + "）";
  }
  return ReasonOf(e);
}

std::string MessageOf(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::bad_alloc&) {
    return "メモリが足りません";
  } catch (const std::exception& e) {
    return MessageOf(e);
  } catch (...) {
  }
  return "不明なエラー";
}

}  // namespace kov
