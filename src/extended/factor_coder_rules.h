#pragma once
// The small reading and writing rules every factor coder shares, and the 30
// coders themselves (grouped by what they read: the record alone, the horse's
// earlier runs, the statistics tables). FactorCode() dispatches to them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "extended/factor_coding.h"
#include "records/kakudai_kouzoutai.h"

namespace kov::coder {

// The number a field spells: blanks skipped, 0 for a blank or empty text.
double Num(std::string_view text);
double Num(const KakudaiKouzoutai& run, ByteField f);
// Decimal text of a whole number, no blanks or leading zeros, "-" when negative.
// A field of the run as its bytes.
std::string Field(const KakudaiKouzoutai& run, ByteField field);
// Int(10 x log10(v)): the log class of the money and odds coders.
long long LogClass(double v);
std::string Text(long long n);
// The track code read as a whole number (the coders' ranges test this).
int TrackNum(const KakudaiKouzoutai& run);

// Day number of a calendar date of eight characters YYYYMMDD; nothing when its
// parts are not digits or do not form a date.
std::optional<long long> CalendarDay(std::string_view yyyymmdd);
std::optional<long long> RaceDay(const KakudaiKouzoutai& run);
// Calendar days from `from` to `to`, 0 when either is no date; then read the
// way the coders always have: the last four digits of days + 10000.
long long DayGapCode(std::optional<long long> from, std::optional<long long> to);

}  // namespace kov::coder

namespace kov {

// Over the record alone.
std::string FactorCode01(FactorCoderContext& ctx);
std::string FactorCode02(FactorCoderContext& ctx);
std::string FactorCode04(FactorCoderContext& ctx);
std::string FactorCode06(FactorCoderContext& ctx);
std::string FactorCode09(FactorCoderContext& ctx);
std::string FactorCode10(FactorCoderContext& ctx);
std::string FactorCode11(FactorCoderContext& ctx);
std::string FactorCode12(FactorCoderContext& ctx);
std::string FactorCode18(FactorCoderContext& ctx);
std::string FactorCode21(FactorCoderContext& ctx);
std::string FactorCode22(FactorCoderContext& ctx);
std::string FactorCode24(FactorCoderContext& ctx);
std::string FactorCode25(FactorCoderContext& ctx);
std::string FactorCode27(FactorCoderContext& ctx);
std::string FactorCode28(FactorCoderContext& ctx);

// Over the horse's earlier runs.
std::string FactorCode03(FactorCoderContext& ctx);
std::string FactorCode05(FactorCoderContext& ctx);
std::string FactorCode14(FactorCoderContext& ctx);
std::string FactorCode15(FactorCoderContext& ctx);
std::string FactorCode17(FactorCoderContext& ctx);
std::string FactorCode26(FactorCoderContext& ctx);
std::string FactorCode29(FactorCoderContext& ctx);

// Over the statistics tables.
std::string FactorCode07(FactorCoderContext& ctx);
std::string FactorCode08(FactorCoderContext& ctx);
std::string FactorCode13(FactorCoderContext& ctx);
std::string FactorCode16(FactorCoderContext& ctx);
std::string FactorCode19(FactorCoderContext& ctx);
std::string FactorCode20(FactorCoderContext& ctx);
std::string FactorCode23(FactorCoderContext& ctx);
std::string FactorCode30(FactorCoderContext& ctx);

}  // namespace kov
