#include "common/threads/ordered_work.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "common/threads/helper_threads.h"

namespace kov {
namespace {

std::function<void(std::size_t, std::size_t)> work_fault_hook;

}  // namespace

void SetWorkFaultHook(std::function<void(std::size_t part, std::size_t item)> hook) {
  work_fault_hook = std::move(hook);
}

struct OrderedWork::Shared {
  enum class State : char { kWaiting, kRunning, kDone };
  struct Task {
    std::size_t part, item;
  };

  Shared(std::size_t count, std::size_t ahead, std::vector<Part> parts)
      : count(count),
        ahead(std::max<std::size_t>(ahead, 1)),
        parts(std::move(parts)),
        next(this->parts.size(), 0),
        waited(this->parts.size(), 0),
        state(this->parts.size(), std::vector<State>(count, State::kWaiting)),
        error(this->parts.size(), std::vector<std::exception_ptr>(count)) {}

  // The next part of `part`'s items, when it may start now. A part whose
  // earlier part failed does not run: it fails with it.
  std::optional<Task> Due(std::size_t part) {
    for (;;) {
      const std::size_t item = next[part];
      if (stop || item >= count || item >= waited[part] + ahead) return std::nullopt;
      if (part > 0 && state[part - 1][item] != State::kDone) return std::nullopt;
      if (part > 0 && error[part - 1][item]) {
        error[part][item] = error[part - 1][item];
        state[part][item] = State::kDone;
        ++next[part];
        continue;
      }
      return Task{part, item};
    }
  }

  // The first part that is due, earlier parts first: the calling thread waits
  // for them first.
  std::optional<Task> AnyDue() {
    for (std::size_t part = 0; part < parts.size(); ++part)
      if (auto task = Due(part)) return task;
    return std::nullopt;
  }

  bool AllStarted() const {
    return std::all_of(next.begin(), next.end(), [this](std::size_t n) { return n >= count; });
  }

  // Runs `task` with the lock let go meanwhile.
  void Run(Task task, std::size_t thread, std::unique_lock<std::mutex>& lock) {
    state[task.part][task.item] = State::kRunning;
    ++next[task.part];
    lock.unlock();
    std::exception_ptr thrown;
    try {
      if (work_fault_hook) work_fault_hook(task.part, task.item);
      parts[task.part](task.item, thread);
    } catch (...) {
      thrown = std::current_exception();
    }
    lock.lock();
    error[task.part][task.item] = std::move(thrown);
    state[task.part][task.item] = State::kDone;
    changed.notify_all();
  }

  void Help(std::size_t thread) {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      std::optional<Task> task;
      changed.wait(lock, [&] { return stop || AllStarted() || (task = AnyDue()); });
      if (!task) return;
      Run(*task, thread, lock);
    }
  }

  const std::size_t count;
  const std::size_t ahead;
  const std::vector<Part> parts;
  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;
  std::vector<std::size_t> next;    // by part: the next item to start
  std::vector<std::size_t> waited;  // by part: the item the calling thread waits for, or last waited for
  std::vector<std::vector<State>> state;               // by part, by item
  std::vector<std::vector<std::exception_ptr>> error;  // by part, by item
};

OrderedWork::OrderedWork(std::size_t count, std::size_t threads, std::size_t ahead, std::vector<Part> parts)
    : shared_(std::make_unique<Shared>(count, ahead, std::move(parts))) {
  const std::size_t helpers = HelpersFor(threads, count);
  if (helpers > 0)
    helpers_ = std::make_unique<HelperThreads>(helpers, [shared = shared_.get()](std::size_t t) { shared->Help(t); });
}

OrderedWork::~OrderedWork() {
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->changed.notify_all();
  helpers_.reset();
}

std::size_t OrderedWork::Threads() const { return 1 + (helpers_ ? helpers_->Started() : 0); }

void OrderedWork::Wait(std::size_t part, std::size_t item) {
  Shared& s = *shared_;
  if (part >= s.parts.size() || item >= s.count) throw std::out_of_range("no such part of the work");
  std::unique_lock<std::mutex> lock(s.mutex);
  // The item's earlier parts are waited for with it.
  bool moved = false;
  for (std::size_t k = 0; k <= part; ++k)
    if (item > s.waited[k]) s.waited[k] = item, moved = true;
  if (moved) s.changed.notify_all();  // room ahead for the helpers
  for (;;) {
    if (s.state[part][item] == Shared::State::kDone) {
      if (s.error[part][item]) std::rethrow_exception(s.error[part][item]);
      return;
    }
    // The parts of the awaited item, from its earliest not yet begun. Other
    // items are the helpers': taken up at once, the awaited item is never
    // held back by one this thread took meanwhile.
    std::optional<Shared::Task> task;
    for (std::size_t k = 0; k <= part && !task; ++k)
      if (s.state[k][item] == Shared::State::kWaiting && s.next[k] == item) task = s.Due(k);
    if (!task && !helpers_) {
      // Alone, the items before the awaited one in a part are started in turn.
      for (std::size_t k = 0; k <= part && !task; ++k)
        if (s.next[k] <= item) task = s.Due(k);
    }
    if (task) {
      s.Run(*task, 0, lock);
      continue;
    }
    s.changed.wait(lock);
  }
}

}  // namespace kov
