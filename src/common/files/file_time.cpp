#include "common/files/file_time.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace kov {
namespace {

LocalDateTime FromTm(const std::tm& tm) {
  LocalDateTime t;
  t.date = std::chrono::year_month_day{std::chrono::year{tm.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

}  // namespace

std::optional<LocalDateTime> FileModifiedLocal(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::tm tm{};
  if (!localtime_r(&st.st_mtime, &tm)) return std::nullopt;
  return FromTm(tm);
}

std::chrono::year_month_day LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return FromTm(tm).date;
}

std::string DateTimeText(const LocalDateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02u/%02u %02d:%02d:%02d", static_cast<int>(when.date.year()),
                static_cast<unsigned>(when.date.month()), static_cast<unsigned>(when.date.day()), when.hour,
                when.minute, when.second);
  return text;
}

int DaysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to) {
  return static_cast<int>((std::chrono::sys_days{to} - std::chrono::sys_days{from}).count());
}

}  // namespace kov
