#include "common/threads/helper_threads.h"

#include <system_error>

namespace kov {

HelperThreads::HelperThreads(std::size_t count, const std::function<void(std::size_t thread)>& run) {
  threads_.reserve(count);
  for (std::size_t t = 1; t <= count; ++t) {
    try {
      threads_.emplace_back(run, t);
    } catch (const std::system_error&) {
      break;  // out of threads: those started, and the calling thread, do the work
    }
  }
}

void HelperThreads::Join() {
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
}

}  // namespace kov
