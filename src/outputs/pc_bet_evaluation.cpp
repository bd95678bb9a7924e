#include "outputs/pc_bet_evaluation.h"

#include <algorithm>
#include <initializer_list>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/pc_bet_scheme.h"
#include "prediction/formatting.h"
#include "prediction/kaiteki_totals.h"

namespace kov {

namespace {

// The official positions of the race's predicted ranks: fin(k) is "01".."05"
// or "**"; a rank the race does not have reads "**" (not placed).
class Placings {
 public:
  explicit Placings(const PredictionState& s) : s_(s), ranked_(PcRankedCount(s)) {}

  std::string Fin(int k) const {
    if (k < 1 || k > ranked_) return "**";
    const double j = Val(s_.SortUmaban[static_cast<std::size_t>(k)]);
    if (j < 1 || j >= kFixedHorseSlots) return "**";
    return s_.KakuteiJuni[static_cast<std::size_t>(j)];
  }

  // Ranks first..last whose position is one of `wanted`.
  int Count(int first, int last, std::initializer_list<std::string_view> wanted) const {
    int c = 0;
    for (int k = first; k <= last; ++k) {
      const std::string fin = Fin(k);
      if (std::find(wanted.begin(), wanted.end(), fin) != wanted.end()) ++c;
    }
    return c;
  }

  // The horse number of rank k as the order holds it ("05"), "" when none.
  std::string Horse(int k) const { return k >= 1 && k <= ranked_ ? s_.SortUmaban[static_cast<std::size_t>(k)] : ""; }

 private:
  const PredictionState& s_;
  int ranked_ = 0;
};

// 3連単 with two axis ranks and partners first..last: both axis horses in the
// first three, the third of the three among the partners.
bool SantanHits(const Placings& p, int axis1, int axis2, int first, int last) {
  const std::string pair = p.Fin(axis1) + p.Fin(axis2);
  std::string_view needed;
  if (pair == "0102" || pair == "0201") needed = "03";
  else if (pair == "0203" || pair == "0302") needed = "01";
  else if (pair == "0103" || pair == "0301") needed = "02";
  else return false;
  return 2 + p.Count(first, last, {needed}) == 3;
}

void Hit(PcBetSlot& slot, std::string kumi, std::string_view pay9) {
  slot.HitKumi = std::move(kumi);
  slot.Payout = FormatPay(pay9);
  slot.HitCount = ToInt32(static_cast<double>(slot.HitCount) + 1);
  slot.PaySum = ToInt32(static_cast<double>(slot.PaySum) + Val(pay9));
}

}  // namespace

PcBetSlotArray EvaluatePcBets(const RaceInHand& race, const PredictionState& s, const HrFields& hr) {
  PcBetSlotArray slots = s.PcBetSlots;
  for (PcBetSlot& slot : slots) {
    slot.HitKumi.clear();
    slot.Payout.clear();
  }
  const Placings p(s);

  // Single-horse bets: every win or place entry paid on the rank's horse.
  auto single = [&](PcBetSlotIndex bet, int rank, const auto& entries) {
    const std::string horse = p.Horse(rank);
    if (!AllDigits(horse) || Val(horse) < 1) return;
    for (const PayEntry& e : entries) {
      if (Val(e.Kumi) == Val(horse)) Hit(slots[bet], horse, e.Pay);
    }
  };
  single(kPcTansho1, 1, hr.PayTansyo);
  single(kPcFukusho1, 1, hr.PayFukusyo);
  single(kPcTansho2, 2, hr.PayTansyo);
  single(kPcFukusho2, 2, hr.PayFukusyo);

  for (PcBetSlotIndex bet : {kPcUmarenF, kPcUmarenB, kPcUmatanF, kPcSanpukuB, kPcSantan12, kPcSantan23, kPcSantan13}) {
    const PcBetReach reach = PcBetReachOf(bet, race, s);
    const int l = reach.last_rank;
    PcBetSlot& slot = slots[bet];
    slot.Points = ToInt16(reach.points);
    slot.PointSum = ToInt16(static_cast<double>(slot.PointSum) + reach.points);
    switch (bet) {
      case kPcUmarenF: {
        int c = p.Count(1, 3, {"01", "02"});
        if (c == 1) c += p.Count(4, l, {"01", "02"});
        if (c == 2) Hit(slot, FormatUmaren(hr.PayUmaren[0].Kumi), hr.PayUmaren[0].Pay);
        break;
      }
      case kPcUmarenB:
        if (p.Count(1, l, {"01", "02"}) == 2) Hit(slot, FormatUmaren(hr.PayUmaren[0].Kumi), hr.PayUmaren[0].Pay);
        break;
      case kPcUmatanF: {
        int c = p.Count(1, 3, {"01"});
        if (c == 1) c += p.Count(1, l, {"02"});
        if (c == 2) Hit(slot, FormatUmatan(hr.PayUmatan[0].Kumi), hr.PayUmatan[0].Pay);
        break;
      }
      case kPcSanpukuB:
        if (p.Count(1, l, {"01", "02", "03"}) == 3)
          Hit(slot, FormatSanpuku(hr.PaySanrenpuku[0].Kumi), hr.PaySanrenpuku[0].Pay);
        break;
      case kPcSantan12:
        if (SantanHits(p, 1, 2, 3, l)) Hit(slot, FormatSantan(hr.PaySanrentan[0].Kumi), hr.PaySanrentan[0].Pay);
        break;
      case kPcSantan23:
        if (SantanHits(p, 2, 3, 4, l)) Hit(slot, FormatSantan(hr.PaySanrentan[0].Kumi), hr.PaySanrentan[0].Pay);
        break;
      case kPcSantan13:
        if (SantanHits(p, 1, 3, 4, l)) Hit(slot, FormatSantan(hr.PaySanrentan[0].Kumi), hr.PaySanrentan[0].Pay);
        break;
      default:
        break;
    }
  }
  return slots;
}

std::vector<RecordCodeLine> PcHitTableHeader(const keys::DayKey& day_key, const CodeTable& codes) {
  RecordCodeLine heads;
  heads.Word(" R番号");
  for (PcBetSlotIndex bet : kPcBetColumns) heads.Word(PcBetColumnWord(bet));
  return {KaitekiDayLine(day_key, codes), std::move(heads)};
}

std::vector<RecordCodeLine> PcHitTableRows(std::string_view race_num, const PcBetSlotArray& slots) {
  RecordCodeLine points, hits, pays;
  points.Text(std::string(race_num) + EncodeCp932("R点数  "));
  hits.Word("  的中目");
  pays.Word("  配当");
  for (PcBetSlotIndex bet : kPcBetColumns) {
    const PcBetSlot& slot = slots[bet];
    // The single-horse bets buy one ticket per race.
    if (bet == kPcTansho1 || bet == kPcFukusho1 || bet == kPcTansho2 || bet == kPcFukusho2)
      points.Text("1");
    else
      points.Number(slot.Points);
    hits.Text(slot.HitKumi);
    pays.Text(slot.Payout);
  }
  return {std::move(points), std::move(hits), std::move(pays)};
}

}  // namespace kov
