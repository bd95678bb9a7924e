// Work on threads taken up in order: whatever the thread count (the machine's
// own never matters here), the calling thread takes every item once, in item
// order, after each of its parts; parts run at most the look-ahead beyond the
// item taken; a throw on any thread reaches the calling thread at that item,
// after the items before it; a stop ends the work without a hang. Work in any
// order runs each item once and rethrows the first failure in item order.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/threads/ordered_work.h"
#include "common/threads/parallel_for.h"
#include "common/threads/thread_count.h"

namespace kov {
namespace {

// A few microseconds of work that differ by item, so that threads finish out of order.
void Busy(std::size_t item) {
  volatile std::size_t sink = 0;
  for (std::size_t k = 0; k < (item * 7919) % 5000; ++k) sink = sink + k;
}

struct Shape {
  std::size_t count, threads, ahead;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  for (std::size_t count : {0, 1, 3, 200})
    for (std::size_t threads : {1, 2, 8})
      for (std::size_t ahead : {1, 4, 64}) shapes.push_back({count, threads, ahead});
  return shapes;
}

std::string Trace(const Shape& s) {
  return std::to_string(s.count) + " items, " + std::to_string(s.threads) + " threads, " + std::to_string(s.ahead) +
         " ahead";
}

TEST(OrderedWork, ItemsAreTakenInOrderOnceEachWithinTheLookAhead) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(Trace(s));
    std::vector<std::atomic<int>> built(s.count);
    std::atomic<std::size_t> taken_count{0};
    std::atomic<std::size_t> beyond{0};  // builds further ahead than allowed
    std::vector<std::size_t> taken;
    std::vector<std::size_t> threads_seen;
    std::mutex mutex;
    InOrder<std::string>(
        s.count, s.threads, s.ahead,
        [&](std::size_t item, std::size_t thread) {
          if (item >= taken_count.load() + s.ahead) ++beyond;
          {
            const std::lock_guard<std::mutex> lock(mutex);
            threads_seen.push_back(thread);
          }
          ++built[item];
          Busy(item);
          return "item " + std::to_string(item);
        },
        [&](std::size_t item, std::string& result) {
          EXPECT_EQ(result, "item " + std::to_string(item));
          taken.push_back(item);
          taken_count.store(item + 1);
          return true;
        });
    std::vector<std::size_t> expected(s.count);
    for (std::size_t i = 0; i < s.count; ++i) expected[i] = i;
    EXPECT_EQ(taken, expected);
    for (std::size_t i = 0; i < s.count; ++i) EXPECT_EQ(built[i].load(), 1) << i;
    EXPECT_EQ(beyond.load(), 0u);
    for (std::size_t t : threads_seen) EXPECT_LT(t, s.threads);
    if (s.threads == 1) {
      for (std::size_t t : threads_seen) EXPECT_EQ(t, 0u);
    }
  }
}

// Two parts: the second of an item only after its first, each waited for in turn.
TEST(OrderedWork, AnItemsPartsRunInTurnAndAreWaitedForInOrder) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(Trace(s));
    std::vector<std::atomic<int>> first(s.count), second(s.count);
    std::atomic<int> second_before_first{0};
    std::vector<std::string> slots(s.count);
    {
      OrderedWork work(s.count, s.threads, s.ahead,
                       {[&](std::size_t item, std::size_t) {
                          Busy(item);
                          slots[item] = "a" + std::to_string(item);
                          ++first[item];
                        },
                        [&](std::size_t item, std::size_t) {
                          if (first[item].load() != 1) ++second_before_first;
                          Busy(item * 3);
                          slots[item] += "b";
                          ++second[item];
                        }});
      EXPECT_LE(work.Threads(), std::max<std::size_t>(s.threads, 1));
      // Every first part waited for before any second, as the prediction run does.
      for (std::size_t i = 0; i < s.count; ++i) {
        work.Wait(0, i);
        EXPECT_EQ(first[i].load(), 1) << i;
      }
      for (std::size_t i = 0; i < s.count; ++i) {
        work.Wait(1, i);
        ASSERT_EQ(slots[i], "a" + std::to_string(i) + "b");
      }
    }
    EXPECT_EQ(second_before_first.load(), 0);
    for (std::size_t i = 0; i < s.count; ++i) EXPECT_EQ(second[i].load(), 1) << i;
  }
}

// A slow first part leaves idle helpers free to start the item's second part
// too soon, were it not held back until the first is done.
TEST(OrderedWork, ASecondPartWaitsForItsFirstEvenWhenHelpersAreIdle) {
  constexpr std::size_t kCount = 6;
  for (std::size_t threads : {2, 8})
    for (std::size_t ahead : {1, 2, 8}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(ahead) + " ahead");
      std::vector<std::atomic<int>> first(kCount);
      std::atomic<int> too_soon{0};
      OrderedWork work(kCount, threads, ahead,
                       {[&](std::size_t item, std::size_t) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(3));
                          ++first[item];
                        },
                        [&](std::size_t item, std::size_t) {
                          if (first[item].load() != 1) ++too_soon;
                        }});
      for (std::size_t i = 0; i < kCount; ++i) {
        work.Wait(0, i);
        work.Wait(1, i);
      }
      EXPECT_EQ(too_soon.load(), 0);
    }
}

struct Thrown : std::runtime_error {
  Thrown(std::size_t item, std::size_t thread)
      : std::runtime_error("item " + std::to_string(item)), item(item), thread(thread) {}
  std::size_t item, thread;
};

// A throw at each item, in each part, reaches the calling thread when it
// waits for that item, after every item before it was taken.
TEST(OrderedWork, AThrowAtAnyItemInAnyPartReachesTheCallingThreadInItsTurn) {
  constexpr std::size_t kCount = 12;
  for (std::size_t threads : {1, 2, 8})
    for (std::size_t part : {0, 1})
      for (std::size_t at = 0; at < kCount; ++at) {
        SCOPED_TRACE(std::to_string(threads) + " threads, part " + std::to_string(part) + " at " + std::to_string(at));
        std::vector<std::size_t> taken;
        auto throwing = [&, part, at](std::size_t which) {
          return [&, which, part, at](std::size_t item, std::size_t thread) {
            Busy(item);
            if (which == part && item == at) throw Thrown(item, thread);
          };
        };
        try {
          OrderedWork work(kCount, threads, 3, {throwing(0), throwing(1)});
          for (std::size_t i = 0; i < kCount; ++i) {
            work.Wait(0, i);
            work.Wait(1, i);
            taken.push_back(i);
          }
          ADD_FAILURE() << "nothing thrown";
        } catch (const Thrown& e) {
          EXPECT_EQ(e.item, at);
        }
        EXPECT_EQ(taken.size(), at);
      }
}

// Which thread throws decides nothing: a throw on the calling thread (each
// item runs there once the look-ahead is one item) and on a helper (the items
// run there while the calling thread is busy taking the first one) reach the
// calling thread alike, and so does one of the calling thread's own taking.
TEST(OrderedWork, AThrowOnTheCallingThreadOrOnAHelperReachesTheCallingThread) {
  constexpr std::size_t kCount = 10;
  for (std::size_t threads : {2, 8})
    for (std::size_t at = 1; at < kCount; ++at) {
      SCOPED_TRACE(std::to_string(threads) + " threads, at " + std::to_string(at));
      // On the calling thread.
      try {
        InOrder<int>(
            kCount, threads, 1,
            [&](std::size_t item, std::size_t thread) {
              if (item == at) throw Thrown(item, thread);
              return 0;
            },
            [](std::size_t, int&) { return true; });
        ADD_FAILURE() << "nothing thrown";
      } catch (const Thrown& e) {
        EXPECT_EQ(e.item, at);
        EXPECT_EQ(e.thread, 0u);
      }
      // On a helper: the calling thread may yet take the item up itself while
      // it waits for the first one, and then it does not throw; tried again.
      bool thrown_on_helper = false;
      for (int attempt = 0; attempt < 100 && !thrown_on_helper; ++attempt) {
        std::atomic<bool> begun{false};
        try {
          InOrder<int>(
              kCount, threads, kCount,
              [&](std::size_t item, std::size_t thread) {
                if (item == at) {
                  begun.store(true);
                  if (thread != 0) throw Thrown(item, thread);
                }
                return 0;
              },
              [&](std::size_t item, int&) {
                if (item == 0)
                  while (!begun.load()) std::this_thread::yield();
                return true;
              });
        } catch (const Thrown& e) {
          EXPECT_EQ(e.item, at);
          thrown_on_helper = true;
        }
      }
      EXPECT_TRUE(thrown_on_helper);
      // The calling thread's own taking, while helpers wait for room ahead.
      try {
        InOrder<int>(
            kCount, threads, 2, [](std::size_t item, std::size_t) { return static_cast<int>(item); },
            [&](std::size_t item, int&) {
              if (item == at) throw Thrown(item, 0);
              return true;
            });
        ADD_FAILURE() << "nothing thrown";
      } catch (const Thrown& e) {
        EXPECT_EQ(e.item, at);
      }
    }
}

// Taking stops at an item: none after it is taken, none built beyond the
// look-ahead, and the helpers waiting for room end.
TEST(OrderedWork, AStopEndsTheWorkWithinTheLookAhead) {
  constexpr std::size_t kCount = 500;
  for (std::size_t threads : {1, 2, 8})
    for (std::size_t stop_at : {0, 5, 100}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, stop at " + std::to_string(stop_at));
      std::atomic<std::size_t> most_built{0};
      std::size_t last_taken = kCount;
      InOrder<int>(
          kCount, threads, 3,
          [&](std::size_t item, std::size_t) {
            for (std::size_t seen = most_built.load(); item > seen && !most_built.compare_exchange_weak(seen, item);) {
            }
            return 0;
          },
          [&](std::size_t item, int&) {
            last_taken = item;
            return item != stop_at;
          });
      EXPECT_EQ(last_taken, stop_at);
      EXPECT_LT(most_built.load(), stop_at + 1 + 3);
    }
}

TEST(ParallelFor, EveryItemRunsOnceOnTheThreadsGiven) {
  for (std::size_t count : {0, 1, 3, 300})
    for (std::size_t threads : {1, 2, 8}) {
      SCOPED_TRACE(std::to_string(count) + " items, " + std::to_string(threads) + " threads");
      std::vector<std::atomic<int>> runs(count);
      std::atomic<std::size_t> top_thread{0};
      ParallelFor(count, threads, [&](std::size_t item, std::size_t thread) {
        Busy(item);
        ++runs[item];
        for (std::size_t seen = top_thread.load(); thread > seen && !top_thread.compare_exchange_weak(seen, thread);) {
        }
      });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
      EXPECT_LT(top_thread.load(), threads);
    }
}

TEST(ParallelFor, TheFirstFailureInItemOrderIsRethrown) {
  for (std::size_t threads : {1, 2, 8})
    for (std::size_t at : {0, 7, 63}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, at " + std::to_string(at));
      try {
        ParallelFor(64, threads, [&](std::size_t item, std::size_t thread) {
          if (item == at || (at == 7 && item == 40)) throw Thrown(item, thread);
        });
        ADD_FAILURE() << "nothing thrown";
      } catch (const Thrown& e) {
        // Item 40 may have failed too, on another thread; item 7 comes first.
        EXPECT_EQ(e.item, at);
      }
    }
}

// A helper's throw reaches the calling thread: the calling thread's own
// items wait until a helper has thrown.
TEST(ParallelFor, AHelpersFailureReachesTheCallingThread) {
  for (std::size_t threads : {2, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::atomic<bool> helper_threw{false};
    try {
      ParallelFor(100, threads, [&](std::size_t item, std::size_t thread) {
        if (thread != 0) {
          helper_threw.store(true);
          throw Thrown(item, thread);
        }
        while (!helper_threw.load()) std::this_thread::yield();
      });
      ADD_FAILURE() << "nothing thrown";
    } catch (const Thrown& e) {
      EXPECT_NE(e.thread, 0u);
    }
  }
}

// `here` on the calling thread; what the jobs beside throw comes first.
TEST(RunBeside, TheCallingThreadDoesItsOwnJobWhileTheOthersRunBeside) {
  for (std::size_t threads : {1, 2, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::atomic<int>> ran(4);
    std::vector<std::function<void()>> beside;
    for (std::size_t j = 0; j < ran.size(); ++j) beside.push_back([&ran, j] { ++ran[j]; });
    bool here_on_caller = false;
    RunBeside(threads, beside, [&] { here_on_caller = std::this_thread::get_id() == caller; });
    EXPECT_TRUE(here_on_caller);
    for (std::size_t j = 0; j < ran.size(); ++j) EXPECT_EQ(ran[j].load(), 1) << j;
    beside.push_back([] { throw Thrown(1, 1); });
    try {
      RunBeside(threads, beside, [] { throw Thrown(0, 0); });
      ADD_FAILURE() << "nothing thrown";
    } catch (const Thrown& e) {
      EXPECT_EQ(e.item, 1u);
    }
    try {
      RunBeside(threads, {}, [] { throw Thrown(0, 0); });
      ADD_FAILURE() << "nothing thrown";
    } catch (const Thrown& e) {
      EXPECT_EQ(e.item, 0u);
    }
  }
}

TEST(ThreadCount, ACgroupQuotaGivesTheProcessorsItAllows) {
  struct Case {
    const char* cpu_max;
    std::optional<std::size_t> processors;
  };
  const std::vector<Case> v2 = {{"max 100000\n", std::nullopt}, {"100000 100000\n", 1}, {"150000 100000\n", 2},
                                {"50000 100000", 1},           {"800000 100000\n", 8}, {"", std::nullopt},
                                {"garbage", std::nullopt},     {"0 100000", std::nullopt}};
  for (const Case& c : v2) EXPECT_EQ(ProcessorsOfCpuMax(c.cpu_max), c.processors) << c.cpu_max;
  EXPECT_EQ(ProcessorsOfCfsQuota("-1\n", "100000\n"), std::nullopt);
  EXPECT_EQ(ProcessorsOfCfsQuota("200000\n", "100000\n"), 2u);
  EXPECT_EQ(ProcessorsOfCfsQuota("250000\n", "100000\n"), 3u);
  EXPECT_EQ(ProcessorsOfCfsQuota("", ""), std::nullopt);
}

// As `taskset -c 0` leaves it: one processor, the calling thread alone.
TEST(ThreadCount, OneProcessorGivesTheCallingThreadAlone) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const std::size_t usable = UsableProcessors(), threads = WorkThreads();
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(usable, 1u);
  EXPECT_EQ(threads, 1u);
  EXPECT_LE(WorkThreads(), kMostThreads);
  EXPECT_GE(WorkThreads(), 1u);
  {
    ScopedWorkThreads chosen(5);
    EXPECT_EQ(WorkThreads(), 5u);
    {
      ScopedWorkThreads more(50);
      EXPECT_EQ(WorkThreads(), kMostThreads);
    }
    EXPECT_EQ(WorkThreads(), 5u);
  }
}

}  // namespace
}  // namespace kov
