#include "common/threads/thread_count.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace kov {
namespace {

// 0: not set, the machine's count.
std::atomic<std::size_t> chosen_threads{0};

std::optional<long long> NumberOf(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::size_t> QuotaProcessors(std::optional<long long> quota, std::optional<long long> period) {
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  return static_cast<std::size_t>((*quota + *period - 1) / *period);
}

std::string FileText(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The quota of the cgroup this process is in, where one is set: the mounts of
// a container show its own cgroup at the root of /sys/fs/cgroup.
std::optional<std::size_t> CgroupProcessors() {
  if (auto v2 = ProcessorsOfCpuMax(FileText("/sys/fs/cgroup/cpu.max"))) return v2;
  for (const char* folder : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"}) {
    const std::string base(folder);
    if (auto v1 = ProcessorsOfCfsQuota(FileText((base + "/cpu.cfs_quota_us").c_str()),
                                       FileText((base + "/cpu.cfs_period_us").c_str())))
      return v1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> ProcessorsOfCpuMax(std::string_view cpu_max) {
  const std::size_t space = cpu_max.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  return QuotaProcessors(NumberOf(cpu_max.substr(0, space)), NumberOf(cpu_max.substr(space + 1)));
}

std::optional<std::size_t> ProcessorsOfCfsQuota(std::string_view quota_us, std::string_view period_us) {
  return QuotaProcessors(NumberOf(quota_us), NumberOf(period_us));
}

std::size_t UsableProcessors() {
  std::size_t processors = 1;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) processors = std::max(CPU_COUNT(&set), 1);
  // The quota is read once: its files cost more to open than a horse's file
  // costs to read, and the record reads ask for the count thousands of times
  // a step. The affinity, one system call, may change (`taskset -p`).
  static const std::optional<std::size_t> quota = CgroupProcessors();
  if (quota) processors = std::min(processors, std::max<std::size_t>(*quota, 1));
  return processors;
}

std::size_t WorkThreads() {
  const std::size_t chosen = chosen_threads.load();
  return std::clamp<std::size_t>(chosen != 0 ? chosen : UsableProcessors(), 1, kMostThreads);
}

void SetWorkThreads(std::size_t threads) { chosen_threads.store(threads); }

ScopedWorkThreads::ScopedWorkThreads(std::size_t threads) : previous_(chosen_threads.exchange(threads)) {}

ScopedWorkThreads::~ScopedWorkThreads() { chosen_threads.store(previous_); }

}  // namespace kov
