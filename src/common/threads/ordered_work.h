#pragma once
// Work on items 0..count-1 done on a few threads while the calling thread
// takes the results up in item order, so that what it does with them (files,
// notes, the window's bars) happens as a plain loop would do it.
//
// An item's work comes in parts run one after the other: part k of an item
// starts once its part k-1 is done, and each part's items start in item
// order. The calling thread waits for a part of the items it needs next, in
// order; while it waits it does parts that are due itself, first those of the
// item it waits for. With one thread it is the only one: each part runs when
// it is waited for, in turn.
//
// What the work promises:
// - a part that throws, on any thread, has its exception rethrown by the wait
//   for that part of that item (or a later part of it) on the calling thread;
// - no wait lasts beyond the end of the work: the destructor, which an
//   exception on the calling thread also reaches, stops every thread's wait,
//   starts no more parts, lets those under way end and joins;
// - parts run at most `ahead` items beyond the item the calling thread last
//   waited for in that part, which bounds what is held for it.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kov {

class HelperThreads;

class OrderedWork {
 public:
  // Runs part `part` of `item` on thread `thread` (0..Threads()-1, 0 for the
  // calling thread), for a scratch space of that thread's own.
  using Part = std::function<void(std::size_t item, std::size_t thread)>;

  // `threads`: the calling thread and its helpers together (at least 1).
  OrderedWork(std::size_t count, std::size_t threads, std::size_t ahead, std::vector<Part> parts);
  ~OrderedWork();
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;

  // Waits until part `part` of `item` is done (it may have been done already)
  // and rethrows what it, or an earlier part of the item, threw.
  void Wait(std::size_t part, std::size_t item);

  // The threads at work, the calling thread included: fewer than asked when
  // the system starts no more.
  std::size_t Threads() const;

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
  std::unique_ptr<HelperThreads> helpers_;  // after what they share: they end first
};

// A seam for tests: called before each part on the thread that runs it, where
// it may throw as the part would. Set while no work runs; empty: none.
void SetWorkFaultHook(std::function<void(std::size_t part, std::size_t item)> hook);

// build(item, thread) on any thread, take(item, result) on the calling thread
// for items 0, 1, ... in turn; take returns false to stop, and the items after
// it are not taken. An exception of either reaches the caller.
template <class Result, class Build, class Take>
void InOrder(std::size_t count, std::size_t threads, std::size_t ahead, Build&& build, Take&& take) {
  std::vector<std::optional<Result>> results(count);
  OrderedWork work(count, threads, ahead,
                   {[&](std::size_t item, std::size_t thread) { results[item].emplace(build(item, thread)); }});
  for (std::size_t item = 0; item < count; ++item) {
    work.Wait(0, item);
    Result result = std::move(results[item]).value();
    results[item].reset();
    if (!take(item, result)) return;
  }
}

}  // namespace kov
