#include "common/text/calendar_date.h"

namespace kov {

bool IsCalendarDate(int year, int month, int day) {
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsCalendarDateText(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8) return false;
  int value[8];
  for (std::size_t i = 0; i < 8; ++i) {
    if (yyyymmdd[i] < '0' || yyyymmdd[i] > '9') return false;
    value[i] = yyyymmdd[i] - '0';
  }
  return IsCalendarDate(value[0] * 1000 + value[1] * 100 + value[2] * 10 + value[3], value[4] * 10 + value[5],
                        value[6] * 10 + value[7]);
}

}  // namespace kov
