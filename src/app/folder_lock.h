#pragma once
// One program per application folder. Two programs in one folder would run the
// same steps on the same working files, and each would fail on what the other
// had just moved or half-written; so the program holds a lock in its folder for
// its whole run and a second start in that folder is refused.
//
// The lock is the system's advisory lock (flock) on the open lock file, not the
// file itself: the system lets go of it whenever the program ends, however it
// ends (a kill, a crash, a power cut), so a lock file no running program holds
// (empty, garbage, another machine's) is simply taken over. The file's content
// only names the holder for whoever looks at it.
#include <string>

namespace kov {

// The lock file's name in the application folder.
inline constexpr const char* kFolderLockName = "kovalta.lock";

class FolderLock {
 public:
  enum class State {
    kHeld,     // this program holds the folder
    kInUse,    // another running program holds it
    kNoLock,   // the lock file cannot be made or opened (see reason())
  };

  // Tries to take the lock of `folder` (with or without a trailing "/").
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // The lock file's whole name.
  const std::string& path() const { return path_; }
  // For kNoLock: the system's reason, in Japanese.
  const std::string& reason() const { return reason_; }
  // The message for the operator when the lock is not held; empty when it is.
  std::string RefusalText() const;

 private:
  void Take();

  std::string folder_;
  std::string path_;
  std::string reason_;
  int fd_ = -1;
  State state_ = State::kNoLock;
};

}  // namespace kov
