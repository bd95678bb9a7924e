#include "outputs/hit_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/lup_point_lines.h"
#include "prediction/formatting.h"

namespace kov {

namespace {

// The 3連単 orders 3 to 6 of a 本線 trio read "第3順的中 ", the blank last:
// the files have always carried these labels so, and they are kept as they are.
std::string SantanSuffix(KaimeTier tier, int order) {
  const bool joined = tier == KaimeTier::kHonsen && order >= 3;
  return "第" + std::to_string(order) + (joined ? "順的中 " : "順 的中");
}

// A code of up to seven bytes as one number, its length in it: equal numbers
// for equal codes only. The walks compare every listed point with every
// entry, and most points are tested against a dozen entries and more.
class PackedCode {
 public:
  explicit PackedCode(std::string_view text) : text_(text), fits_(text.size() <= 7) {
    if (!fits_) return;
    // The bytes in the low seven bytes, the length in the top one.
    switch (text.size()) {
      case 4: std::memcpy(&value_, text.data(), 4); break;  // the usual pair and trio codes, read at once
      case 6: std::memcpy(&value_, text.data(), 6); break;
      default: std::memcpy(&value_, text.data(), text.size());
    }
    value_ |= static_cast<std::uint64_t>(text.size()) << 56;
  }
  bool operator==(const PackedCode& other) const {
    return fits_ && other.fits_ ? value_ == other.value_ : text_ == other.text_;
  }

 private:
  std::string_view text_;
  bool fits_;
  std::uint64_t value_ = 0;
};

template <std::size_t N>
std::vector<PackedCode> PackedKumi(const std::array<PayEntry, N>& entries) {
  std::vector<PackedCode> codes;
  for (const PayEntry& e : entries) codes.emplace_back(e.Kumi);
  return codes;
}

class Scan {
 public:
  Scan(const PredictionState& s, const HrFields& hr) : s_(s), hr_(hr) {}

  std::vector<PointHit> Run() {
    const int pairs = HeldPairPoints(s_);
    const int trios = HeldTrioPoints(s_);
    const std::vector<PackedCode> umaren = PackedKumi(hr_.PayUmaren), wide = PackedKumi(hr_.PayWide),
                                  umatan = PackedKumi(hr_.PayUmatan), sanpuku = PackedKumi(hr_.PaySanrenpuku);
    for (int k = 1; k <= pairs; ++k) {
      const PackedCode point(Point(s_.UmarenPoints, k));
      for (std::size_t entry = 0; entry < umaren.size(); ++entry)
        if (umaren[entry] == point) Add(HitBet::kUmaren, k, PairTier(k), 0, hr_.PayUmaren[entry], "点目 的中");
    }
    for (int k = 1; k <= pairs; ++k) {
      const PackedCode point(Point(s_.UmarenPoints, k));
      for (std::size_t entry = 0; entry < wide.size(); ++entry)
        if (wide[entry] == point) Add(HitBet::kWide, k, PairTier(k), 0, hr_.PayWide[entry], "点目 的中");
    }
    std::vector<std::string> swapped_kumi;
    for (const PayEntry& e : hr_.PayUmatan) swapped_kumi.push_back(SwappedPair(e.Kumi));
    std::vector<PackedCode> swapped;
    for (const std::string& kumi : swapped_kumi) swapped.emplace_back(kumi);
    for (int k = 1; k <= pairs; ++k) {
      const PackedCode point(Point(s_.UmatanPoints, k));
      for (std::size_t entry = 0; entry < umatan.size(); ++entry) {
        const PayEntry& e = hr_.PayUmatan[entry];
        if (umatan[entry] == point) Add(HitBet::kUmatan, k, PairTier(k), 1, e, "正順 的中");
        if (swapped[entry] == point) Add(HitBet::kUmatan, k, PairTier(k), 2, e, "逆順 的中");
      }
    }
    for (int k = 1; k <= trios; ++k) {
      const PackedCode point(Point(s_.SanpukuPoints, k));
      for (std::size_t entry = 0; entry < sanpuku.size(); ++entry)
        if (sanpuku[entry] == point) Add(HitBet::kSanpuku, k, TrioTier(k), 0, hr_.PaySanrenpuku[entry], "点目 的中");
    }
    // The entries before the first "000000", each with its horses in no order.
    std::vector<std::optional<std::uint64_t>> entry_keys;
    for (const PayEntry& e : hr_.PaySanrentan) {
      if (e.Kumi == "000000") break;
      entry_keys.push_back(UnorderedTrioKey(e.Kumi));
    }
    for (int k = 1; k <= trios; ++k) {
      const std::string& point = Point(s_.SantanPoints, k);
      const std::optional<std::uint64_t> key = UnorderedTrioKey(point);
      for (std::size_t entry = 0; entry < entry_keys.size(); ++entry) {
        const PayEntry& e = hr_.PaySanrentan[entry];
        if (key && entry_keys[entry] && *key != *entry_keys[entry]) continue;
        for (int n = 1; n <= 6; ++n)
          if (IsTrioInOrder(point, n, e.Kumi)) Add(HitBet::kSantan, k, TrioTier(k), n, e, SantanSuffix(TrioTier(k).tier, n));
      }
    }
    return std::move(hits_);
  }

 private:
  static const std::string& Point(const std::vector<std::string>& points, int k) {
    return points[static_cast<std::size_t>(k)];
  }

  void Add(HitBet bet, int k, KaimeTierPlace place, int order, const PayEntry& e, const std::string& suffix) {
    PointHit hit;
    hit.number = ++number_;
    hit.bet = bet;
    hit.point = k;
    hit.place = place;
    hit.order = order;
    hit.entry = &e;
    if (place.tier != KaimeTier::kNone)
      hit.label = EncodeCp932(std::string(KaimeTierName(place.tier)) + IntText(place.number) + suffix);
    // The matched Kumi equals a point, so it is digits; only Pay can be damaged.
    switch (bet) {
      case HitBet::kUmaren:
      case HitBet::kWide: hit.combination = FormatUmaren(e.Kumi); break;
      case HitBet::kUmatan: hit.combination = FormatUmatan(e.Kumi); break;
      case HitBet::kSanpuku: hit.combination = FormatSanpuku(e.Kumi); break;
      case HitBet::kSantan: hit.combination = FormatSantan(e.Kumi); break;
    }
    try {
      hit.payout = FormatPay(e.Pay);
    } catch (const std::invalid_argument&) {
      hit.payout.clear();
    }
    hits_.push_back(std::move(hit));
  }

  const PredictionState& s_;
  const HrFields& hr_;
  int16_t number_ = 0;
  std::vector<PointHit> hits_;
};

}  // namespace

std::vector<PointHit> ScanPointHits(const PredictionState& state, const HrFields& hr) { return Scan(state, hr).Run(); }

std::string_view HitBetName(HitBet bet) {
  switch (bet) {
    case HitBet::kUmaren: return "馬連";
    case HitBet::kWide: return "ワイド";
    case HitBet::kUmatan: return "馬単";
    case HitBet::kSanpuku: return "3連複";
    case HitBet::kSantan: return "3連単";
  }
  return "";
}

}  // namespace kov
