#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/folder_lock.h"
#include "test_folder.h"
#include "without_root.h"

namespace kov {
namespace {

std::string Folder(const testing::TempAppFolder& folder) { return folder.path().string() + "/"; }

std::string InUseText(const std::string& folder) {
  return "フォルダ " + folder +
         " では、すでにKOVALTAが動いています。同じフォルダでは一つしか動かせませんので、"
         "このプログラムは終了します。動いているプログラムの画面を使って下さい。";
}

std::string NoLockText(const std::string& lock_file, const std::string& reason) {
  return "ロックファイル " + lock_file + " を作成できないか開けません（" + reason +
         "）。このフォルダでは起動できませんので、このプログラムは終了します。"
         "このファイルを書き込めるようにするか、書き込めるフォルダにプログラムを置いてから、もう一度起動して下さい。";
}

// A second program in the folder is refused with a message that names the
// folder; the first keeps the folder (a third start is refused too) until it
// ends, and the folder is free again after that.
TEST(FolderLock, ASecondProgramInTheFolderIsRefusedAndTheFirstKeepsIt) {
  testing::TempAppFolder folder;
  testing::TempAppFolder other;
  auto first = std::make_unique<FolderLock>(Folder(folder));
  ASSERT_EQ(first->state(), FolderLock::State::kHeld);
  EXPECT_EQ(first->RefusalText(), "");
  // The file names its holder for whoever looks: our process id on its first line.
  EXPECT_EQ(folder.Read("kovalta.lock").rfind(std::to_string(getpid()) + "\n", 0), 0u);

  const FolderLock second(Folder(folder));
  EXPECT_EQ(second.state(), FolderLock::State::kInUse);
  EXPECT_EQ(second.RefusalText(), InUseText(Folder(folder)));
  const FolderLock elsewhere(Folder(other));  // another folder is another program's
  EXPECT_EQ(elsewhere.state(), FolderLock::State::kHeld);

  EXPECT_EQ(FolderLock(Folder(folder)).state(), FolderLock::State::kInUse);
  EXPECT_TRUE(std::filesystem::exists(folder / "kovalta.lock"));
  first.reset();
  EXPECT_FALSE(std::filesystem::exists(folder / "kovalta.lock"));
  EXPECT_EQ(FolderLock(folder.path().string()).state(), FolderLock::State::kHeld);  // no trailing "/": the same
}

// A program killed while it held the folder leaves its lock file behind; the
// system let go of its lock, so the next start takes the folder over.
TEST(FolderLock, ALockLeftByAKilledProgramIsTakenOver) {
  testing::TempAppFolder folder;
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(held[0]);
    FolderLock lock(Folder(folder));
    const char state = lock.state() == FolderLock::State::kHeld ? 'H' : 'x';
    if (write(held[1], &state, 1) != 1) _exit(3);
    for (;;) pause();
  }
  close(held[1]);
  char state = 0;
  ASSERT_EQ(read(held[0], &state, 1), 1);
  close(held[0]);
  EXPECT_EQ(state, 'H');
  // While the holder lives, the folder is its own.
  EXPECT_EQ(FolderLock(Folder(folder)).state(), FolderLock::State::kInUse);

  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(std::filesystem::exists(folder / "kovalta.lock")) << "a killed program cannot tidy up";

  const FolderLock next(Folder(folder));
  EXPECT_EQ(next.state(), FolderLock::State::kHeld);
  EXPECT_EQ(folder.Read("kovalta.lock").rfind(std::to_string(getpid()) + "\n", 0), 0u);
}

// What a power cut, a damaged disk or a folder copied from another machine
// leaves: a lock file no running program holds, whatever its content.
TEST(FolderLock, ALockFileNoProgramHoldsIsTakenOverWhateverItHolds) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"garbage", std::string("\xFF\x00\x81\x40garbage\r\n\x1B[2J", 17) + std::string(5000, '\x7F')},
      {"a dead process of another machine", "2147483000\nkovalta\nother-pc\n{6d3c1e2a-0f4b-4c44-9a8e-3d2b1c0a9f8e}\n"},
      {"our own process id from another machine", std::to_string(getpid()) + "\nother-pc\nKOVALTA\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempAppFolder folder;
    folder.Write("kovalta.lock", c.content);
    auto lock = std::make_unique<FolderLock>(Folder(folder));
    EXPECT_EQ(lock->state(), FolderLock::State::kHeld) << lock->RefusalText();
    EXPECT_EQ(folder.Read("kovalta.lock").rfind(std::to_string(getpid()) + "\n", 0), 0u);
    EXPECT_EQ(FolderLock(Folder(folder)).state(), FolderLock::State::kInUse);
    lock.reset();
    EXPECT_FALSE(std::filesystem::exists(folder / "kovalta.lock"));
  }
}

// Twenty programs started at once in one folder: exactly one runs, the others
// are refused as a second program is, and none holds it by mistake. Every
// child holds what it got until all have tried.
TEST(FolderLock, OfTwentyProgramsStartedAtOnceExactlyOneRuns) {
  constexpr int kStarts = 20;
  testing::TempAppFolder folder;
  int go[2], results[2], release[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(results), 0);
  ASSERT_EQ(pipe(release), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kStarts; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(go[1]);
      close(results[0]);
      close(release[1]);
      char byte;
      if (read(go[0], &byte, 1) < 0) _exit(4);  // all start when the parent closes its end
      {
        const FolderLock lock(Folder(folder));
        const char state = lock.state() == FolderLock::State::kHeld    ? 'H'
                           : lock.state() == FolderLock::State::kInUse ? 'U'
                                                                        : 'N';
        if (write(results[1], &state, 1) != 1) _exit(3);
        if (read(release[0], &byte, 1) < 0) _exit(5);
      }  // the program ends: the holder removes its file
      _exit(0);
    }
    children.push_back(child);
  }
  close(go[0]);
  close(results[1]);
  close(release[0]);
  close(go[1]);
  std::string states;
  char buffer[kStarts];
  for (ssize_t n; states.size() < kStarts && (n = read(results[0], buffer, sizeof buffer)) > 0;)
    states.append(buffer, static_cast<std::size_t>(n));
  close(results[0]);
  close(release[1]);
  for (pid_t child : children) {
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(states.size(), static_cast<std::size_t>(kStarts));
  EXPECT_EQ(std::count(states.begin(), states.end(), 'H'), 1) << states;
  EXPECT_EQ(std::count(states.begin(), states.end(), 'U'), kStarts - 1) << states;
  EXPECT_FALSE(std::filesystem::exists(folder / "kovalta.lock"));  // the holder tidied up
}

// A lock that cannot be made is told as such, naming the lock file and the
// system's reason, never as a program already running. The permission cases
// run without root rights, which would open any file.
TEST(FolderLock, ALockThatCannotBeMadeIsNamedWithItsReason) {
  {
    SCOPED_TRACE("a folder of that name");
    testing::TempAppFolder folder;
    std::filesystem::create_directories(folder / "kovalta.lock" / "inside");
    const FolderLock lock(Folder(folder));
    EXPECT_EQ(lock.state(), FolderLock::State::kNoLock);
    EXPECT_EQ(lock.RefusalText(), NoLockText(Folder(folder) + "kovalta.lock", "同じ名前のフォルダがあります"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "kovalta.lock" / "inside"));
  }
  {
    SCOPED_TRACE("a file where the folder should be");
    testing::TempAppFolder folder;
    folder.Write("not-a-folder", "x");
    const std::string path = (folder / "not-a-folder").string() + "/";
    const FolderLock lock(path);
    EXPECT_EQ(lock.state(), FolderLock::State::kNoLock);
    EXPECT_EQ(lock.RefusalText(), NoLockText(path + "kovalta.lock", "途中にフォルダでないファイルがあります"));
  }
  const struct {
    const char* what;
    bool lock_file;     // a lock file is there
    mode_t file_mode;   // its permissions
    mode_t folder_mode;
  } cases[] = {
      {"a lock file without permission", true, 0000, 0755},
      {"a read-only lock file", true, 0444, 0755},
      {"a folder that cannot be written, no lock file", false, 0, 0555},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempAppFolder folder;
    if (c.lock_file) folder.Write("kovalta.lock", "1234\nthis-pc\nKOVALTA\n");
    testing::GiveToUnprivileged(folder.path());
    if (c.lock_file) {
      ASSERT_EQ(chmod((folder / "kovalta.lock").c_str(), c.file_mode), 0);
    }
    ASSERT_EQ(chmod(folder.path().c_str(), c.folder_mode), 0);
    const std::string seen = testing::RunWithoutRoot([&] {
      const FolderLock lock(Folder(folder));
      return std::to_string(static_cast<int>(lock.state())) + "\n" + lock.RefusalText();
    });
    chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(seen, std::to_string(static_cast<int>(FolderLock::State::kNoLock)) + "\n" +
                        NoLockText(Folder(folder) + "kovalta.lock", "アクセス権がありません"));
    if (c.lock_file) {
      EXPECT_EQ(folder.Read("kovalta.lock"), "1234\nthis-pc\nKOVALTA\n");
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / "kovalta.lock"));
    }
  }
}

}  // namespace
}  // namespace kov
