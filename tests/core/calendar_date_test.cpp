// Days of the calendar, as the record checks use them for race dates.
#include <gtest/gtest.h>

#include "common/text/calendar_date.h"

namespace kov {
namespace {

TEST(CalendarDate, MonthsHaveTheirDaysAndFebruaryFollowsTheLeapYearRule) {
  const struct {
    const char* date;
    bool day_of_the_calendar;
  } cases[] = {
      {"20241102", true},  {"20240131", true},  {"20240132", false}, {"20240430", true},
      {"20240431", false}, {"20241231", true},  {"20241232", false}, {"20241399", false},
      {"20241301", false}, {"20240001", false}, {"20240100", false}, {"20240229", true},  // divisible by 4
      {"20230229", false}, {"21000229", false},  // a hundredth year
      {"20000229", true},                        // a four-hundredth year
      {"00000101", false}, {"00010101", true},   {"2024110", false}, {"202411021", false},
      {"2024 102", false}, {"2024-1-2", false},  {"２０２４", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCalendarDateText(c.date), c.day_of_the_calendar) << c.date;
  EXPECT_TRUE(IsCalendarDate(2024, 2, 29));
  EXPECT_FALSE(IsCalendarDate(2024, 2, 30));
  EXPECT_FALSE(IsCalendarDate(2024, -1, 1));
  EXPECT_FALSE(IsCalendarDate(-4, 1, 1));
}

}  // namespace
}  // namespace kov
