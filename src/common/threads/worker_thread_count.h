#pragma once
// How many threads a pass over many small independent items (files to write,
// horses to compute) is spread over.
#include <algorithm>
#include <cstddef>
#include <thread>

namespace kov {

// One fewer than the machine's threads, for the caller's own work, and at most 8.
inline std::size_t WorkerThreadCount() {
  const std::size_t hardware = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(hardware > 1 ? hardware - 1 : 1, 1, 8);
}

}  // namespace kov
