#pragma once
// Objects whose freeing would hold up the calling thread (a race's work done
// ahead holds a prediction state of its own, thousands of strings) handed to
// a thread of their own that frees them. Without that thread, each is freed
// at once. The destructor frees what is left and joins the thread.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/threads/helper_threads.h"

namespace kov {

template <class T>
class DropAside {
 public:
  explicit DropAside(bool own_thread) {
    if (own_thread) thread_.emplace(1, [this](std::size_t) { Work(); });
  }
  ~DropAside() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    ready_.notify_one();
    thread_.reset();
  }
  DropAside(const DropAside&) = delete;
  DropAside& operator=(const DropAside&) = delete;

  void Drop(std::unique_ptr<T> object) {
    if (!thread_ || thread_->Started() == 0) return;  // freed here, as `object` ends
    {
      std::lock_guard<std::mutex> lock(mutex_);
      dropped_.push_back(std::move(object));
    }
    ready_.notify_one();
  }

 private:
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return stop_ || !dropped_.empty(); });
      if (dropped_.empty()) return;
      std::vector<std::unique_ptr<T>> taken;
      taken.swap(dropped_);
      lock.unlock();
      taken.clear();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  bool stop_ = false;
  std::vector<std::unique_ptr<T>> dropped_;
  std::optional<HelperThreads> thread_;  // last: it starts once the rest is made
};

}  // namespace kov
