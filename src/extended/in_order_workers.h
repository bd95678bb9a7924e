#pragma once
// Items computed on a few worker threads and taken up on the calling thread in
// their own order, so that what the caller does with them (files, notes, the
// window's bars) happens exactly as a plain loop would do it.
//
// build(i, worker) runs on a worker (worker 0..threads-1) and must touch
// nothing shared but what it only reads; take(i, result) runs on the calling
// thread for i = 0, 1, ... in turn and returns false to stop: the items after
// it are then not taken (workers drop what they computed ahead). With one
// thread no worker is started and everything runs on the caller.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "common/threads/worker_thread_count.h"

namespace kov {

template <class Result>
void InOrderOnWorkers(std::size_t count, std::size_t threads,
                      const std::function<Result(std::size_t item, std::size_t worker)>& build,
                      const std::function<bool(std::size_t item, Result& result)>& take) {
  threads = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
  if (threads == 1) {
    for (std::size_t i = 0; i < count; ++i) {
      Result result = build(i, 0);
      if (!take(i, result)) return;
    }
    return;
  }

  // An item's slot is written by the one worker that built it, then marked
  // done; the caller reads it only after seeing the mark. No lock is taken:
  // the caller, which writes the files, is never held up by a busy worker.
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr error;
    std::atomic<bool> done{false};
  };
  std::vector<Slot> slots(count);
  // Workers run at most this far ahead of the caller, which bounds the results held.
  const std::size_t ahead = 16 * threads;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> taken{0};
  std::atomic<bool> stop{false};

  auto work = [&](std::size_t worker) {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count) return;
      for (std::size_t seen = taken.load(); i >= seen + ahead; seen = taken.load()) {
        if (stop.load()) return;
        taken.wait(seen);
      }
      if (stop.load()) return;
      Slot& slot = slots[i];
      try {
        slot.result.emplace(build(i, worker));
      } catch (...) {
        slot.error = std::current_exception();
      }
      slot.done.store(true, std::memory_order_release);
      slot.done.notify_one();
    }
  };

  std::vector<std::thread> pool;
  pool.reserve(threads);
  auto finish = [&] {
    stop.store(true);
    taken.store(count);
    taken.notify_all();
    for (std::thread& t : pool) t.join();
  };
  try {
    for (std::size_t w = 0; w < threads; ++w) pool.emplace_back(work, w);
    for (std::size_t i = 0; i < count; ++i) {
      Slot& slot = slots[i];
      while (!slot.done.load(std::memory_order_acquire)) slot.done.wait(false, std::memory_order_acquire);
      if (slot.error) std::rethrow_exception(slot.error);
      Result result = std::move(*slot.result);
      slot.result.reset();
      taken.store(i + 1);
      taken.notify_all();
      if (!take(i, result)) break;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace kov
