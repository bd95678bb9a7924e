#include "common/files/file_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace kov {
namespace {

FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}
std::atomic<bool> hooked{false};

int Fault(FileOp op, const std::filesystem::path& path) {
  if (!hooked.load(std::memory_order_relaxed)) return 0;
  return Hook()(op, path);
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
  hooked = false;
  Hook() = std::move(hook);
  hooked = static_cast<bool>(Hook());
}

int CreateFileForWriting(const std::filesystem::path& path, bool exclusive) {
  if (int error = Fault(FileOp::kCreate, path)) {
    errno = error;
    return -1;
  }
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0666);
}

int OpenFileForAppending(const std::filesystem::path& path) {
  if (int error = Fault(FileOp::kCreate, path)) {
    errno = error;
    return -1;
  }
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
}

void KeepPermissionsOf(int fd, const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  ::fchmod(fd, st.st_mode & 07777);
}

int WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  if (bytes.empty()) return 0;
  int fails_with = 0;
  if (int fault = Fault(FileOp::kWrite, path); fault > 0) {
    return fault;
  } else if (fault < 0 && static_cast<std::size_t>(-fault) < bytes.size()) {
    bytes = bytes.substr(0, static_cast<std::size_t>(-fault));  // the disk fills after these
    fails_with = ENOSPC;
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return fails_with;
}

int RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return RenameFile(from.c_str(), to.c_str());
}

int RenameFile(const char* from, const char* to) {
  // The hook is told the target as a path, made only when a hook is installed.
  if (hooked.load(std::memory_order_relaxed))
    if (int error = Hook()(FileOp::kRename, to)) return error;
  return std::rename(from, to) == 0 ? 0 : errno;
}

}  // namespace kov
