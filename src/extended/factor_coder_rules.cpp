#include "extended/factor_coder_rules.h"

#include <cmath>
#include <algorithm>
#include <cctype>

#include "common/text/calendar_date.h"
#include "common/text/numbers.h"

namespace kov::coder {

double Num(std::string_view text) { return Val(text); }
double Num(const KakudaiKouzoutai& run, ByteField f) { return Val(run.Get(f)); }

std::string Text(long long n) { return IntText(n); }

std::string Field(const KakudaiKouzoutai& run, ByteField field) { return std::string(run.Get(field)); }

long long LogClass(double v) { return static_cast<long long>(std::floor(10 * std::log10(v))); }

int TrackNum(const KakudaiKouzoutai& run) { return static_cast<int>(Num(run, kakudai::TrackCD)); }


std::optional<long long> CalendarDay(std::string_view yyyymmdd) {
  const std::string_view year = FieldBytes(yyyymmdd, date_part::Year);
  const std::string_view month = FieldBytes(yyyymmdd, date_part::Month);
  const std::string_view day = FieldBytes(yyyymmdd, date_part::Day);
  if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return std::nullopt;
  return CalendarDayNumber(static_cast<int>(Num(year)), static_cast<int>(Num(month)), static_cast<int>(Num(day)));
}

std::optional<long long> RaceDay(const KakudaiKouzoutai& run) {
  return CalendarDay(run.Get(kakudai::RaceDate));
}

long long DayGapCode(std::optional<long long> from, std::optional<long long> to) {
  const long long days = from && to ? *to - *from : 0;
  return static_cast<long long>(Num(RightChars(Text(days + 10000), 4)));
}

}  // namespace kov::coder
