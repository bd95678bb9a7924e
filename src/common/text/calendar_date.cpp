#include "common/text/calendar_date.h"

#include <chrono>

#include "common/text/numbers.h"

namespace kov {

std::optional<long long> CalendarDayNumber(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date).time_since_epoch().count();
}

bool IsCalendarDate(int year, int month, int day) { return CalendarDayNumber(year, month, day).has_value(); }

bool IsCalendarDate(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8 || !AllDigits(yyyymmdd)) return false;
  auto number = [&](std::size_t at, std::size_t count) {
    int n = 0;
    for (char c : yyyymmdd.substr(at, count)) n = n * 10 + (c - '0');
    return n;
  };
  return IsCalendarDate(number(0, 4), number(4, 2), number(6, 2));
}

}  // namespace kov
