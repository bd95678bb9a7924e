#pragma once
// The one style in which the per-race writers print horse numbers,
// combinations and payouts: horse numbers right-aligned in two columns,
// "-" between the horses of an unordered bet and "→" between those of an
// ordered one, payouts as plain whole numbers, and "" for a field that holds
// only blanks (a pay group the race did not have).
//
// Field helpers take the field's text (exactly its width: a 2-, 4-, 6- or
// 9-byte Kumi or Pay of an HrRecord, or a horse number); the blank test
// compares the whole text with blanks of that width, so a trimmed or shorter
// text is not blank. Point helpers take a trio code of SantanPoints ("031507").
// Results are CP932 bytes, like every text of the prediction state.
//
// A part that is not a number throws std::invalid_argument; the writers pass
// complete fields and trio codes.
#include <string>
#include <string_view>

#include "prediction/prediction_state.h"

namespace kov {

std::string FormatSanpuku(std::string_view kumi6);   // "010203" -> " 1- 2- 3"
std::string FormatSantan(std::string_view kumi6);    // "031507" -> " 3→15→ 7"
std::string FormatUmaren(std::string_view kumi4);    // "0512" -> " 5-12"
std::string FormatUmatan(std::string_view kumi4);    // "1203" -> "12→ 3"
std::string FormatUmaban(std::string_view umaban2);  // "07" -> " 7"
std::string FormatPay(std::string_view pay9);        // "000012340" -> "12340"
std::string FormatWakuren(std::string_view kumi2);   // "36" -> "3-6"

// Order 1..6 of the trio abc (a 6-character code): abc, acb, bac, bca, cab,
// cba, joined by "→" (std::out_of_range for another order).
std::string FormatSantanJun(std::string_view trio6, int order);
// The trio in its stored order, joined by "-".
std::string FormatSanpukuPoint(std::string_view trio6);

}  // namespace kov
