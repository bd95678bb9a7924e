#include "prediction/ahead_work.h"

#include <algorithm>
#include <utility>

#include "common/threads/worker_thread_count.h"

namespace kov {

AheadWork::AheadWork(int count, int threads, std::function<void(int, int)> first,
                     std::function<void(int, int)> second)
    : count_(count),
      first_(std::move(first)),
      second_(std::move(second)),
      first_done_(static_cast<std::size_t>(count) + 1, 0),
      second_done_(static_cast<std::size_t>(count) + 1, 0) {
  threads = std::min(threads, count);
  for (int t = 0; t < threads; ++t) threads_.emplace_back([this, t] { Work(t); });
}

AheadWork::~AheadWork() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  done_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int AheadWork::ThreadsToUse(int most) {
  // The calling thread alone does the work on a machine with one processor.
  if (std::thread::hardware_concurrency() <= 1) return 0;
  return std::clamp(static_cast<int>(WorkerThreadCount()), 0, most);
}

void AheadWork::Work(int thread) {
  // Every first part is taken before any second part; a part taken is
  // finished even when the work stops, so that a second part never waits for
  // a first part nobody does.
  for (;;) {
    int item;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_ || next_first_ > count_) break;
      item = next_first_++;
    }
    first_(item, thread);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      first_done_[static_cast<std::size_t>(item)] = 1;
    }
    done_.notify_all();
  }
  for (;;) {
    int item;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (stop_ || next_second_ > count_) break;
      item = next_second_++;
      done_.wait(lock, [&] { return first_done_[static_cast<std::size_t>(item)] != 0; });
    }
    second_(item, thread);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      second_done_[static_cast<std::size_t>(item)] = 1;
    }
    done_.notify_all();
  }
}

void AheadWork::WaitFirst(int item) {
  if (threads_.empty()) {
    if (!first_done_[static_cast<std::size_t>(item)]) first_(item, 0);
    first_done_[static_cast<std::size_t>(item)] = 1;
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (!first_done_[static_cast<std::size_t>(item)]) {
    // Rather than wait, the calling thread does the next first part itself.
    if (stop_ || next_first_ > count_) {
      done_.wait(lock);
      continue;
    }
    const int other = next_first_++;
    lock.unlock();
    first_(other, static_cast<int>(threads_.size()));
    lock.lock();
    first_done_[static_cast<std::size_t>(other)] = 1;
    done_.notify_all();
  }
}

void AheadWork::WaitSecond(int item) {
  if (threads_.empty()) {
    WaitFirst(item);
    if (!second_done_[static_cast<std::size_t>(item)]) second_(item, 0);
    second_done_[static_cast<std::size_t>(item)] = 1;
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return second_done_[static_cast<std::size_t>(item)] != 0; });
}

}  // namespace kov
