#pragma once
// Code -> the first category that has it, for the category-code tables: codes
// are a few bytes, looked up by the million in ⑤. A code of up to 16 bytes is
// kept inline in a flat table probed in place, so a lookup reads one slot and
// copies nothing; longer codes, which the models rarely hold, go to a map.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kov {

class FirstOfCode {
 public:
  // Keeps the first category given for a code.
  void Add(std::string_view code, int category) {
    if (code.size() > kInline) {
      long_codes_.try_emplace(std::string(code), category);
      return;
    }
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = Probe(Key(code));
    if (slot.category != 0) return;
    slot.key = Key(code);
    slot.category = category;
    ++count_;
  }

  // The category first given for `code`, 0 when none was.
  int Find(std::string_view code) const {
    if (code.size() > kInline) {
      auto it = long_codes_.find(std::string(code));
      return it == long_codes_.end() ? 0 : it->second;
    }
    if (slots_.empty()) return 0;
    return ProbeConst(Key(code)).category;
  }

 private:
  static constexpr std::size_t kInline = 16;
  // The code's bytes, zero-padded, and its length (a code may end in zero bytes).
  struct CodeKey {
    std::uint64_t low = 0, high = 0;
    std::uint64_t size = 0;
    bool operator==(const CodeKey&) const = default;
  };
  struct Slot {
    CodeKey key;
    int category = 0;  // 0: empty (categories count from 1)
  };

  static CodeKey Key(std::string_view code) {
    std::array<char, kInline> bytes{};
    if (!code.empty()) std::memcpy(bytes.data(), code.data(), code.size());
    CodeKey key;
    std::memcpy(&key.low, bytes.data(), 8);
    std::memcpy(&key.high, bytes.data() + 8, 8);
    key.size = code.size();
    return key;
  }
  // Every byte of the code reaches the low bits the table is indexed by.
  static std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
  }
  static std::size_t Hash(const CodeKey& key) { return static_cast<std::size_t>(Mix(key.low + Mix(key.high + key.size))); }
  const Slot& ProbeConst(const CodeKey& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.category == 0 || slot.key == key) return slot;
    }
  }
  Slot& Probe(const CodeKey& key) { return const_cast<Slot&>(ProbeConst(key)); }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old)
      if (slot.category != 0) Probe(slot.key) = slot;
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::size_t count_ = 0;
  std::unordered_map<std::string, int> long_codes_;
};

}  // namespace kov
