#include "week/demo_random.h"

#include <cmath>

namespace kov::demo {

// splitmix64: small, fast and the same everywhere.
std::uint64_t DemoRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

DemoRandom DemoRandom::Fork(std::uint64_t salt) const {
  DemoRandom mixer(state_ ^ (salt * 0xD1B54A32D192ED03ull));
  return DemoRandom(mixer.Next());
}

int DemoRandom::Uniform(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(Next() % span);
}

double DemoRandom::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double DemoRandom::Normal() {
  double u1 = Unit();
  double u2 = Unit();
  if (u1 < 1e-12) u1 = 1e-12;
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
}

}  // namespace kov::demo
