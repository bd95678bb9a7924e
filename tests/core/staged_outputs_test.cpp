// The staging of a step's outputs: nothing replaces a previous file before the
// step commits; a file that cannot be written keeps every previous file; what
// a killed run left is completed or dropped by the next run, so that a kill at
// any operation leaves every previous file or every new one; every output file
// is opened once and renamed once; a replaced file keeps its permissions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/file_writes.h"
#include "common/files/read_whole_file.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/threads/thread_count.h"
#include "common/files/system_reason.h"
#include "outputs/day_file.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::FileTree;
using testing::TempAppFolder;

// Every name under `folder`, subfolders included, relative.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).generic_string());
  return names;
}

// Counts the operations of the file-writing code; fails the `fail_at`-th
// operation of kind `fail_op` with `error`. The commit writes files on
// several threads, which all call the hook.
struct CountingHook {
  std::vector<std::pair<FileOp, fs::path>> ops;
  FileOp fail_op = FileOp::kWrite;
  std::size_t fail_at = 0;  // 0: never
  int error = ENOSPC;
  std::size_t seen = 0;
  mutable std::mutex mutex;

  CountingHook() {
    SetFileFaultHook([this](FileOp op, const fs::path& path) {
      const std::lock_guard<std::mutex> lock(mutex);
      ops.emplace_back(op, path);
      if (op == fail_op && ++seen == fail_at) return error;
      return 0;
    });
  }
  ~CountingHook() { SetFileFaultHook({}); }
  // Operations on output files and their staged files (the staging's own
  // folder and its list of folders aside).
  std::size_t Count(FileOp op) const {
    const std::lock_guard<std::mutex> lock(mutex);
    std::size_t n = 0;
    for (const auto& [o, p] : ops) n += o == op && p.generic_string().find("/.staging-") == std::string::npos;
    return n;
  }
};

// A step's three kinds of writing: a streamed file, a whole text rewritten
// after every race, and a day file filled race by race.
void WriteStep(std::set<fs::path>& created) {
  {
    ReplacedFile race(AppFile("RACE/A.dat"));
    race.Write("new A");
    race.Commit();
  }
  for (int race = 1; race <= 3; ++race) ReplaceWhole(AppFile("TEKICHU/totals.txt"), "after race " + std::to_string(race));
  DayFile day("TEKICHU", "lup.txt", "lupRCM.txt", created);
  for (int race = 1; race <= 3; ++race) {
    if (day.Begin("20241102050401", false)) day.Add(RecordCodeLine("0"));
    day.Add(RecordCodeLine(std::to_string(race)));
    day.Commit();
  }
}

class StagedOutputsTest : public ::testing::Test {
 protected:
  StagedOutputsTest() {
    folder.Write("RACE/A.dat", "old A");
    folder.Write("TEKICHU/totals.txt", "old totals");
    folder.Write("TEKICHU/20241102050401lup.txt", "old day");
  }
  void ExpectOld() {
    EXPECT_EQ(folder.Read("RACE/A.dat"), "old A");
    EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), "old totals");
    EXPECT_EQ(folder.Read("TEKICHU/20241102050401lup.txt"), "old day");
  }
  void ExpectNothingLeft() {
    for (const std::string& name : Names(folder.path()))
      EXPECT_TRUE(name == "RACE" || name == "TEKICHU" || name == "RACE/A.dat" || name == "TEKICHU/totals.txt" ||
                  name == "TEKICHU/20241102050401lup.txt")
          << name;
  }
  TempAppFolder folder;
  std::set<fs::path> created;
};

TEST_F(StagedOutputsTest, NothingIsReplacedBeforeTheCommitAndEverythingAtIt) {
  CountingHook hook;
  StagedOutputs staging(AppFolderRoot(), "test");
  WriteStep(created);
  ExpectOld();
  const StagedOutputs::Outcome outcome = staging.Commit();
  EXPECT_TRUE(outcome.committed);
  EXPECT_EQ(outcome.files, 3u);
  EXPECT_EQ(outcome.Message(), "");
  EXPECT_EQ(folder.Read("RACE/A.dat"), "new A");
  EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), "after race 3");
  EXPECT_EQ(folder.Read("TEKICHU/20241102050401lup.txt"), "\"0\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n");
  ExpectNothingLeft();
  // One open and one rename per output file, however often the step rewrote
  // or added to it.
  EXPECT_EQ(hook.Count(FileOp::kCreate), 3u);
  EXPECT_EQ(hook.Count(FileOp::kWrite), 3u);
  EXPECT_EQ(hook.Count(FileOp::kRename), 3u);
  EXPECT_EQ(StagedOutputs::Active(), nullptr);
}

TEST_F(StagedOutputsTest, AFileThatCannotBeWrittenKeepsEveryPreviousFile) {
  // The disk fills at each write of the step in turn, or a file cannot be made.
  for (auto [op, at] : {std::pair{FileOp::kWrite, 1}, {FileOp::kWrite, 2}, {FileOp::kWrite, 3}, {FileOp::kCreate, 1},
                        {FileOp::kCreate, 3}}) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(op) << " " << at);
    created.clear();
    CountingHook hook;
    hook.fail_op = op;
    hook.fail_at = static_cast<std::size_t>(at);
    StagedOutputs staging(AppFolderRoot(), "test");
    try {
      WriteStep(created);
    } catch (const std::runtime_error&) {
      // a writer that stops at its failure
    }
    const StagedOutputs::Outcome outcome = staging.Commit();
    EXPECT_FALSE(outcome.committed);
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_NE(outcome.Message().find("前回のファイルをそのまま残しました"), std::string::npos);
    // The file is named by its place in the folder, with the reason.
    const std::string& problem = outcome.problems[0];
    EXPECT_TRUE(problem.starts_with("RACE/A.dat") || problem.starts_with("TEKICHU/")) << problem;
    if (op == FileOp::kWrite) {
      EXPECT_NE(problem.find("書き込めません"), std::string::npos) << problem;
    }
    ExpectOld();
    ExpectNothingLeft();
  }
}

TEST_F(StagedOutputsTest, AFolderThatCannotTakeItsFileIsToldWhereItIsWritten) {
  fs::remove_all(folder / "RACE");
  folder.Write("RACE", "a file where the folder belongs");
  StagedOutputs staging(AppFolderRoot(), "test");
  EXPECT_THROW(ReplacedFile(AppFile("RACE/A.dat")), FileError);
  EXPECT_TRUE(staging.Failed());
  ReplaceWhole(AppFile("TEKICHU/totals.txt"), "new");
  const StagedOutputs::Outcome outcome = staging.Commit();
  EXPECT_FALSE(outcome.committed);
  EXPECT_TRUE(outcome.problems.at(0).starts_with("RACE/A.dat を作成できません")) << outcome.problems[0];
  EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), "old totals");
  // A missing folder is made, as start-up would.
  {
    StagedOutputs again(AppFolderRoot(), "test");
    ReplaceWhole(AppFile("TANSHO/new.txt"), "made");
    EXPECT_TRUE(again.Commit().committed);
  }
  EXPECT_EQ(folder.Read("TANSHO/new.txt"), "made");
}

TEST_F(StagedOutputsTest, AKillAtAnyOperationLeavesEveryOldFileOrEveryNewOne) {
  // Every create, write and rename of a run, the staging's own included.
  std::size_t operations = 0;
  {
    FileTree before = testing::ReadFileTree(folder.path());
    CountingHook hook;
    StagedOutputs staging(AppFolderRoot(), "test");
    WriteStep(created);
    ASSERT_TRUE(staging.Commit().committed);
    operations = hook.ops.size();
    for (const auto& [name, bytes] : before) folder.Write(name, bytes);
    created.clear();
  }
  ASSERT_GT(operations, 8u);
  const FileTree old_files = testing::ReadFileTree(folder.path());
  for (std::size_t at = 1; at <= operations; ++at) {
    SCOPED_TRACE(at);
    const pid_t pid = fork();
    if (pid == 0) {
      SetFileFaultHook([at, seen = std::make_shared<std::atomic<std::size_t>>(0)](FileOp, const fs::path&) {
        if (++*seen == at) raise(SIGKILL);
        return 0;
      });
      std::set<fs::path> child_created;
      StagedOutputs staging(AppFolderRoot(), "test");
      WriteStep(child_created);
      staging.Commit();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Each target whole, old or new, even before the next run.
    for (const auto& [name, bytes] : old_files) {
      const std::string now = folder.Read(name);
      EXPECT_TRUE(now == bytes || now == "new A" || now == "after race 3" || now.starts_with("\"0\"\r\n")) << name;
    }
    // The next run of the step completes the commit or drops it: all new or all old.
    { StagedOutputs next(AppFolderRoot(), "test"); }
    const bool all_new = folder.Read("RACE/A.dat") == "new A";
    EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), all_new ? "after race 3" : "old totals");
    EXPECT_EQ(folder.Read("TEKICHU/20241102050401lup.txt"),
              all_new ? "\"0\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n" : "old day");
    ExpectNothingLeft();
    for (const auto& [name, bytes] : old_files) folder.Write(name, bytes);
  }
}

TEST_F(StagedOutputsTest, WhatAKilledRunLeftIsCompletedOrDroppedByTheNextRun) {
  // Killed after the run was done: its files are put in place first.
  folder.Write(".staging-test.commit/RACE/A.dat", "committed A");
  folder.Write(".staging-test.commit/TEKICHU/.partial-3-totals.txt", "half");
  // Killed while writing: dropped.
  folder.Write(".staging-test/TEKICHU/totals.txt", "uncommitted");
  // A temporary file of the older kind beside a target.
  folder.Write("TEKICHU/.totals.txt.99999-1.new", "half");
  {
    StagedOutputs staging(AppFolderRoot(), "test");
    EXPECT_EQ(folder.Read("RACE/A.dat"), "committed A");
    EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), "old totals");
    EXPECT_FALSE(folder.Exists(".staging-test.commit"));
    ReplaceWhole(AppFile("TEKICHU/totals.txt"), "new totals");
    EXPECT_TRUE(staging.Commit().committed);
  }
  EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), "new totals");
  ExpectNothingLeft();
  // A run that ends without committing (the step stopped) leaves nothing either.
  { StagedOutputs staging(AppFolderRoot(), "test"); ReplaceWhole(AppFile("RACE/A.dat"), "dropped"); }
  EXPECT_EQ(folder.Read("RACE/A.dat"), "committed A");
  ExpectNothingLeft();
  // Staged files beside their targets, with the staging's list of folders:
  // committed, they are put in place (the later of two for one target);
  // not committed, they are removed.
  folder.Write(".staging-test.commit/folders", "RACE\nTEKICHU\n");
  folder.Write("RACE/.A.dat.staged-test-4", "staged A");
  folder.Write("TEKICHU/.totals.txt.staged-test-2", "superseded totals");
  folder.Write("TEKICHU/.totals.txt.staged-test-10", "staged totals");
  folder.Write(".staging-other/folders", "TEKICHU\n");
  folder.Write("TEKICHU/.totals.txt.staged-other-1", "another step's");
  { StagedOutputs staging(AppFolderRoot(), "test"); }
  EXPECT_EQ(folder.Read("RACE/A.dat"), "staged A");
  EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), "staged totals");
  EXPECT_TRUE(folder.Exists("TEKICHU/.totals.txt.staged-other-1"));  // not this step's to settle
  { StagedOutputs staging(AppFolderRoot(), "other"); }
  ExpectNothingLeft();
  folder.Write(".staging-test/folders", "RACE\nTEKICHU\nTEKI");  // the last line cut by the kill
  folder.Write("RACE/.A.dat.staged-test-0", "uncommitted A");
  { StagedOutputs staging(AppFolderRoot(), "test"); }
  EXPECT_EQ(folder.Read("RACE/A.dat"), "staged A");
  ExpectNothingLeft();
}

TEST_F(StagedOutputsTest, AFileReadBackDuringTheStepIsTheStagedOne) {
  StagedOutputs staging(AppFolderRoot(), "test");
  EXPECT_FALSE(staging.StagedVersion(AppFile("RACE/A.dat")));
  ReplacedFile out(AppFile("RACE/A.dat"));
  out.Write("new A");
  out.Commit();
  const std::optional<fs::path> staged = staging.StagedVersion(AppFile("RACE/A.dat"));
  ASSERT_TRUE(staged);
  EXPECT_EQ(folder.Read(fs::relative(*staged, folder.path()).string()), "new A");
  // Files outside the folder are not staged.
  EXPECT_FALSE(staging.Holds(folder.path().parent_path() / "elsewhere.txt"));
}

// The permission bits of a file.
unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST_F(StagedOutputsTest, AReplacedFileKeepsThePermissionsOfTheFileItReplaces) {
  // Each way a file is written: streamed, whole, day by day; staged by a step or on its own.
  const mode_t mask = ::umask(022);
  for (const unsigned mode : {0600u, 0640u, 0444u}) {
    for (const bool staged : {true, false}) {
      SCOPED_TRACE(::testing::Message() << std::oct << mode << (staged ? " staged" : " on its own"));
      for (const char* name : {"RACE/A.dat", "TEKICHU/totals.txt", "TEKICHU/20241102050401lup.txt"})
        fs::permissions(folder / name, static_cast<fs::perms>(mode));
      created.clear();
      std::optional<StagedOutputs> staging;
      if (staged) staging.emplace(AppFolderRoot(), "test");
      WriteStep(created);
      ReplaceWhole(AppFile("TANSHO/made.txt"), "a new file");
      if (staged) {
        ASSERT_TRUE(staging->Commit().committed);
      }
      EXPECT_EQ(folder.Read("RACE/A.dat"), "new A");
      EXPECT_EQ(folder.Read("TEKICHU/totals.txt"), "after race 3");
      for (const char* name : {"RACE/A.dat", "TEKICHU/totals.txt", "TEKICHU/20241102050401lup.txt"})
        EXPECT_EQ(ModeOf(folder / name), mode) << name;
      // A file made new has the usual bits: 0666 less the mask.
      EXPECT_EQ(ModeOf(folder / "TANSHO/made.txt"), 0644u);
      fs::remove(folder / "TANSHO/made.txt");
    }
  }
  ::umask(mask);
}

// Files written whole on worker threads count once the step's thread adopts
// them, in its own order; one written ahead but never adopted leaves nothing,
// and one that could not be written is a failure of the step like any other.
TEST_F(StagedOutputsTest, FilesWrittenAheadOnOtherThreadsAreTheStepsOnceAdopted) {
  for (const bool create_fails : {false, true}) {
    SCOPED_TRACE(create_fails ? "the second file cannot be made" : "all written");
    std::optional<CountingHook> hook;
    if (create_fails) {
      hook.emplace();
      hook->fail_op = FileOp::kCreate;
      hook->fail_at = 3;  // the folder list, A, then B
    }
    StagedOutputs staging(AppFolderRoot(), "test");
    ASSERT_TRUE(staging.ReadyForWriteAhead(folder / "RACE"));
    StagedOutputs::AheadFile a, b, dropped;
    std::thread([&] { a = staging.WriteAhead(AppFile("RACE/A.dat"), "ahead A"); }).join();
    std::thread([&] { b = staging.WriteAhead(AppFile("RACE/B.dat"), "ahead B"); }).join();
    std::thread([&] { dropped = staging.WriteAhead(AppFile("RACE/C.dat"), "never adopted"); }).join();
    ExpectOld();
    staging.Adopt(AppFile("RACE/A.dat"), std::move(a));
    if (create_fails) {
      try {
        staging.Adopt(AppFile("RACE/B.dat"), std::move(b));
        ADD_FAILURE() << "no failure";
      } catch (const FileError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("RACE/B.dat を作成できません（")) << e.what();
      }
    } else {
      staging.Adopt(AppFile("RACE/B.dat"), std::move(b));
    }
    dropped = {};
    const StagedOutputs::Outcome outcome = staging.Commit();
    EXPECT_EQ(outcome.committed, !create_fails);
    if (create_fails) {
      ExpectOld();
      ExpectNothingLeft();
    } else {
      EXPECT_EQ(folder.Read("RACE/A.dat"), "ahead A");
      EXPECT_EQ(folder.Read("RACE/B.dat"), "ahead B");
      EXPECT_FALSE(fs::exists(folder / "RACE/C.dat"));
      fs::remove(folder / "RACE/B.dat");
      folder.Write("RACE/A.dat", "old A");
      ExpectNothingLeft();
    }
  }
  // A folder that cannot take files is not written ahead into, and nothing is noted for it.
  fs::remove_all(folder / "RACE");
  folder.Write("RACE", "a file where the folder belongs");
  StagedOutputs staging(AppFolderRoot(), "test");
  EXPECT_FALSE(staging.ReadyForWriteAhead(folder / "RACE"));
  EXPECT_FALSE(staging.Failed());
}

// Many files kept in memory are written, and many staged files put in place,
// on several threads at the commit. A file among them that cannot be made or
// written, or a folder the staging's list cannot take, still commits nothing
// and names the first such file in order, as one thread writing them in turn
// would; files that cannot be put in place are named in order and keep their
// previous content. So with one thread and with many. No staged file is left, and no file is made in a folder
// before the list names it.
TEST(StagedOutputsManyFiles, FailuresAmongFilesWrittenTogetherAreNamedInOrder) {
  const std::vector<std::string> folders = {"A", "B", "C", "D"};
  constexpr int kPerFolder = 30;
  auto name = [](const std::string& folder, int i) {
    return folder + "/f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt";
  };
  struct Case {
    const char* what;
    std::set<std::string> create_fails, write_fails, rename_fails;  // by target name
    std::size_t list_line_fails;                                     // the n-th folder's line, 0: none
    bool committed;
    std::vector<std::string> named;  // the start of each problem
  };
  const std::vector<Case> cases = {
      {"all written", {}, {}, {}, 0, true, {}},
      {"one file cannot be made", {"B/f17.txt"}, {}, {}, 0, false, {"B/f17.txt を作成できません（"}},
      {"the disk fills at the last file", {}, {"D/f29.txt"}, {}, 0, false, {"D/f29.txt を書き込めません（"}},
      {"two files fail: the first in order is named", {"C/f03.txt"}, {"A/f25.txt"}, {}, 0, false,
       {"A/f25.txt を書き込めません（"}},
      {"the list cannot take a folder", {}, {}, {}, 3, false, {"C/f00.txt を書き込めません（"}},
      {"a file before that folder fails", {"B/f29.txt"}, {}, {}, 3, false, {"B/f29.txt を作成できません（"}},
      {"two files cannot be put in place", {}, {}, {"D/f05.txt", "A/f29.txt"}, 0, true,
       {"A/f29.txt を置き換えられません（", "D/f05.txt を置き換えられません（"}},
  };
  for (std::size_t threads : {1, 4, 8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(threads) + " threads");
      ScopedWorkThreads chosen(threads);
      TempAppFolder folder;
      for (const std::string& f : folders)
        for (int i = 0; i < kPerFolder; ++i) folder.Write(name(f, i), "old");
      const fs::path list = folder / ".staging-test/folders";
      std::atomic<std::size_t> list_lines{0};
      std::mutex mutex;
      std::vector<std::string> made_before_listed;
      // A target by its folder and name; a staged file is ".<name>.staged-test-<n>" beside it.
      auto target_of = [&](const fs::path& path) {
        std::string file = path.filename().string();
        if (StagedOutputs::IsStagedFile(path)) file = file.substr(1, file.find(".staged-") - 1);
        return path.parent_path().filename().string() + "/" + file;
      };
      SetFileFaultHook([&](FileOp op, const fs::path& path) {
        if (path == list) return op == FileOp::kWrite && ++list_lines == c.list_line_fails ? EROFS : 0;
        const std::string target = target_of(path);
        if (op == FileOp::kRename) return c.rename_fails.count(target) ? EBUSY : 0;
        if (op == FileOp::kCreate) {
          std::string listed;
          ReadWholeFile(list, listed);
          if (listed.find(target.substr(0, 1) + "\n") == std::string::npos) {
            const std::lock_guard<std::mutex> lock(mutex);
            made_before_listed.push_back(target);
          }
          return c.create_fails.count(target) ? EACCES : 0;
        }
        return c.write_fails.count(target) ? ENOSPC : 0;
      });
      StagedOutputs::Outcome outcome;
      {
        StagedOutputs staging(AppFolderRoot(), "test");
        for (const std::string& f : folders)
          for (int i = 0; i < kPerFolder; ++i) ReplaceWhole(AppFile(name(f, i)), "new " + name(f, i));
        outcome = staging.Commit();
      }
      SetFileFaultHook({});
      EXPECT_EQ(made_before_listed, std::vector<std::string>());
      EXPECT_EQ(outcome.committed, c.committed);
      ASSERT_EQ(outcome.problems.size(), c.named.size());
      for (std::size_t i = 0; i < c.named.size(); ++i)
        EXPECT_TRUE(outcome.problems[i].starts_with(c.named[i])) << outcome.problems[i];
      if (c.committed) {
        EXPECT_EQ(outcome.files, folders.size() * kPerFolder - c.rename_fails.size());
      }
      // Each file new when it was put in place, else old; nothing else in the folder.
      std::set<std::string> expected_names(folders.begin(), folders.end());
      for (const std::string& f : folders)
        for (int i = 0; i < kPerFolder; ++i) {
          const std::string file = name(f, i);
          expected_names.insert(file);
          EXPECT_EQ(folder.Read(file), c.committed && !c.rename_fails.count(file) ? "new " + file : "old") << file;
        }
      EXPECT_EQ(Names(folder.path()), expected_names);
    }
  }
}

TEST(ReplacedFileOpens, EachFileIsCreatedOnceOutsideAStagingToo) {
  TempAppFolder folder;
  CountingHook hook;
  for (const char* name : {"A.dat", "B.dat"}) {
    ReplacedFile out(folder / name);
    out.Write(std::string(100000, 'x'));  // beyond the buffer
    out.Write("y");
    out.Commit();
  }
  EXPECT_EQ(hook.Count(FileOp::kCreate), 2u);
  EXPECT_EQ(hook.Count(FileOp::kRename), 2u);
  EXPECT_EQ(folder.Read("A.dat"), std::string(100000, 'x') + "y");
}

}  // namespace
}  // namespace kov
