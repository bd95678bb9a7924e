#pragma once
// How many threads the steps spread their work over: the processors this
// program may run on, as the system limits them, at most kMostThreads. The
// count is the calling thread and its helpers together: 1 means the calling
// thread alone.
#include <cstddef>
#include <optional>
#include <string_view>

namespace kov {

// Beyond this, the steps' items (a week's races and horses, a commit's
// folders) are too few for more threads to gain anything.
inline constexpr std::size_t kMostThreads = 8;

// The processors the calling thread may run on (its affinity, as `taskset`
// sets it), fewer when a cgroup's CPU quota allows less time than that
// (a container's limit). The quota is read at the first call, the affinity at each.
std::size_t UsableProcessors();

// The processors a cgroup v2 `cpu.max` text ("<quota> <period>", "max <period>")
// allows: the quota over the period, rounded up; none when unlimited or unreadable.
std::optional<std::size_t> ProcessorsOfCpuMax(std::string_view cpu_max);
// The same from cgroup v1's `cpu.cfs_quota_us` and `cpu.cfs_period_us` (-1: unlimited).
std::optional<std::size_t> ProcessorsOfCfsQuota(std::string_view quota_us, std::string_view period_us);

// The threads a step uses: set by SetWorkThreads, else UsableProcessors(),
// between 1 and kMostThreads. Read once when a step starts and handed down.
std::size_t WorkThreads();
// 0 gives the machine's count back.
void SetWorkThreads(std::size_t threads);

// A thread count set for a scope (a test running a step with 1 and with 8
// threads), the previous one set again at its end.
class ScopedWorkThreads {
 public:
  explicit ScopedWorkThreads(std::size_t threads);
  ~ScopedWorkThreads();
  ScopedWorkThreads(const ScopedWorkThreads&) = delete;
  ScopedWorkThreads& operator=(const ScopedWorkThreads&) = delete;

 private:
  std::size_t previous_;
};

}  // namespace kov
