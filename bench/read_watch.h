#pragma once
// How much a step reads beside the size of what it reads: the bytes this
// process read while the step ran (rchar of /proc/self/io, the page cache
// included, so a re-read counts however warm the disk is), and the step's
// inputs, the files of the application folder it read before writing them,
// at the size they had when it started. A step that reads each input once
// reads about 1.0 times its inputs; reading back its own outputs shows above.
//
// The files read are told by inotify: a thread drains the events while the
// step runs, so that a week's thousands of files do not overflow the queue.
// Its own reads of the event queue are left out of the count.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace kov::bench {

// Bytes this process has read through read() and its kin so far.
inline uint64_t BytesReadByProcess() {
  FILE* io = std::fopen("/proc/self/io", "r");
  if (!io) return 0;
  char line[128];
  uint64_t rchar = 0;
  while (std::fgets(line, sizeof line, io))
    if (std::sscanf(line, "rchar: %lu", &rchar) == 1) break;
  std::fclose(io);
  return rchar;
}

struct ReadFigures {
  uint64_t bytes_read = 0;    // by the process during the step
  uint64_t input_bytes = 0;   // sizes of the inputs when the step started
  std::size_t input_files = 0;
  bool events_lost = false;   // the event queue overflowed: the inputs are undercounted
  double Ratio() const { return input_bytes ? static_cast<double>(bytes_read) / static_cast<double>(input_bytes) : 0; }
};

class ReadWatch {
 public:
  explicit ReadWatch(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    AddWatch(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      std::error_code ec;
      if (entry.is_directory(ec)) AddWatch(entry.path());
      else if (entry.is_regular_file(ec)) size_at_start_[entry.path().string()] = entry.file_size(ec);
    }
    start_rchar_ = BytesReadByProcess();
    drain_ = std::thread([this] { Drain(); });
  }
  ReadWatch(const ReadWatch&) = delete;
  ReadWatch& operator=(const ReadWatch&) = delete;
  ~ReadWatch() {
    if (drain_.joinable()) Stop();
  }

  ReadFigures Stop() {
    stop_ = true;
    drain_.join();
    const uint64_t end_rchar = BytesReadByProcess();
    ReadFigures figures;
    figures.bytes_read = end_rchar - start_rchar_ - own_bytes_read_.load();
    figures.events_lost = overflowed_;
    for (const auto& [path, read_first] : first_use_) {
      auto size = size_at_start_.find(path);
      if (!read_first || size == size_at_start_.end()) continue;
      figures.input_bytes += size->second;
      ++figures.input_files;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    return figures;
  }

 private:
  void AddWatch(const std::filesystem::path& dir) {
    const int wd = inotify_add_watch(fd_, dir.c_str(), IN_ACCESS | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
    if (wd >= 0) dirs_[wd] = dir.string();
  }

  // Records, for every file, whether it was first read (an input) or first
  // written (an output, maybe read back later).
  void Drain() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const bool last = stop_.load();
      pollfd p{fd_, POLLIN, 0};
      poll(&p, 1, last ? 0 : 5);
      for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        own_bytes_read_ += static_cast<uint64_t>(n);
        for (ssize_t at = 0; at < n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
          at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
          if (event->mask & IN_Q_OVERFLOW) overflowed_ = true;
          if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
          auto dir = dirs_.find(event->wd);
          if (dir == dirs_.end()) continue;
          const std::string path = dir->second + "/" + event->name;
          first_use_.try_emplace(path, (event->mask & IN_ACCESS) != 0);
        }
      }
      if (last) return;
    }
  }

  int fd_ = -1;
  std::map<int, std::string> dirs_;
  std::map<std::string, uint64_t> size_at_start_;
  std::map<std::string, bool> first_use_;  // path: true when first read
  std::thread drain_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> own_bytes_read_{0};
  bool overflowed_ = false;
  uint64_t start_rchar_ = 0;
};

}  // namespace kov::bench
