#include "acquisition/quick_sort_keys.h"

#include <stdexcept>
#include <utility>

namespace kov {

void QuickSortKeys(std::vector<std::string>& keys, std::vector<std::size_t>& indexes, std::ptrdiff_t first,
                   std::ptrdiff_t last) {
  if (last <= first) return;
  auto within = [last](const auto& v) { return static_cast<std::size_t>(last) < v.size(); };
  if (first < 0 || !within(keys) || !within(indexes))
    throw std::out_of_range("QuickSortKeys: range " + std::to_string(first) + ".." + std::to_string(last) +
                            " outside the arrays");

  // The two halves of a partition are disjoint, so sorting them from a list of
  // pending ranges gives the same result as nested calls, without a call depth
  // that grows with unlucky input. The left half is taken first, as nested calls would.
  struct Range {
    std::ptrdiff_t first, last;
  };
  std::vector<Range> pending{{first, last}};
  while (!pending.empty()) {
    const Range range = pending.back();
    pending.pop_back();
    const std::string pivot = keys[static_cast<std::size_t>((range.first + range.last) / 2)];
    std::ptrdiff_t i = range.first;
    std::ptrdiff_t j = range.last;
    for (;;) {
      while (keys[static_cast<std::size_t>(i)] < pivot) ++i;
      while (keys[static_cast<std::size_t>(j)] > pivot) --j;
      if (i >= j) break;
      std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
      std::swap(indexes[static_cast<std::size_t>(i)], indexes[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
    if (j + 1 < range.last) pending.push_back({j + 1, range.last});
    if (range.first < i - 1) pending.push_back({range.first, i - 1});
  }
}

}  // namespace kov
