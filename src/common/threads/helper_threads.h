#pragma once
// The one place the program starts threads: a few helpers beside the calling
// thread, numbered 1..n (the calling thread is 0), joined before they go. A
// thread the system will not start is left out: the work then has fewer
// hands, never none, since the calling thread does its share.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace kov {

// The helpers worth starting beside the calling thread: `threads` counts it
// too, and more than `items` would find nothing to do.
inline std::size_t HelpersFor(std::size_t threads, std::size_t items) {
  return std::min(std::max<std::size_t>(threads, 1) - 1, items);
}

class HelperThreads {
 public:
  // Starts up to `count` threads, each running `run(thread)`, which must not throw.
  HelperThreads(std::size_t count, const std::function<void(std::size_t thread)>& run);
  ~HelperThreads() { Join(); }
  HelperThreads(const HelperThreads&) = delete;
  HelperThreads& operator=(const HelperThreads&) = delete;

  // Waits for every thread to end.
  void Join();
  std::size_t Started() const { return threads_.size(); }

 private:
  std::vector<std::thread> threads_;
};

}  // namespace kov
