// ⑤ and ⑥ on a demo week when the disk fills, a folder cannot be written or
// the process is killed midway: every output file stays whole (the previous
// run's bytes or the new run's), a run that could not write its files says
// which and keeps every previous file, no temporary file survives the next
// run, and a rerun gives the clean run's bytes.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/files/app_folder.h"
#include "common/files/file_writes.h"
#include "common/files/id_list_file.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/threads/ordered_work.h"
#include "common/threads/thread_count.h"
#include "demo_week_steps.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"
#include "without_root.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using Files = testing::FileTree;  // relative name -> bytes

constexpr const char* kPreviousMark = "previous run\n";

// Temporary files and staging folders that a run left behind.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".staging-") || name.starts_with(".partial-") || IsReplacedFileTemp(entry.path()) ||
        StagedOutputs::IsStagedFile(entry.path()))
      left.push_back(fs::relative(entry.path(), folder).generic_string());
  }
  return left;
}

// What one run of a step says: "" when it ended normally, else its status
// text and message.
struct StepRun {
  std::string name;
  std::function<std::string()> run;
};

StepRun StepFive() {
  return {"⑤", [] {
            WindowModelSets sets;
            LoadWindowModelSets(sets);
            std::string status;
            StepFiveCallbacks callbacks;
            callbacks.text3 = [&](const std::string& t) { status = t; };
            const StepFiveReport report = RunStepFive(sets, callbacks);
            if (!report.not_written && report.notes.Failures().empty() && status.starts_with(kStepFiveEndText))
              return std::string();
            return status + "\n" + report.Message();
          }};
}

StepRun StepSix() {
  return {"⑥", [] {
            PredictionState state;
            RecordingStatusBoard board;
            PredictionRun run(state, board);
            InstallRaceStages(run, StandardRaceWriters());
            run.Run();
            if (run.Failures().empty() && run.EndText().starts_with(kPredictionEndText)) return std::string();
            return run.EndText() + "\n" + run.FailureSummary();
          }};
}

// Runs `body` in a child process; its text comes back through a pipe.
struct ChildEnd {
  bool killed = false;
  int exit_code = -1;
  std::string text;
};
ChildEnd InChild(const std::function<std::string()>& body) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    std::string text;
    try {
      text = body();
    } catch (const std::exception& e) {
      text = std::string("exception: ") + e.what();
    }
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t n = write(pipe_fds[1], text.data() + at, text.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(pipe_fds[1]);
  ChildEnd end;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) end.text.append(buffer, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  end.killed = WIFSIGNALED(status);
  end.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return end;
}

// Every create, write and rename of the file-writing code, counted; the
// chosen one fails with `error`, or ends the process when `error` is 0.
class FaultAt {
 public:
  explicit FaultAt(std::size_t at, int error = 0, FileOp only = FileOp::kCreate, bool any_kind = true) {
    SetFileFaultHook([=, this](FileOp op, const fs::path&) {
      if (!any_kind && op != only) return 0;
      if (++count_ != at) return 0;
      if (error == 0) raise(SIGKILL);
      return error;
    });
  }
  ~FaultAt() { SetFileFaultHook({}); }
  std::size_t Count() const { return count_.load(); }

 private:
  std::atomic<std::size_t> count_{0};  // counted on the worker threads that write files too
};

class StepOutputFaults : public ::testing::Test {
 protected:
  // The demo week up to the step, the step run once (its files then are the
  // clean run's, `clean`), and every file it wrote marked as an earlier run's.
  void Prepare(const StepRun& step, bool step_five_first) {
    CreateStartupFolders();
    testing::PrepareDemoWeek(folder, "results");
    if (step_five_first) {
      ASSERT_EQ(StepFive().run(), "");
    }
    const Files before = testing::ReadFileTree(folder.path());
    ASSERT_EQ(step.run(), "");
    const Files after = testing::ReadFileTree(folder.path());
    for (const auto& [name, bytes] : after) {
      auto old = before.find(name);
      if (old == before.end() || old->second != bytes) clean[name] = bytes;
    }
    ASSERT_GT(clean.size(), 10u);
    for (const auto& [name, bytes] : clean) previous[name] = kPreviousMark + bytes;
  }
  void PutPrevious() {
    for (const auto& [name, bytes] : previous) folder.Write(name, bytes);
  }
  // Each output file is whole: the previous run's or, with `new_allowed`, the clean run's.
  void ExpectWhole(bool new_allowed, const std::string& trace) {
    std::size_t new_files = 0;
    for (const auto& [name, bytes] : clean) {
      const std::string now = folder.Read(name);
      if (new_allowed && now == bytes) {
        ++new_files;
        continue;
      }
      EXPECT_EQ(now.size(), previous[name].size()) << trace << " " << name;
      EXPECT_TRUE(now == previous[name]) << trace << " " << name << " is cut or mixed";
    }
    if (!new_allowed) {
      EXPECT_EQ(new_files, 0u) << trace;
    }
  }
  void ExpectCleanRerun(const StepRun& step, const std::string& trace) {
    EXPECT_EQ(step.run(), "") << trace;
    EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>()) << trace;
    for (const auto& [name, bytes] : clean) EXPECT_TRUE(folder.Read(name) == bytes) << trace << " " << name;
  }
  // The number of create, write and rename operations of one run of the step.
  std::size_t CountOperations(const StepRun& step) {
    PutPrevious();
    FaultAt counter(0);
    EXPECT_EQ(step.run(), "");
    return counter.Count();
  }

  void FullDiskAtChosenWrites(const StepRun& step) {
    PutPrevious();
    std::size_t writes = 0;
    {
      FaultAt counter(0, 0, FileOp::kWrite, false);
      step.run();
      writes = counter.Count();
    }
    ASSERT_GT(writes, 4u);
    for (std::size_t at : {std::size_t{1}, writes / 3, writes * 2 / 3, writes}) {
      const std::string trace = step.name + " full at write " + std::to_string(at);
      PutPrevious();
      std::string said;
      {
        FaultAt full(at, ENOSPC, FileOp::kWrite, false);
        said = step.run();
      }
      // Not ended normally, and the file is named with the reason.
      EXPECT_NE(said, "") << trace;
      EXPECT_NE(said.find("を書き込めません（"), std::string::npos) << trace << said;
      EXPECT_NE(said.find("前回のファイルをそのまま残しました"), std::string::npos) << trace << said;
      ExpectWhole(false, trace);
      EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>()) << trace;
    }
    ExpectCleanRerun(step, step.name + " after a full disk");
  }

  void KilledAtChosenOperations(const StepRun& step) {
    const std::size_t operations = CountOperations(step);
    ASSERT_GT(operations, 10u);
    // Spread over the writing, and the last ones, where the files are put in place.
    std::vector<std::size_t> points;
    for (std::size_t i = 1; i <= 6; ++i) points.push_back(operations * i / 7);
    for (std::size_t back : {std::size_t{8}, std::size_t{3}, std::size_t{0}}) points.push_back(operations - back);
    for (std::size_t at : points) {
      const std::string trace = step.name + " killed at operation " + std::to_string(at) + " of " +
                                std::to_string(operations);
      PutPrevious();
      const ChildEnd end = InChild([&] {
        FaultAt kill(at);
        return step.run();
      });
      EXPECT_TRUE(end.killed) << trace << end.text;
      ExpectWhole(true, trace);
      ExpectCleanRerun(step, trace);
    }
  }

  // A throw that the step's own handling does not catch, at chosen items of
  // each part of its work, with the calling thread alone and with helpers:
  // the step ends as a failure that says so and keeps every previous file.
  void ThrowAtChosenItems(const StepRun& step, std::size_t parts, std::size_t items,
                          const std::string& told) {
    for (std::size_t threads : {1, 4})
      for (std::size_t part = 0; part < parts; ++part)
        for (std::size_t item : {std::size_t{0}, items / 2, items - 1}) {
          const std::string trace = step.name + " " + std::to_string(threads) + " threads, part " +
                                    std::to_string(part) + ", item " + std::to_string(item);
          PutPrevious();
          std::string said;
          {
            ScopedWorkThreads chosen(threads);
            SetWorkFaultHook([=](std::size_t p, std::size_t i) {
              if (p == part && i == item) throw std::runtime_error("試験の失敗");
            });
            said = step.run();
            SetWorkFaultHook({});
          }
          EXPECT_NE(said.find(told + "（試験の失敗）"), std::string::npos) << trace << said;
          EXPECT_NE(said.find("前回のファイルをそのまま残しました"), std::string::npos) << trace << said;
          ExpectWhole(false, trace);
          EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>()) << trace;
        }
    ExpectCleanRerun(step, step.name + " after a throw");
  }

  testing::TempAppFolder folder;
  Files clean, previous;
};

TEST_F(StepOutputFaults, StepFiveKeepsThePreviousFilesWhenTheDiskFills) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepFive(), false));
  FullDiskAtChosenWrites(StepFive());
}

TEST_F(StepOutputFaults, StepSixKeepsThePreviousFilesWhenTheDiskFills) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepSix(), true));
  FullDiskAtChosenWrites(StepSix());
}

TEST_F(StepOutputFaults, StepFiveKeepsThePreviousFilesWhenAHorsesWorkThrows) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepFive(), false));
  const std::size_t horses = IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat").size();
  ASSERT_GT(horses, 2u);
  ThrowAtChosenItems(StepFive(), 1, horses, "計算を続けられなくなりました");
}

TEST_F(StepOutputFaults, StepSixKeepsThePreviousFilesWhenARacesWorkThrows) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepSix(), true));
  // One runner file a race.
  std::size_t races = 0;
  for (const auto& [name, bytes] : clean) races += name.starts_with("RACE/");
  ASSERT_GT(races, 2u);
  ThrowAtChosenItems(StepSix(), 2, races, "予想を続けられなくなりました");
}

TEST_F(StepOutputFaults, StepFiveKilledAnywhereLeavesWholeFiles) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepFive(), false));
  KilledAtChosenOperations(StepFive());
}

TEST_F(StepOutputFaults, StepSixKilledAnywhereLeavesWholeFiles) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepSix(), true));
  KilledAtChosenOperations(StepSix());
}

// ⑤ that cannot write this week's subset tables stops there: the horses' figures
// would read them back. It names the file, keeps every previous file, and says
// nothing of a subset table being missing. Once on a full disk, once in a
// package folder the operator may not write (run without root).
TEST_F(StepOutputFaults, StepFiveThatCannotWriteASubsetTableStopsAndKeepsEveryFile) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepFive(), false));
  auto check = [this](const std::string& said, const std::string& trace) {
    EXPECT_EQ(said.rfind(std::string(kStepFiveNotWrittenText) + "\n", 0), 0u) << trace << said;
    EXPECT_NE(said.find("THISWEEK.dat を作成できません（"), std::string::npos) << trace << said;
    EXPECT_NE(said.find("前回のファイルをそのまま残しました"), std::string::npos) << trace << said;
    EXPECT_EQ(said.find("THISWEEK.dat がありません"), std::string::npos) << trace << said;
    EXPECT_EQ(said.find("空として扱います"), std::string::npos) << trace << said;
    ExpectWhole(false, trace);
    EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>()) << trace;
  };
  for (const std::string subset : {"HAHAUMATHISWEEK.dat", "KYOSOBATHISWEEK.dat"}) {
    PutPrevious();
    SetFileFaultHook([subset](FileOp op, const fs::path& path) {
      return op == FileOp::kCreate && path.filename().string().find(subset) != std::string::npos ? ENOSPC : 0;
    });
    const std::string said = StepFive().run();
    SetFileFaultHook({});
    check(said, subset + " on a full disk");
  }
  PutPrevious();
  testing::GiveToUnprivileged(folder.path());
  ASSERT_EQ(chmod((folder / "OPTION1N").c_str(), 0555), 0);
  const std::string said = testing::RunWithoutRoot([] { return StepFive().run(); });
  chmod((folder / "OPTION1N").c_str(), 0755);
  check(said, "a package folder that may not be written");
  ExpectCleanRerun(StepFive(), "after the subsets could not be written");
}

// A file the operator has closed to others (0600) or made read-only stays so
// when ⑤ or ⑥ rewrite it, with the new bytes.
TEST_F(StepOutputFaults, RewrittenFilesKeepTheirPermissions) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepSix(), true));
  const Files six = clean;
  // Some files of each step, each of its folders once.
  std::map<std::string, fs::perms> set;
  std::map<std::string, bool> folder_seen;
  for (const auto& [name, bytes] : six)
    if (!folder_seen[fs::path(name).parent_path().string()]) {
      folder_seen[fs::path(name).parent_path().string()] = true;
      const bool read_only = set.size() % 2 == 1;
      set[name] = read_only ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write;
    }
  const std::string extended = fs::directory_iterator(folder / "UMAGOTOEXTHISWEEKN")->path().filename().string();
  set["UMAGOTOEXTHISWEEKN/" + extended] = fs::perms::owner_read | fs::perms::owner_write;
  set["OPTION1N/HAHAUMATHISWEEK.dat"] = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  ASSERT_GT(set.size(), 4u);
  const std::string extended_bytes = folder.Read("UMAGOTOEXTHISWEEKN/" + extended);
  for (const auto& [name, perms] : set) fs::permissions(folder / name, perms);
  ASSERT_EQ(StepFive().run(), "");
  ASSERT_EQ(StepSix().run(), "");
  for (const auto& [name, perms] : set)
    EXPECT_EQ(fs::status(folder / name).permissions() & fs::perms::mask, perms) << name;
  for (const auto& [name, bytes] : six) EXPECT_TRUE(folder.Read(name) == bytes) << name;
  EXPECT_TRUE(folder.Read("UMAGOTOEXTHISWEEKN/" + extended) == extended_bytes);
}

// The real thing, where the system allows it (as root, in a mount namespace
// of its own): the application folder on a small file system that fills
// midway, and an output folder mounted read-only.
class RealFileSystemFaults : public StepOutputFaults {
 protected:
  // Runs `body` in a child with a mount namespace of its own; "skip" when the
  // system does not allow it.
  static ChildEnd InMountNamespace(const std::function<std::string()>& body) {
    return InChild([&] {
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("skip");
      return body();
    });
  }
  // Files of `folder` that are not the previous run's, or "" for none.
  std::string NotPrevious() {
    std::string changed;
    for (const auto& [name, bytes] : previous)
      if (folder.Read(name) != bytes) changed += name + " ";
    return changed;
  }

  void ReadOnlyFolder(const StepRun& step, const std::string& relative) {
    PutPrevious();
    const ChildEnd end = InMountNamespace([&]() -> std::string {
      const std::string path = (folder / relative).string();
      if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return "skip";
      const std::string said = step.run();
      if (said.find(relative + "/") == std::string::npos || said.find("前回のファイルをそのまま残しました") == std::string::npos)
        return "the message does not name the folder's file: " + said;
      const std::string changed = NotPrevious();
      return changed.empty() ? "" : "changed: " + changed;
    });
    if (end.text == "skip") GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(end.text, "") << step.name;
    ExpectCleanRerun(step, step.name + " after a read-only folder");
  }

  void SmallFileSystem(const StepRun& step) {
    PutPrevious();
    std::uintmax_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
      if (entry.is_regular_file()) used += (entry.file_size() + 4095) / 4096 * 4096;
    std::uintmax_t written = 0;
    for (const auto& [name, bytes] : clean) written += (bytes.size() + 4095) / 4096 * 4096;
    const ChildEnd end = InMountNamespace([&]() -> std::string {
      // Room for the week and half of what the step writes: it fills midway.
      const fs::path small = folder.path().string() + "-small";
      fs::create_directories(small);
      const std::string options = "size=" + std::to_string(used + written / 2 + (1 << 20));
      if (mount("tmpfs", small.c_str(), "tmpfs", 0, options.c_str()) != 0) return "skip";
      fs::copy(folder.path(), small, fs::copy_options::recursive);
      if (mount(small.c_str(), folder.path().c_str(), nullptr, MS_BIND, nullptr) != 0) return "skip";
      const std::string said = step.run();
      if (said.find("前回のファイルをそのまま残しました") == std::string::npos) return "the run did not say so: " + said;
      const std::string changed = NotPrevious();
      if (!changed.empty()) return "changed: " + changed;
      const std::vector<std::string> left = Leftovers(folder.path());
      return left.empty() ? "" : "left: " + left.front();
    });
    fs::remove_all(folder.path().string() + "-small");
    if (end.text == "skip") GTEST_SKIP() << "no mount namespace or tmpfs here";
    EXPECT_EQ(end.text, "") << step.name;
  }
};

TEST_F(RealFileSystemFaults, StepFive) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepFive(), false));
  ASSERT_NO_FATAL_FAILURE(SmallFileSystem(StepFive()));
  ReadOnlyFolder(StepFive(), "UMAGOTOEXTHISWEEKN");
}

TEST_F(RealFileSystemFaults, StepSix) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StepSix(), true));
  ASSERT_NO_FATAL_FAILURE(SmallFileSystem(StepSix()));
  ReadOnlyFolder(StepSix(), "TEKICHU");
}

}  // namespace
}  // namespace kov
