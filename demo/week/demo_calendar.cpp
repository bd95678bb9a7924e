#include "week/demo_calendar.h"

#include <chrono>
#include <cstdio>

namespace kov::demo {
namespace {

std::chrono::sys_days ToDays(int date) {
  using namespace std::chrono;
  return sys_days{year{date / 10000} / month{static_cast<unsigned>(date / 100 % 100)} /
                  day{static_cast<unsigned>(date % 100)}};
}

int FromDays(std::chrono::sys_days days) {
  std::chrono::year_month_day ymd{days};
  return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(ymd.day()));
}

}  // namespace

int AddDays(int date, int days) { return FromDays(ToDays(date) + std::chrono::days{days}); }

int Weekday(int date) { return static_cast<int>(std::chrono::weekday{ToDays(date)}.c_encoding()); }

int DaysBetween(int from, int to) { return static_cast<int>((ToDays(to) - ToDays(from)).count()); }

bool IsValidDate(int date) {
  using namespace std::chrono;
  year_month_day ymd{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                     day{static_cast<unsigned>(date % 100)}};
  return date > 0 && ymd.ok();
}

std::string DateText(int date) { return Digits(date, 8); }
std::string YearText(int date) { return Digits(date / 10000, 4); }
std::string MonthDayText(int date) { return Digits(date % 10000, 4); }

std::string Digits(long long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
  return buffer;
}

}  // namespace kov::demo
