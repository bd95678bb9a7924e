#include "prediction/prediction_state.h"

#include "common/text/cp932.h"

namespace kov {

KaimeTierPlace PairTier(int k) {
  if (k < 1 || k > 3 * kPairTierSize) return {};
  const int tier = (k - 1) / kPairTierSize;
  return {static_cast<KaimeTier>(tier), k - tier * kPairTierSize};
}

KaimeTierPlace TrioTier(int k) {
  if (k < 1 || k > 3 * kTrioTierSize) return {};
  const int tier = (k - 1) / kTrioTierSize;
  return {static_cast<KaimeTier>(tier), k - tier * kTrioTierSize};
}

std::string_view KaimeTierName(KaimeTier tier) {
  switch (tier) {
    case KaimeTier::kHonsen: return "本線";
    case KaimeTier::kJunHonsen: return "準本線";
    case KaimeTier::kFukuhei: return "伏兵";
    case KaimeTier::kNone: break;
  }
  return "";
}

void ResetCourseDayTotals(PredictionState& state) {
  for (PcBetSlot& slot : state.PcBetSlots) {
    slot.HitCount = 0;
    slot.PaySum = 0;
    slot.PointSum = 0;
  }
  for (TekichuTotalsGroupCounts& group : state.TekichuTotals) group = TekichuTotalsGroupCounts{};
}

std::string StateField(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return std::string(bytes.size(), ' ');
  return std::string(bytes);
}

std::string LookupCode(const PredictionState& state, std::string_view table_number, std::string_view code,
                       int column) {
  return EncodeCp932(LookupCodeTable(state.Codes, table_number, code, column));
}

}  // namespace kov
