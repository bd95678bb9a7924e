#pragma once
// The hash of the category-code tables: codes are a few bytes, looked up by
// the million in ⑤, so a short inline hash (FNV-1a) serves them better than
// the library's general one; lookups take the code's own bytes, no copy.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kov {

struct CodeHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view code) const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : code) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

// Code -> the first category that has it.
using FirstOfCode = std::unordered_map<std::string, int, CodeHash, std::equal_to<>>;

}  // namespace kov
