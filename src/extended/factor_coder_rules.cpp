#include "extended/factor_coder_rules.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "common/numbers.h"

namespace kov::coder {

double Num(std::string_view text) { return Val(text); }
double Num(const KakudaiKouzoutai& run, ByteField f) { return Val(run.Get(f)); }

std::string Text(long long n) { return IntText(n); }

std::string LastChars(std::string_view text, std::size_t n) {
  return std::string(text.size() <= n ? text : text.substr(text.size() - n));
}

int TrackNum(const KakudaiKouzoutai& run) { return static_cast<int>(Num(run, kakudai::TrackCD)); }

bool TextBetween(std::string_view text, std::string_view a, std::string_view b) { return a <= text && text <= b; }

namespace {
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::optional<long long> CalendarDay(std::string_view year, std::string_view month, std::string_view day) {
  if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{static_cast<int>(Num(year))},
                            std::chrono::month{static_cast<unsigned>(Num(month))},
                            std::chrono::day{static_cast<unsigned>(Num(day))}};
  if (!date.ok()) return std::nullopt;
  return sys_days(date).time_since_epoch().count();
}

std::optional<long long> RaceDay(const KakudaiKouzoutai& run) {
  const std::string_view month_day = run.Get(kakudai::MonthDay);
  return CalendarDay(run.Get(kakudai::Year), month_day.substr(0, 2), month_day.substr(2, 2));
}

long long DayGapCode(std::optional<long long> from, std::optional<long long> to) {
  const long long days = from && to ? *to - *from : 0;
  return static_cast<long long>(Num(LastChars(Text(days + 10000), 4)));
}

}  // namespace kov::coder
