#pragma once
// Whether a date is a day of the calendar (the proleptic Gregorian one that the
// data service's dates follow).
#include <optional>
#include <string_view>

#include "common/text/fixed_field.h"

namespace kov {

// Where the parts of an eight-digit date YYYYMMDD sit (a race date, a birth
// date, a creation date): FieldBytes(date, date_part::Month).
namespace date_part {
inline constexpr ByteField Year{0, 4};
inline constexpr ByteField YearInCentury{2, 2};  // the last two digits of the year
inline constexpr ByteField MonthDay{4, 4};
inline constexpr ByteField Month{4, 2};
inline constexpr ByteField Day{6, 2};
}  // namespace date_part

// Month 1-12 and a day that month has in that year: 29 February only in a
// leap year, no 31 April, no month or day 0.
bool IsCalendarDate(int year, int month, int day);

// The date's day number (days from 1 January 1970, earlier dates below 0) when
// it is a day of the calendar; the difference of two is the days between them.
std::optional<long long> CalendarDayNumber(int year, int month, int day);

// The same for eight digits YYYYMMDD; false for any other text.
bool IsCalendarDate(std::string_view yyyymmdd);

}  // namespace kov
