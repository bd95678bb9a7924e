#pragma once
// Whether a date is a day of the calendar (the proleptic Gregorian one that the
// data service's dates follow).
#include <optional>
#include <string_view>

namespace kov {

// Month 1-12 and a day that month has in that year: 29 February only in a
// leap year, no 31 April, no month or day 0.
bool IsCalendarDate(int year, int month, int day);

// The date's day number (days from 1 January 1970, earlier dates below 0) when
// it is a day of the calendar; the difference of two is the days between them.
std::optional<long long> CalendarDayNumber(int year, int month, int day);

// The same for eight digits YYYYMMDD; false for any other text.
bool IsCalendarDate(std::string_view yyyymmdd);

}  // namespace kov
