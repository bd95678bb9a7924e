#pragma once
// File modification times and calendar dates in the machine's local time, as
// the operator sees them on the clock. Dates are compared as calendar dates,
// never through a formatted text, so the result does not depend on the locale.
#include <chrono>
#include <optional>
#include <string>

namespace kov {

struct LocalDateTime {
  std::chrono::year_month_day date;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Last-modified time of a regular file; nothing when it is missing or cannot be read.
std::optional<LocalDateTime> FileModifiedLocal(const std::string& path);

// Today's date on the local clock.
std::chrono::year_month_day LocalToday();

// "2026/12/12 14:39:05": the short Japanese date-time form shown to the operator.
std::string DateTimeText(const LocalDateTime& when);

// Whole calendar days from `from` to `to` (negative when `from` lies after `to`).
int DaysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);

}  // namespace kov
