#include "outputs/tekichu_evaluation.h"

#include <optional>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/hit_scanner.h"
#include "outputs/race_payout.h"

namespace kov {

namespace {

// What a hit of each bet type does to the summary and the totals.
struct HitBook {
  std::string bet_code;             // "1", "5" ...; ワイド: its counter
  std::string summary_suffix;       // "点目", "点目表", "第3順目" ...
  long long point_rank = 0;         // the 予人 rank
  std::optional<TekichuSummaryRow> row;  // none for a ワイド hit beyond the third
  TekichuTotalsGroup group = kTotalsUmaren;
  std::size_t outside = 10;         // blanks of the 的中 text beyond the tiers
};

HitBook BookOf(const PointHit& hit, int16_t wide) {
  const long long k = hit.point;
  switch (hit.bet) {
    case HitBet::kUmaren: return {"1", "点目", k, kSummaryUmaren, kTotalsUmaren};
    case HitBet::kWide: {
      // The counter names the race's ワイド hits "2", "3", ... and picks the
      // three summary records; later hits still count in the totals.
      std::optional<TekichuSummaryRow> row;
      if (wide >= 2 && wide <= 4) row = static_cast<TekichuSummaryRow>(kSummaryWide1 + (wide - 2));
      return {IntText(wide), "点目", k, row, kTotalsWide};
    }
    case HitBet::kUmatan:
      if (hit.order == 1) return {"5", "点目表", 2 * k - 1, kSummaryUmatan, kTotalsUmatanOmote, 11};
      return {"5", "点目裏", 2 * k, kSummaryUmatan, kTotalsUmatanUra};
    case HitBet::kSanpuku: return {"6", "点目", k, kSummarySanpuku, kTotalsSanpuku};
    case HitBet::kSantan:
      return {"7", "第" + std::to_string(hit.order) + "順目", 6 * (k - 1) + hit.order, kSummarySantan, kTotalsSantan};
  }
  return {};
}

}  // namespace

void ResetTekichuSummary(PredictionState& s) {
  for (TekichuSummaryRecord& record : s.TekichuSummary) record = TekichuSummaryRecord{};
}

void EvaluateTekichu(PredictionState& s, const HrFields& hr, DayFile& file) {
  ResetTekichuSummary(s);
  s.TekichuSummaryEverSet = true;
  int16_t wide = 1;
  for (const PointHit& hit : ScanPointHits(s, hr)) {
    if (hit.bet == HitBet::kWide) ++wide;
    const HitBook book = BookOf(hit, wide);
    TekichuTotalsGroupCounts& totals = s.TekichuTotals[book.group];
    const bool inside = hit.place.tier != KaimeTier::kNone;
    if (inside) {
      file.Add(std::move(RecordCodeLine("AT")
                             .Text(IntText(hit.number))
                             .Text(book.bet_code)
                             .Text(hit.label)
                             .Text(hit.combination)
                             .Text(hit.payout)));
      const auto tier = static_cast<std::size_t>(hit.place.tier);
      totals.TierHits[tier] += 1;
      totals.TierPaySums[tier] += WholePart(Val(hit.entry->Pay));
    }
    totals.AllTierHits += 1;
    if (book.row) {
      TekichuSummaryRecord& record = s.TekichuSummary[*book.row];
      record.Tekichu = inside ? EncodeCp932(std::string(ShortTierWord(hit.place.tier)) + IntText(hit.place.number) +
                                            book.summary_suffix)
                              : std::string(book.outside, ' ');
      record.Atarime = hit.combination;
      record.Haito = hit.payout;
      record.Yonin = IntText(book.point_rank) + " " + IntText(WholePart(Val(hit.entry->Ninki)));
    }
  }
}

}  // namespace kov
