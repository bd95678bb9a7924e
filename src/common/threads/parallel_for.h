#pragma once
// Work whose items may be done in any order, on the calling thread and a few
// helpers. Each returns once every item begun has ended, and rethrows the
// exception of the first item in order that threw; after a throw no item
// begins. With one thread, a plain loop on the calling thread.
#include <cstddef>
#include <functional>
#include <vector>

namespace kov {

// job(item, thread) for items 0..count-1, on `threads` threads (the calling
// thread, 0, among them).
void ParallelFor(std::size_t count, std::size_t threads, const std::function<void(std::size_t item, std::size_t thread)>& job);

// `here` on the calling thread while the jobs `beside` run on helpers (the
// calling thread takes those left once `here` is done). With one thread, the
// jobs beside in order, then `here`. An exception of a job beside comes
// before one of `here`.
void RunBeside(std::size_t threads, const std::vector<std::function<void()>>& beside, const std::function<void()>& here);

}  // namespace kov
