#pragma once
// Dates of the demo week as whole numbers YYYYMMDD, and the texts the records
// carry.
#include <string>

namespace kov::demo {

// `date` plus `days` (may be negative).
int AddDays(int date, int days);
// 0 = Sunday .. 6 = Saturday.
int Weekday(int date);
// Whole days from `from` to `to`.
int DaysBetween(int from, int to);
bool IsValidDate(int date);

inline int YearOf(int date) { return date / 10000; }
inline int MonthOf(int date) { return date / 100 % 100; }
// "YYYYMMDD".
std::string DateText(int date);
// "YYYY" and "MMDD".
std::string YearText(int date);
std::string MonthDayText(int date);

// Zero-padded decimal text of `value` in `width` characters.
std::string Digits(long long value, int width);

}  // namespace kov::demo
