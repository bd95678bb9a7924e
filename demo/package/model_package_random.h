#pragma once
// Seeded numbers for the demo files. Built on the raw output of mt19937, whose
// sequence the standard fixes, so a seed gives the same files everywhere.
#include <cstdint>
#include <random>

namespace kov::demo::pkg {

class DemoRandom {
 public:
  explicit DemoRandom(unsigned seed) : engine_(seed) {}

  // A whole number in lo..hi.
  long long Between(long long lo, long long hi) {
    return lo + static_cast<long long>(engine_() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // A number in [lo, hi).
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }

 private:
  std::mt19937 engine_;
};

}  // namespace kov::demo::pkg
