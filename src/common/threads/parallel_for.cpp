#include "common/threads/parallel_for.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "common/threads/helper_threads.h"

namespace kov {
namespace {

// Items handed out one by one; the first failure in item order is kept.
class SharedItems {
 public:
  explicit SharedItems(std::size_t count) : count_(count) {}

  // Runs items on this thread until none is left or one has thrown.
  void Work(const std::function<void(std::size_t, std::size_t)>& job, std::size_t thread) {
    for (;;) {
      if (stop_.load()) return;
      const std::size_t item = next_.fetch_add(1);
      if (item >= count_) return;
      try {
        job(item, thread);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!thrown_ || item < thrown_item_) thrown_ = std::current_exception(), thrown_item_ = item;
        stop_.store(true);
      }
    }
  }

  void RethrowFirst() const {
    if (thrown_) std::rethrow_exception(thrown_);
  }

 private:
  const std::size_t count_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::exception_ptr thrown_;
  std::size_t thrown_item_ = 0;
};

}  // namespace

void ParallelFor(std::size_t count, std::size_t threads, const std::function<void(std::size_t, std::size_t)>& job) {
  const std::size_t helpers = HelpersFor(threads, count > 0 ? count - 1 : 0);
  if (helpers == 0) {
    for (std::size_t item = 0; item < count; ++item) job(item, 0);
    return;
  }
  SharedItems items(count);
  {
    HelperThreads pool(helpers, [&](std::size_t thread) { items.Work(job, thread); });
    items.Work(job, 0);
  }
  items.RethrowFirst();
}

void RunBeside(std::size_t threads, const std::vector<std::function<void()>>& beside, const std::function<void()>& here) {
  const std::size_t helpers = HelpersFor(threads, beside.size());
  if (helpers == 0) {
    for (const std::function<void()>& job : beside) job();
    here();
    return;
  }
  SharedItems items(beside.size());
  auto job = [&beside](std::size_t item, std::size_t) { beside[item](); };
  std::exception_ptr thrown_here;
  {
    HelperThreads pool(helpers, [&](std::size_t thread) { items.Work(job, thread); });
    try {
      here();
    } catch (...) {
      thrown_here = std::current_exception();
    }
    items.Work(job, 0);
  }
  items.RethrowFirst();
  if (thrown_here) std::rethrow_exception(thrown_here);
}

}  // namespace kov
