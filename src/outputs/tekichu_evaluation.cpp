#include "outputs/tekichu_evaluation.h"

#include <array>
#include <optional>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/lup_point_lines.h"
#include "outputs/race_payout.h"
#include "prediction/formatting.h"

namespace kov {

namespace {

class Evaluation {
 public:
  Evaluation(PredictionState& s, DayFile& file) : s_(s), file_(file) {}

  // One match of a point with a payout entry. `row` is the summary record it
  // fills (none for a ワイド hit beyond the third); `outside` the blanks of
  // the record's 的中 text for a point outside the tiers.
  void Match(KaimeTierPlace place, const std::string& bet_code, std::string_view at_suffix,
             std::string_view summary_suffix, long long point_rank, const PayEntry& entry,
             const std::string& combination, std::optional<TekichuSummaryRow> row, TekichuTotalsGroup group,
             std::size_t outside = 10) {
    const std::string pay = FormatPay(entry.Pay);
    TekichuTotalsGroupCounts& totals = s_.TekichuTotals[group];
    const bool inside = place.tier != KaimeTier::kNone;
    if (inside) {
      const std::string label =
          EncodeCp932(std::string(KaimeTierName(place.tier)) + IntText(place.number) + std::string(at_suffix));
      file_.Add(std::move(
          RecordCodeLine("AT").Text(IntText(hit_)).Text(bet_code).Text(label).Text(combination).Text(pay)));
      const auto tier = static_cast<std::size_t>(place.tier);
      totals.TierHits[tier] += 1;
      totals.TierPaySums[tier] += static_cast<int64_t>(Val(entry.Pay));
    }
    totals.AllTierHits += 1;
    if (row) {
      TekichuSummaryRecord& record = s_.TekichuSummary[*row];
      record.Tekichu = inside ? EncodeCp932(std::string(ShortTierWord(place.tier)) + IntText(place.number) +
                                            std::string(summary_suffix))
                              : std::string(outside, ' ');
      record.Atarime = combination;
      record.Haito = pay;
      record.Yonin = IntText(point_rank) + " " + IntText(static_cast<long long>(Val(entry.Ninki)));
    }
  }

  void Run(const HrFields& hr) {
    ResetTekichuSummary(s_);
    s_.TekichuSummaryEverSet = true;
    hit_ = 0;
    const int pairs = HeldPairPoints(s_);
    const int trios = HeldTrioPoints(s_);

    // 馬連
    for (int k = 1; k <= pairs; ++k) {
      const std::string& point = s_.UmarenPoints[static_cast<std::size_t>(k)];
      for (std::size_t entry = 0; entry < 3; ++entry) {
        const PayEntry& e = hr.PayUmaren[entry];
        if (e.Kumi != point) continue;
        ++hit_;
        Match(PairTier(k), "1", "点目 的中", "点目", k, e, FormatUmaren(e.Kumi), kSummaryUmaren, kTotalsUmaren);
      }
    }
    // ワイド: the counter names the race's ワイド hits "2", "3", ... and picks
    // the three summary records; later hits still count in the totals.
    int16_t wide = 1;
    for (int k = 1; k <= pairs; ++k) {
      const std::string& point = s_.UmarenPoints[static_cast<std::size_t>(k)];
      for (std::size_t entry = 0; entry < 7; ++entry) {
        const PayEntry& e = hr.PayWide[entry];
        if (e.Kumi != point) continue;
        ++hit_;
        ++wide;
        std::optional<TekichuSummaryRow> row;
        if (wide >= 2 && wide <= 4) row = static_cast<TekichuSummaryRow>(kSummaryWide1 + (wide - 2));
        Match(PairTier(k), IntText(wide), "点目 的中", "点目", k, e, FormatUmaren(e.Kumi), row, kTotalsWide);
      }
    }
    // 馬単: each payout against the point as listed, then reversed.
    for (int k = 1; k <= pairs; ++k) {
      const std::string& point = s_.UmatanPoints[static_cast<std::size_t>(k)];
      for (std::size_t entry = 0; entry < 6; ++entry) {
        const PayEntry& e = hr.PayUmatan[entry];
        if (e.Kumi == point) {
          ++hit_;
          Match(PairTier(k), "5", "正順 的中", "点目表", 2LL * k - 1, e, FormatUmatan(e.Kumi), kSummaryUmatan,
                kTotalsUmatanOmote, 11);
        }
        if (SwappedPair(e.Kumi) == point) {
          ++hit_;
          Match(PairTier(k), "5", "逆順 的中", "点目裏", 2LL * k, e, FormatUmatan(e.Kumi), kSummaryUmatan,
                kTotalsUmatanUra);
        }
      }
    }
    // 3連複
    for (int k = 1; k <= trios; ++k) {
      const std::string& point = s_.SanpukuPoints[static_cast<std::size_t>(k)];
      for (std::size_t entry = 0; entry < 3; ++entry) {
        const PayEntry& e = hr.PaySanrenpuku[entry];
        if (e.Kumi != point) continue;
        ++hit_;
        Match(TrioTier(k), "6", "点目 的中", "点目", k, e, FormatSanpuku(e.Kumi), kSummarySanpuku, kTotalsSanpuku);
      }
    }
    // 3連単: the six orders of each trio; "000000" ends the race's payouts.
    static const std::array<const char*, 6> kHonsenSuffix{"第1順 的中", "第2順 的中", "第3順的中 ",
                                                          "第4順的中 ", "第5順的中 ", "第6順的中 "};
    static const std::array<const char*, 6> kOtherSuffix{"第1順 的中", "第2順 的中", "第3順 的中",
                                                         "第4順 的中", "第5順 的中", "第6順 的中"};
    static const std::array<const char*, 6> kSummarySuffix{"第1順目", "第2順目", "第3順目",
                                                           "第4順目", "第5順目", "第6順目"};
    for (int k = 1; k <= trios; ++k) {
      const std::string& point = s_.SantanPoints[static_cast<std::size_t>(k)];
      const std::string a = point.substr(0, 2), b = point.substr(std::min<std::size_t>(2, point.size()), 2),
                        c = point.substr(std::min<std::size_t>(4, point.size()), 2);
      const std::array<std::string, 6> orders{a + b + c, a + c + b, b + a + c, b + c + a, c + a + b, c + b + a};
      const KaimeTierPlace place = TrioTier(k);
      for (std::size_t entry = 0; entry < 6; ++entry) {
        const PayEntry& e = hr.PaySanrentan[entry];
        if (e.Kumi == "000000") break;
        for (std::size_t n = 0; n < orders.size(); ++n) {
          if (orders[n] != e.Kumi) continue;
          ++hit_;
          const char* suffix = place.tier == KaimeTier::kHonsen ? kHonsenSuffix[n] : kOtherSuffix[n];
          Match(place, "7", suffix, kSummarySuffix[n], 6LL * (k - 1) + static_cast<long long>(n) + 1, e,
                FormatSantan(e.Kumi), kSummarySantan, kTotalsSantan);
        }
      }
    }
  }

 private:
  PredictionState& s_;
  DayFile& file_;
  int16_t hit_ = 0;
};


}  // namespace

void ResetTekichuSummary(PredictionState& s) {
  for (TekichuSummaryRecord& record : s.TekichuSummary) record = TekichuSummaryRecord{};
}

void EvaluateTekichu(PredictionState& s, const HrFields& hr, DayFile& file) { Evaluation(s, file).Run(hr); }

}  // namespace kov
