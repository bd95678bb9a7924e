#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "acquisition/quick_sort_keys.h"

namespace kov {
namespace {

TEST(QuickSortKeys, LeavesEqualKeysInItsOwnOrder) {
  // Element 0 is never part of the sort.
  std::vector<std::string> keys{"", "b", "a", "b", "a", "b"};
  std::vector<std::size_t> indexes{0, 1, 2, 3, 4, 5};
  QuickSortKeys(keys, indexes, 1, 5);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "a", "a", "b", "b", "b"}));
  EXPECT_EQ(indexes, (std::vector<std::size_t>{0, 4, 2, 5, 1, 3}));
}

TEST(QuickSortKeys, SortsAscendingAndMovesEveryIndexWithItsKey) {
  std::mt19937 random(20200725);
  for (int round = 0; round < 200; ++round) {
    const std::size_t n = random() % 60;
    const int spread = 1 + static_cast<int>(random() % 8);  // few distinct keys: many equal ones
    std::vector<std::string> keys(n + 1);
    std::vector<std::size_t> indexes(n + 1, 0);
    for (std::size_t k = 1; k <= n; ++k) {
      keys[k] = std::to_string(random() % spread) + (random() % 2 ? " " : "");
      indexes[k] = k;
    }
    const std::vector<std::string> before = keys;
    QuickSortKeys(keys, indexes, 1, static_cast<std::ptrdiff_t>(n));
    std::vector<bool> seen(n + 1, false);
    for (std::size_t k = 1; k <= n; ++k) {
      if (k > 1) {
        EXPECT_LE(keys[k - 1], keys[k]) << "round " << round;
      }
      EXPECT_EQ(keys[k], before[indexes[k]]) << "round " << round;
      EXPECT_FALSE(seen[indexes[k]]);
      seen[indexes[k]] = true;
    }
  }
}

TEST(QuickSortKeys, NeverTouchesElementsOutsideItsRange) {
  std::mt19937 random(7);
  for (int round = 0; round < 100; ++round) {
    const std::ptrdiff_t first = 3, last = first + static_cast<std::ptrdiff_t>(random() % 30);
    // Outside the range: keys that would pull a scan past the bounds if it ever
    // read them (a largest key below first, a smallest one above last).
    std::vector<std::string> keys(static_cast<std::size_t>(last) + 4, "");
    std::vector<std::size_t> indexes(keys.size(), 999);
    for (std::ptrdiff_t k = 0; k < first; ++k) keys[static_cast<std::size_t>(k)] = "~~~";
    for (std::ptrdiff_t k = first; k <= last; ++k) {
      keys[static_cast<std::size_t>(k)] = std::string(1, static_cast<char>('a' + random() % 5));
      indexes[static_cast<std::size_t>(k)] = static_cast<std::size_t>(k);
    }
    QuickSortKeys(keys, indexes, first, last);
    for (std::ptrdiff_t k = 0; k < first; ++k) EXPECT_EQ(keys[static_cast<std::size_t>(k)], "~~~");
    for (std::size_t k = static_cast<std::size_t>(last) + 1; k < keys.size(); ++k) {
      EXPECT_EQ(keys[k], "");
      EXPECT_EQ(indexes[k], 999u);
    }
    for (std::ptrdiff_t k = first; k <= last; ++k) EXPECT_NE(indexes[static_cast<std::size_t>(k)], 999u);
  }
}

TEST(QuickSortKeys, EmptyAndSingleRangesChangeNothingAndBadRangesAreRefused) {
  std::vector<std::string> keys{"", "b"};
  std::vector<std::size_t> indexes{0, 1};
  QuickSortKeys(keys, indexes, 1, 0);
  QuickSortKeys(keys, indexes, 1, 1);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "b"}));
  EXPECT_THROW(QuickSortKeys(keys, indexes, 0, 2), std::out_of_range);
  std::vector<std::size_t> short_indexes{0};
  EXPECT_THROW(QuickSortKeys(keys, short_indexes, 0, 1), std::out_of_range);
}

}  // namespace
}  // namespace kov
