#pragma once
// Work on the items 1..count done ahead on a few threads while the calling
// thread takes the results in order. Each item has two parts: every item's
// first part is started before any item's second part, and an item's second
// part starts only once its first part is done. The calling thread waits for
// the part of the item it needs next; what the parts leave (in the caller's
// own per-item places) is then the caller's to read.
//
// With no threads, nothing runs ahead: waiting for a part runs it on the
// calling thread, so the items must be waited for in order. With threads, the
// calling thread that waits for a first part does the next first parts not
// yet taken meanwhile.
//
// A part must not throw. The destructor lets the parts under way finish,
// starts no more, and joins the threads.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kov {

class AheadWork {
 public:
  // Each part is given the number of the thread that runs it, for a scratch
  // space of that thread's own: 0..threads-1 for the threads, `threads` for
  // the calling thread (0 when there are none).
  AheadWork(int count, int threads, std::function<void(int item, int thread)> first,
            std::function<void(int item, int thread)> second);
  ~AheadWork();
  AheadWork(const AheadWork&) = delete;
  AheadWork& operator=(const AheadWork&) = delete;

  void WaitFirst(int item);
  void WaitSecond(int item);

  // Threads to use on this machine: as many as any pass over many items uses
  // (WorkerThreadCount), at most `most`; 0 on a machine with one processor.
  static int ThreadsToUse(int most);

 private:
  void Work(int thread);

  int count_;
  std::function<void(int, int)> first_;
  std::function<void(int, int)> second_;
  std::mutex mutex_;
  std::condition_variable done_;
  int next_first_ = 1;
  int next_second_ = 1;
  bool stop_ = false;
  std::vector<char> first_done_;   // by item
  std::vector<char> second_done_;  // by item
  std::vector<std::thread> threads_;
};

}  // namespace kov
