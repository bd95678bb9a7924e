#pragma once
// One program per application folder. Two programs in one folder would run the
// same steps on the same working files, and each would fail on what the other
// had just moved or half-written; so the program holds a lock file in its
// folder for its whole run and a second start in that folder is refused.
// The lock names the process that holds it: a lock left by a program that was
// killed is seen to be stale and taken over.
#include <QLockFile>

#include <memory>
#include <string>

namespace kov {

// The lock file's name in the application folder.
inline constexpr const char* kFolderLockName = "kovalta.lock";

class FolderLock {
 public:
  enum class State {
    kHeld,     // this program holds the folder
    kInUse,    // another running program holds it
    kNoLock,   // the lock file cannot be made (a folder that cannot be written)
  };

  // Tries to take the lock of `folder` (with or without a trailing "/").
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // The message for the operator when the lock is not held; empty when it is.
  std::string RefusalText() const;

 private:
  std::string folder_;
  std::unique_ptr<QLockFile> lock_;
  State state_ = State::kNoLock;
};

}  // namespace kov
