#pragma once
// Scores of every pair and every trio of a race's runners: the sum of their
// estimated speeds, added in single precision in a fixed order so that equal
// sums come out equal and the sorted lists (and so the bets) are the same on
// every run. Per-horse inputs are indexed by horse number, element 0 unused.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// The points of one kind (pairs or trios) of a race. Positions 1..count are
// used, element 0 is not; `codes` and `score` travel together through the
// sort, the two sums stay in generation order.
struct ScoredPoints {
  int count = 0;
  std::vector<std::string> codes;
  std::vector<float> score;
  std::vector<float> gousei_sum;
  std::vector<float> zansa_sum;
};

// Every pair j < k of horses 1..tousu in lexicographic order of (j, k): code
// j k; gousei_sum = G(j) + G(k); zansa_sum = Z(j) + Z(k); score =
// G(j) + Z(j) + G(k) + Z(k), added left to right.
ScoredPoints GeneratePairs(int tousu, const std::vector<float>& gousei, const std::vector<float>& zansa);

// Every trio j < k < l in lexicographic order: the two sums of three, added
// left to right, and score = gousei_sum + zansa_sum.
ScoredPoints GenerateTrios(int tousu, const std::vector<float>& gousei, const std::vector<float>& zansa);

// Sorts positions 1..count by score, highest first, with the program's own
// quick sort (whose order among equal scores the bets depend on). The sums
// are not moved.
void SortByScore(ScoredPoints& points);

// 馬単 order: each pair code of positions 1..count becomes faster horse first;
// only a strictly faster second horse is moved to the front, so equal speeds
// keep the smaller number first.
void OrderPairsBySpeed(std::vector<std::string>& codes, int count, const std::vector<float>& speed);

// The three horse codes of a trio code, fastest first; a horse moves ahead
// only when strictly faster, so equal speeds keep their ascending order.
std::array<std::string, 3> OrderTrioBySpeed(std::string_view trio_code, const std::vector<float>& speed);

}  // namespace kov
