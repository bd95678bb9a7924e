#pragma once
// The one walk of a race's main bet points against its own payouts, shared by
// the result file's hit evaluation and the short-text file's hit lines, so
// both number and label every hit alike. Bet types in order (馬連, ワイド,
// 馬単 as listed and reversed, 3連複, 3連単 in its six orders), points outer
// and payout entries inner; a 3連単 entry "000000" ends the entries of a
// point. Every match takes the next hit number, also one beyond the tiers
// that gets no hit line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/jv_fields.h"
#include "prediction/prediction_state.h"

namespace kov {

enum class HitBet { kUmaren, kWide, kUmatan, kSanpuku, kSantan };

struct PointHit {
  int16_t number = 0;       // 1, 2, ... in walking order, over all bet types
  HitBet bet = HitBet::kUmaren;
  int point = 0;            // position k in the point list
  KaimeTierPlace place;     // the point's tier, kNone beyond the tiers
  // 馬単: 1 as listed, 2 reversed; 3連単: the order 1..6 (abc, acb, bac, bca,
  // cab, cba); 0 for the unordered bets.
  int order = 0;
  const PayEntry* entry = nullptr;  // the matched entry of the scanned record
  std::string label;        // CP932: tier word, number in the tier, suffix; "" beyond the tiers
  std::string combination;  // the entry's Kumi as its bet type prints it
  std::string payout;       // the entry's Pay as FormatPay prints it; "" when it is not a number
};

// Every match of the race's listed points with `hr`, the race's own payout
// record, in walking order. `hr` must outlive the result.
std::vector<PointHit> ScanPointHits(const PredictionState& state, const HrFields& hr);

// "馬連", "ワイド", "馬単", "3連複", "3連単" (UTF-8).
std::string_view HitBetName(HitBet bet);

}  // namespace kov
