#pragma once
// Whether a date of the records is a day of the calendar: a race dated
// 2024/13/99 is a damaged record, not a race to name files and pages after.
#include <string_view>

namespace kov {

// A day of the Gregorian calendar: month 1..12, day 1..the month's last day
// (29 February in leap years: every fourth year, but not the hundredth unless
// the four-hundredth); any year from 1.
bool IsCalendarDate(int year, int month, int day);

// As IsCalendarDate for a date written "YYYYMMDD": eight digits.
bool IsCalendarDateText(std::string_view yyyymmdd);

}  // namespace kov
