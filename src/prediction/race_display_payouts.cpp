#include "prediction/race_display_payouts.h"

#include <array>
#include <string>

#include "common/text/numbers.h"

namespace kov {
namespace {

enum class Combination { kAsStored, kBrackets, kPair, kOrderedPair, kTrio, kOrderedTrio };

struct HaitoRow {
  const char* label;
  const PayEntry* entries;
  int count;
  bool test_kumi;  // 単勝 and 複勝 show an entry by its horse number
  Combination combination;
};

// The part of a field that stands at [start, start + n), what there is of it.
std::string Part(const std::string& s, std::size_t start, std::size_t n) {
  return start < s.size() ? s.substr(start, n) : std::string();
}

std::string CombinationText(const std::string& kumi, Combination c) {
  switch (c) {
    case Combination::kAsStored: return kumi;
    case Combination::kBrackets: return Part(kumi, 0, 1) + "-" + Part(kumi, 1, 1);
    case Combination::kPair: return Part(kumi, 0, 2) + "-" + Part(kumi, 2, 2);
    case Combination::kOrderedPair: return Part(kumi, 0, 2) + "→" + Part(kumi, 2, 2);
    case Combination::kTrio: return Part(kumi, 0, 2) + "-" + Part(kumi, 2, 2) + "-" + Part(kumi, 4, 2);
    case Combination::kOrderedTrio: return Part(kumi, 0, 2) + "→" + Part(kumi, 2, 2) + "→" + Part(kumi, 4, 2);
  }
  return kumi;
}

// A payout field read as a number: its leading digits, blanks ignored, 0
// without any. A payout file is read as it stands: an exponent in a damaged
// field ("1e300") gives no whole number either, and reads 0.
long long FieldNumber(const std::string& field) {
  try {
    return WholePart(IntFloor(Val(field)));
  } catch (const NumberOverflow&) {
    return 0;
  }
}

std::array<HaitoRow, 8> Rows(const HrFields& hr) {
  return {{
      {"単勝", hr.PayTansyo.data(), 3, true, Combination::kAsStored},
      {"複勝", hr.PayFukusyo.data(), 5, true, Combination::kAsStored},
      {"枠連", hr.PayWakuren.data(), 3, false, Combination::kBrackets},
      {"馬連", hr.PayUmaren.data(), 3, false, Combination::kPair},
      {"ワイド", hr.PayWide.data(), 7, false, Combination::kPair},
      {"馬単", hr.PayUmatan.data(), 6, false, Combination::kOrderedPair},
      {"３連複", hr.PaySanrenpuku.data(), 3, false, Combination::kTrio},
      {"３連単", hr.PaySanrentan.data(), 6, false, Combination::kOrderedTrio},
  }};
}

}  // namespace

GridCells HaitoGridDesign() { return GridCells(kHaitoGridRows, kHaitoGridCols, 1, 1); }

void FrameHaitoGrid(GridCells& grid) {
  const HrFields none;
  const auto rows = Rows(none);
  for (int r = 1; r <= 8; ++r) grid.SetText(r, 0, rows[static_cast<std::size_t>(r - 1)].label);
  grid.SetText(0, 0, "券種");
  for (int g = 0; g <= 4; ++g) {
    grid.SetText(0, 3 * g + 1, "当り目");
    grid.SetText(0, 3 * g + 2, "配当(円)");
    grid.SetText(0, 3 * g + 3, "人気");
  }
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 21; ++c) grid.SetText(r, c, "");
}

void ShowHaitoGrid(GridCells& grid, const HrFields& hr) {
  const auto rows = Rows(hr);
  for (int r = 1; r <= 8; ++r)
    for (int i = 0; i < rows[static_cast<std::size_t>(r - 1)].count; ++i)
      for (int c = 1; c <= 3; ++c) grid.SetText(r, 3 * i + c, "");
  for (int r = 1; r <= 8; ++r) {
    const HaitoRow& row = rows[static_cast<std::size_t>(r - 1)];
    for (int i = 0; i < row.count; ++i) {
      const PayEntry& e = row.entries[i];
      if (FieldNumber(row.test_kumi ? e.Kumi : e.Pay) == 0) continue;
      grid.SetText(r, 3 * i + 1, CombinationText(e.Kumi, row.combination));
      grid.SetText(r, 3 * i + 2, IntText(FieldNumber(e.Pay)));
      grid.SetText(r, 3 * i + 3, IntText(FieldNumber(e.Ninki)));
    }
  }
}

}  // namespace kov
