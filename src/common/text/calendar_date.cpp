#include "common/text/calendar_date.h"

#include <chrono>

#include "common/text/numbers.h"

namespace kov {

bool IsCalendarDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  return date.ok();
}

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
