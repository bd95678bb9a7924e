#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/system_reason.h"

namespace kov {

namespace {

// Who holds the folder, for a person who opens the file: the lock itself is the flock.
std::string HolderText() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return std::to_string(getpid()) + "\n" + host + "\nKOVALTA\n";
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) : folder_(folder) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  path_ = folder_ + kFolderLockName;
  Take();
}

void FolderLock::Take() {
  // A holder that ends removes the file while it still holds it; whoever locked
  // that removed file in the meantime holds nothing and tries again on the new one.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Close-on-exec: a browser or other program started from here must not keep the folder after we end.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
      reason_ = SystemReason(errno);
      state_ = State::kNoLock;
      return;
    }
    struct stat opened {};
    const int stat_error = fstat(fd, &opened) != 0 ? errno : S_ISREG(opened.st_mode) ? 0 : ENXIO;
    if (stat_error != 0) {
      reason_ = SystemReason(stat_error);
      ::close(fd);
      state_ = State::kNoLock;
      return;
    }
    int locked;
    do locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) {
        state_ = State::kInUse;
      } else {
        reason_ = SystemReason(error);
        state_ = State::kNoLock;
      }
      return;
    }
    struct stat named {};
    if (stat(path_.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
      ::close(fd);
      continue;
    }
    // The content is a note only: a lock whose note cannot be written still holds.
    const std::string holder = HolderText();
    if (ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = pwrite(fd, holder.data(), holder.size(), 0);
    }
    fd_ = fd;
    state_ = State::kHeld;
    return;
  }
  reason_ = SystemReason(EBUSY);
  state_ = State::kNoLock;
}

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  // Removed while still held, so that no one can lock the file on its way out (see Take).
  ::unlink(path_.c_str());
  ::close(fd_);
}

std::string FolderLock::RefusalText() const {
  switch (state_) {
    case State::kHeld: return {};
    case State::kInUse:
      return "フォルダ " + folder_ +
             " では、すでにKOVALTAが動いています。同じフォルダでは一つしか動かせませんので、このプログラムは終了します。"
             "動いているプログラムの画面を使って下さい。";
    case State::kNoLock: break;
  }
  return "ロックファイル " + path_ + " を作成できないか開けません（" + reason_ +
         "）。このフォルダでは起動できませんので、このプログラムは終了します。"
         "このファイルを書き込めるようにするか、書き込めるフォルダにプログラムを置いてから、もう一度起動して下さい。";
}

}  // namespace kov
