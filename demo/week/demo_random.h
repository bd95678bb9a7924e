#pragma once
// The one source of chance of the demo generator. Its numbers depend on the
// seed alone (not on the standard library's distributions, which differ
// between library versions), so a seed gives the same week on every build.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kov::demo {

class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

  // A generator whose numbers do not depend on how many this one has drawn:
  // one per part of the week keeps the parts apart when one of them changes.
  DemoRandom Fork(std::uint64_t salt) const;

  std::uint64_t Next();
  // Whole number in lo..hi, both included.
  int Uniform(int lo, int hi);
  // In [0, 1).
  double Unit();
  // Standard normal (mean 0, deviation 1).
  double Normal();
  bool Chance(double p) { return Unit() < p; }
  template <class T> const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
  }
  template <class T, std::size_t N> const T& Pick(const T (&items)[N]) {
    return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(N) - 1))];
  }
  // Puts `items` in a random order.
  template <class T> void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::size_t j = static_cast<std::size_t>(Uniform(0, static_cast<int>(i) - 1));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  std::uint64_t state_;
};

}  // namespace kov::demo
