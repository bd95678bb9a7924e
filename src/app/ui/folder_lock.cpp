#include "app/ui/folder_lock.h"

#include <QString>

namespace kov {

FolderLock::FolderLock(const std::string& folder) : folder_(folder) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  lock_ = std::make_unique<QLockFile>(QString::fromStdString(folder_ + kFolderLockName));
  // The program runs for days: only a lock whose process is gone is stale, never an old one.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) {
    state_ = State::kHeld;
    return;
  }
  state_ = lock_->error() == QLockFile::LockFailedError ? State::kInUse : State::kNoLock;
}

FolderLock::~FolderLock() = default;

std::string FolderLock::RefusalText() const {
  switch (state_) {
    case State::kHeld: return {};
    case State::kInUse:
      return "フォルダ " + folder_ +
             " では、すでにKOVALTAが動いています。同じフォルダでは一つしか動かせませんので、このプログラムは終了します。"
             "動いているプログラムの画面を使って下さい。";
    case State::kNoLock: break;
  }
  return "フォルダ " + folder_ + " に " + kFolderLockName +
         " を作成できませんでした。書き込めるフォルダにプログラムを置いてから、もう一度起動して下さい。";
}

}  // namespace kov
