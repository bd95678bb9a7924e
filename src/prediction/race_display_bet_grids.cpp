#include "prediction/race_display_bet_grids.h"

#include <array>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "presentation/input_cells.h"
#include "common/text/numbers.h"
#include "records/race_keys.h"
#include "records/working_files.h"

namespace kov {
namespace {

constexpr int kPairTierPoints = 6;
constexpr int kTrioTierPoints = 7;

std::string Part(const std::string& s, std::size_t start, std::size_t n) {
  return start < s.size() ? s.substr(start, n) : std::string();
}

// The horse number in characters start..start+1 of a point code, when they
// are two digits of a number 0..18 that the odds tables can look up.
std::optional<int> HorseAt(const std::string& code, std::size_t start) {
  if (code.size() < start + 2) return std::nullopt;
  const char hi = code[start], lo = code[start + 1];
  if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return std::nullopt;
  const int n = (hi - '0') * 10 + (lo - '0');
  if (n > static_cast<int>(kHorseNumberCount) - 1) return std::nullopt;
  return n;
}

std::string OddsText(const std::optional<float>& v) { return v ? SingleText(*v) : std::string(); }

std::optional<float> PairOdds(const std::vector<std::optional<float>>& t, const std::optional<int>& a,
                              const std::optional<int>& b) {
  if (!a || !b) return std::nullopt;
  return t.at(static_cast<std::size_t>(*a) * kHorseNumberCount + static_cast<std::size_t>(*b));
}

std::optional<float> TrioOdds(const std::vector<std::optional<float>>& t, const std::optional<int>& a,
                              const std::optional<int>& b, const std::optional<int>& c) {
  if (!a || !b || !c) return std::nullopt;
  return t.at((static_cast<std::size_t>(*a) * kHorseNumberCount + static_cast<std::size_t>(*b)) * kHorseNumberCount +
              static_cast<std::size_t>(*c));
}

// Steps every grid takes before its points: captions, widths, tier labels,
// recommendation text, and the point area cleared.
void Frame(GridCells& g, const std::vector<std::string>& captions, bool trio, int point_cols, bool wide_col1) {
  for (std::size_t c = 0; c < captions.size(); ++c) g.SetText(0, static_cast<int>(c), captions[c]);
  g.SetColWidth(0, 1200);
  if (wide_col1) g.SetColWidth(1, 1500);
  const int per_tier = trio ? kTrioTierPoints : kPairTierPoints;
  for (int k = 1; k <= per_tier; ++k) {
    const std::string number = IntText(k) + " 点目";
    g.SetText(k, 0, "本線　" + number);
    g.SetText(k + per_tier, 0, "準本線 " + number);
    g.SetText(k + 2 * per_tier, 0, "伏兵　" + number);
  }
  const int first = trio ? 22 : 19;
  g.SetText(first, 0, "買い目として");
  g.SetText(first + 1, 0, "強く推奨でき");
  g.SetText(first + 2, 0, trio ? "るのは本線の" : "るには本線の");
  g.SetText(first + 3, 0, "みです。");
  const int rows = trio ? kTrioPointRows : kPairPointRows;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= point_cols; ++c) {
      g.SetBackColour(r, c, kClearedColour);
      g.SetText(r, c, "");
    }
}

void Colour(GridCells& g, int row, std::initializer_list<int> cols, int colour) {
  for (int c : cols) g.SetBackColour(row, c, colour);
}

template <std::size_t N>
bool AnyKumi(const std::array<PayEntry, N>& entries, const std::string& code) {
  for (const PayEntry& e : entries)
    if (e.Kumi == code) return true;
  return false;
}

void FillUmaren(GridCells& g, std::string_view key, const HrFields* hits) {
  Frame(g, {"馬連", "買い目", "実オッズ"}, false, 2, false);
  const auto points = ReadPointCodes(key, PointSortKind::kUmaren, kPairPointRows);
  const auto odds = ReadOddsTable(key, OddsBetType::kUmaren);
  for (int k = 1; k <= static_cast<int>(points.size()); ++k) {
    const std::string& code = points[static_cast<std::size_t>(k - 1)];
    g.SetText(k, 1, Part(code, 0, 2) + "-" + Part(code, 2, 2));
    g.SetText(k, 2, OddsText(PairOdds(odds, HorseAt(code, 0), HorseAt(code, 2))));
    if (!hits) continue;
    if (AnyKumi(hits->PayWide, code)) Colour(g, k, {1, 2}, kWideHitColour);
    if (AnyKumi(hits->PayUmaren, code)) Colour(g, k, {1, 2}, kFirstOrderHitColour);
  }
}

void FillUmatan(GridCells& g, std::string_view key, const HrFields* hits) {
  Frame(g, {"馬単", "買い目", "正順オッズ", "逆順オッズ"}, false, 3, true);
  const auto points = ReadPointCodes(key, PointSortKind::kUmatan, kPairPointRows);
  const auto odds = ReadOddsTable(key, OddsBetType::kUmatan);
  for (int k = 1; k <= static_cast<int>(points.size()); ++k) {
    const std::string& code = points[static_cast<std::size_t>(k - 1)];
    const std::string shown = Part(code, 0, 2) + "→" + Part(code, 2, 2);
    const auto a = HorseAt(code, 0), b = HorseAt(code, 2);
    g.SetText(k, 1, shown);
    g.SetText(k, 2, OddsText(PairOdds(odds, a, b)));
    g.SetText(k, 3, OddsText(PairOdds(odds, b, a)));
    if (!hits) continue;
    const std::string reversed = Part(code, 2, 2) + Part(code, 0, 2);
    for (const PayEntry& e : hits->PayUmatan) {
      if (e.Kumi == code) {
        Colour(g, k, {1, 2}, kFirstOrderHitColour);
        g.SetText(k, 1, "　　正順　　" + shown);
      }
      if (e.Kumi == reversed) {
        Colour(g, k, {1, 3}, kOtherOrderHitColour);
        g.SetText(k, 1, "　　逆順　　" + shown);
      }
    }
  }
}

void FillSanren(GridCells& g, std::string_view key, const HrFields* hits) {
  Frame(g, {"３連複", "買い目", "実オッズ"}, true, 2, false);
  const auto odds = ReadOddsTable(key, OddsBetType::kSanrenpuku);
  const auto points = ReadPointCodes(key, PointSortKind::kSanrenpuku, kTrioPointRows);
  for (int k = 1; k <= static_cast<int>(points.size()); ++k) {
    const std::string& code = points[static_cast<std::size_t>(k - 1)];
    g.SetText(k, 1, Part(code, 0, 2) + "-" + Part(code, 2, 2) + "-" + Part(code, 4, 2));
    g.SetText(k, 2, OddsText(TrioOdds(odds, HorseAt(code, 0), HorseAt(code, 2), HorseAt(code, 4))));
    if (hits && AnyKumi(hits->PaySanrenpuku, code)) Colour(g, k, {1, 2}, kFirstOrderHitColour);
  }
}

void FillSantan(GridCells& g, std::string_view key, const HrFields* hits) {
  Frame(g, {"３連単", "買い目", "第1順Odds", "第2順Odds", "第3順Odds", "第4順Odds", "第5順Odds", "第6順Odds"}, true, 7,
        true);
  const auto odds = ReadOddsTable(key, OddsBetType::kSanrentan);
  const auto points = ReadPointCodes(key, PointSortKind::kSanrentan, kTrioPointRows);
  for (int k = 1; k <= static_cast<int>(points.size()); ++k) {
    const std::string& code = points[static_cast<std::size_t>(k - 1)];
    const std::string A = Part(code, 0, 2), B = Part(code, 2, 2), C = Part(code, 4, 2);
    const std::optional<int> a = HorseAt(code, 0), b = HorseAt(code, 2), c = HorseAt(code, 4);
    const std::string shown = A + "→" + B + "→" + C;
    g.SetText(k, 1, shown);
    struct Order {
      std::string finish;
      std::optional<float> odds;
    };
    const std::array<Order, 6> orders = {{
        {A + B + C, TrioOdds(odds, a, b, c)},
        {A + C + B, TrioOdds(odds, a, c, b)},
        {B + A + C, TrioOdds(odds, b, a, c)},
        {B + C + A, TrioOdds(odds, b, c, a)},
        {C + A + B, TrioOdds(odds, c, a, b)},
        {C + B + A, TrioOdds(odds, c, b, a)},
    }};
    for (int o = 0; o < 6; ++o) g.SetText(k, 2 + o, OddsText(orders[static_cast<std::size_t>(o)].odds));
    if (!hits) continue;
    for (int o = 0; o < 6; ++o)
      for (const PayEntry& e : hits->PaySanrentan)
        if (e.Kumi == orders[static_cast<std::size_t>(o)].finish) {
          Colour(g, k, {1, 2 + o}, o == 0 ? kFirstOrderHitColour : kOtherOrderHitColour);
          g.SetText(k, 1, " 第" + IntText(o + 1) + "順" + shown);
        }
  }
}

}  // namespace

BetGrids BetGridsDesign() {
  return {GridCells(154, 3, 1, 1), GridCells(517, 4, 1, 1), GridCells(817, 3, 1, 1), GridCells(817, 8, 1, 1)};
}

std::vector<std::string> ReadPointCodes(std::string_view race_key, PointSortKind kind, int capacity) {
  std::vector<std::string> codes;
  const auto lines = ReadTextLines(AppFile(wf::kKaimeFolder) + "/" + keys::RaceKey::Checked(race_key).Text() +
                                   std::string(PointSortSuffix(kind)));
  if (!lines) return codes;
  for (const std::string& line : *lines) {
    if (static_cast<int>(codes.size()) >= capacity) break;
    std::vector<std::string> cells = InputCells(line);
    codes.push_back(cells.size() > 2 ? std::move(cells[2]) : std::string());
  }
  return codes;
}

std::vector<std::optional<float>> ReadOddsTable(std::string_view race_key, OddsBetType type) {
  const bool trio = type == OddsBetType::kSanrentan || type == OddsBetType::kSanrenpuku;
  std::vector<std::optional<float>> table(trio ? kTrioTableLines : kPairTableLines);
  const auto lines = ReadTextLines(AppFile(KaimeOddsTable(keys::RaceKey::Checked(race_key).Text(), type)));
  if (!lines) return table;
  for (std::size_t i = 0; i < table.size() && i < lines->size(); ++i)
    if (IsNumeric((*lines)[i])) table[i] = static_cast<float>(Val((*lines)[i]));
  return table;
}

void ShowKaimeGrids(BetGrids& grids, std::string_view race_key, const HrFields* payout) {
  const HrFields* hits = nullptr;
  if (payout && RaceKey(payout->RaceId16) == race_key) hits = payout;
  FillUmaren(grids.umaren, race_key, hits);
  FillUmatan(grids.umatan, race_key, hits);
  FillSanren(grids.sanren, race_key, hits);
  FillSantan(grids.santan, race_key, hits);
}

}  // namespace kov
