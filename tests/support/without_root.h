#pragma once
// Permission cases. A file without read permission is readable to root, and CI
// runs the tests as root: such a case runs in a child process that has given
// up root (to uid and gid 65534) before it touches the file, so it meets the
// file as an operator would. The child hands back what it saw as text; the
// test checks that text in the parent, where gtest's assertions count.
//
//   testing::GiveToUnprivileged(folder.path());
//   const std::string seen = testing::RunWithoutRoot([&] { return RunTheStep(); });
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kov::testing {

inline constexpr uid_t kUnprivilegedId = 65534;

// Makes everything under `root` (itself included) the unprivileged user's, so
// that the child can work there; nothing to do when the tests do not run as root.
inline void GiveToUnprivileged(const std::filesystem::path& root) {
  if (geteuid() != 0) return;
  auto give = [](const std::filesystem::path& p) { (void)lchown(p.c_str(), kUnprivilegedId, kUnprivilegedId); };
  give(root);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) give(entry.path());
}

// In a forked child: gives up root for good; false when it could not.
inline bool GiveUpRoot() {
  return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kUnprivilegedId) == 0 &&
                            setuid(kUnprivilegedId) == 0 && geteuid() != 0);
}

// In the parent: reads the child's end of the pipe to its close, then waits
// for the child and gives its wait status.
inline std::string ReadChildOutput(int read_end, pid_t child, int& status) {
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(read_end, buffer, sizeof buffer);
    if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(read_end);
  status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  return output;
}

// Runs `body` in a forked child without root rights and returns what it
// returned. A child that cannot give up root, throws or dies returns a text
// that says so (starting with "child:"), which no expected text matches.
inline std::string RunWithoutRoot(const std::function<std::string()>& body) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "child: no pipe";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return "child: no fork";
  if (child == 0) {
    close(pipe_ends[0]);
    std::string seen;
    if (!GiveUpRoot()) {
      seen = "child: could not give up root";
    } else {
      try {
        seen = body();
      } catch (const std::exception& e) {
        seen = std::string("child: threw ") + e.what();
      }
    }
    for (std::size_t at = 0; at < seen.size();) {
      const ssize_t n = write(pipe_ends[1], seen.data() + at, seen.size() - at);
      if (n <= 0 && errno != EINTR) break;
      if (n > 0) at += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(pipe_ends[1]);
  int status = 0;
  const std::string seen = ReadChildOutput(pipe_ends[0], child, status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child: died (" + std::to_string(status) + ")\n" + seen;
  return seen;
}

// As RunWithoutRoot for a program with threads (a Qt program), which cannot go
// on safely in a forked child: the child gives up root and starts this test
// program anew, running only the test `test_name` ("Suite.Name") with
// `environment` added. Returns the child's output when it did not pass, with
// its exit status; empty when it passed.
inline std::string RunTestWithoutRoot(const std::string& test_name,
                                      const std::vector<std::pair<std::string, std::string>>& environment) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "child: no pipe";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return "child: no fork";
  if (child == 0) {
    close(pipe_ends[0]);
    dup2(pipe_ends[1], STDOUT_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    if (!GiveUpRoot()) _exit(120);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    const std::string filter = "--gtest_filter=" + test_name;
    execl("/proc/self/exe", "child-test", filter.c_str(), static_cast<char*>(nullptr));
    _exit(121);
  }
  close(pipe_ends[1]);
  int status = 0;
  const std::string output = ReadChildOutput(pipe_ends[0], child, status);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  return "child: " + test_name + " ended with status " + std::to_string(status) + "\n" + output;
}

}  // namespace kov::testing
