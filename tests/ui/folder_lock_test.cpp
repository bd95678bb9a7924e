#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/folder_lock.h"
#include "test_folder.h"

namespace kov {
namespace {

std::string Folder(const testing::TempAppFolder& folder) { return folder.path().string() + "/"; }

// A second program in the folder is refused with a message that names the
// folder; the first keeps the folder (a third start is refused too) until it
// ends, and the folder is free again after that.
TEST(FolderLock, ASecondProgramInTheFolderIsRefusedAndTheFirstKeepsIt) {
  testing::TempAppFolder folder;
  testing::TempAppFolder other;
  auto first = std::make_unique<FolderLock>(Folder(folder));
  ASSERT_EQ(first->state(), FolderLock::State::kHeld);
  EXPECT_EQ(first->RefusalText(), "");

  const FolderLock second(Folder(folder));
  EXPECT_EQ(second.state(), FolderLock::State::kInUse);
  EXPECT_EQ(second.RefusalText(), "フォルダ " + Folder(folder) +
                                      " では、すでにKOVALTAが動いています。同じフォルダでは一つしか動かせませんので、"
                                      "このプログラムは終了します。動いているプログラムの画面を使って下さい。");
  const FolderLock elsewhere(Folder(other));  // another folder is another program's
  EXPECT_EQ(elsewhere.state(), FolderLock::State::kHeld);

  EXPECT_EQ(FolderLock(Folder(folder)).state(), FolderLock::State::kInUse);
  EXPECT_TRUE(std::filesystem::exists(folder / "kovalta.lock"));
  first.reset();
  EXPECT_FALSE(std::filesystem::exists(folder / "kovalta.lock"));
  EXPECT_EQ(FolderLock(folder.path().string()).state(), FolderLock::State::kHeld);  // no trailing "/": the same
}

// A program killed while it held the folder leaves its lock file behind; the
// next start sees that its process is gone and takes the folder over.
TEST(FolderLock, ALockLeftByAKilledProgramIsTakenOver) {
  testing::TempAppFolder folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held(Folder(folder));
    if (held.state() == FolderLock::State::kHeld) raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not take the lock";
  ASSERT_TRUE(std::filesystem::exists(folder / "kovalta.lock"));

  const FolderLock next(Folder(folder));
  EXPECT_EQ(next.state(), FolderLock::State::kHeld);
}

// A folder where the lock file cannot be made is named in the message.
TEST(FolderLock, AFolderWithoutRoomForTheLockIsNamed) {
  testing::TempAppFolder folder;
  folder.Write("not-a-folder", "x");
  const std::string path = (folder / "not-a-folder").string() + "/";
  const FolderLock lock(path);
  EXPECT_EQ(lock.state(), FolderLock::State::kNoLock);
  EXPECT_EQ(lock.RefusalText(), "フォルダ " + path +
                                    " に kovalta.lock を作成できませんでした。書き込めるフォルダにプログラムを置いてから、"
                                    "もう一度起動して下さい。");
}

}  // namespace
}  // namespace kov
