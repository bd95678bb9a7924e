#pragma once
// The floors a step's time is set against: writing its output files, with the
// bytes it wrote, and nothing computed, each once to a temporary file beside
// its target and renamed to it, as any run that must never leave a
// half-written file does. Two kinds, since a step's first run over a week
// creates its files and a repeat run replaces them:
//   - new files: in an empty scratch tree (also timed written straight under
//     their names, without the renames, for comparison);
//   - replace: over the existing files.
// Also the bytes this process has read so far, for a step's reading against
// the size of its inputs.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_demo_week.h"
#include "bench_folder.h"
#include "common/files/read_whole_file.h"

namespace kov::bench {

// Output files with their bytes.
using Outputs = std::vector<std::pair<std::filesystem::path, std::string>>;

inline Outputs ReadOutputs(const std::vector<std::filesystem::path>& paths) {
  Outputs outputs;
  for (const std::filesystem::path& path : paths) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    outputs.emplace_back(path, std::move(bytes));
  }
  return outputs;
}

inline std::size_t TotalBytes(const Outputs& outputs) {
  std::size_t bytes = 0;
  for (const auto& [path, content] : outputs) bytes += content.size();
  return bytes;
}

inline void WriteFileOnce(const std::filesystem::path& path, const std::string& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  for (std::size_t at = 0; at < content.size();) {
    const ssize_t n = ::write(fd, content.data() + at, content.size() - at);
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The outputs written as new files in a scratch copy of their folders under
// `folder`: each through a temporary file and a rename, or with `straight`
// under its name at once.
inline double FloorNewFiles(const std::filesystem::path& folder, const Outputs& outputs, bool straight = false) {
  const std::filesystem::path scratch = NewFolderUnder(folder, ".floor");
  if (scratch.empty()) return 0;
  std::vector<std::filesystem::path> targets, temps;
  for (const auto& [path, content] : outputs) {
    targets.push_back(scratch / std::filesystem::relative(path, folder));
    temps.push_back(targets.back().parent_path() / ("." + targets.back().filename().string() + ".floor"));
    std::filesystem::create_directories(targets.back().parent_path());
  }
  const Clock::time_point start = Clock::now();
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (straight) {
      WriteFileOnce(targets[i], outputs[i].second);
      continue;
    }
    WriteFileOnce(temps[i], outputs[i].second);
    std::rename(temps[i].c_str(), targets[i].c_str());
  }
  const double seconds = Seconds(start);
  std::filesystem::remove_all(scratch);
  return seconds;
}

// The outputs written over themselves through a temporary file each.
inline double FloorReplace(const Outputs& outputs) {
  const Clock::time_point start = Clock::now();
  for (const auto& [path, content] : outputs) {
    const std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + "." + std::to_string(getpid()) + ".floor");
    WriteFileOnce(temp, content);
    std::rename(temp.c_str(), path.c_str());
  }
  return Seconds(start);
}

// Bytes this process has read through the system so far (files and pipes).
inline std::size_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::size_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

inline std::size_t FileSizes(const std::vector<std::filesystem::path>& paths) {
  std::size_t bytes = 0;
  std::error_code ec;
  for (const std::filesystem::path& path : paths) {
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) bytes += static_cast<std::size_t>(size);
  }
  return bytes;
}

}  // namespace kov::bench
