// The race and course-day keys: which texts are keys, and the parts each key
// names. The parts are written out by hand from the layout
//   Year (4) MonthDay (4) JyoCD (2) Kaiji (2) Nichiji (2) RaceNum (2)
// for race 11 of day 3 of meeting 2 at course 04 on 25 July 2020 and others.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "common/text/calendar_date.h"
#include "records/race_keys.h"

namespace kov::keys {
namespace {

struct NotAKey {
  const char* text;
  const char* why;
};

// Texts that are no key of any width: what each type refuses besides its own
// wrong widths.
constexpr NotAKey kDamaged[] = {
    {"", "empty"},
    {"                ", "blanks"},
    {"2020 72504020311", "a blank inside"},
    {"202007250402031A", "a letter"},
    {"2020-07-25040203", "a sign"},
    {"２０２０", "full-width digits"},
    {"2020072504020311\r\n", "a line end"},
};

bool RefusedByAll(std::string_view text) {
  return !RaceDate::Parse(text) && !DayKey::Parse(text) && !RaceKey::Parse(text) && !RaceId::Parse(text);
}

TEST(RaceKeys, DamagedTextsAreNoKey) {
  for (const NotAKey& t : kDamaged) EXPECT_TRUE(RefusedByAll(t.text)) << t.why;
  // One damaged byte, at every position of a text of each key's width.
  for (std::size_t width : {8u, 12u, 14u, 16u}) {
    for (char bad : {' ', 'A', '-', '/', '\0', '\x82'}) {
      for (std::size_t at = 0; at < width; ++at) {
        std::string text = std::string("2020072504020311").substr(0, width);
        text[at] = bad;
        EXPECT_TRUE(RefusedByAll(text)) << "byte " << int(static_cast<unsigned char>(bad)) << " at " << at;
      }
    }
  }
}

TEST(RaceKeys, EachTypeTakesOnlyItsOwnWidth) {
  const std::string digits = "2020072504020311";
  struct Row {
    std::size_t width;
    bool date, day, key, id;
  };
  const Row rows[] = {
      {7, false, false, false, false},  {8, true, false, false, false},  {9, false, false, false, false},
      {12, false, false, true, false},  {13, false, false, false, false}, {14, false, true, false, false},
      {15, false, false, false, false}, {16, false, false, false, true},
  };
  for (const Row& r : rows) {
    const std::string text = digits.substr(0, r.width);
    EXPECT_EQ(RaceDate::Parse(text).has_value(), r.date) << text;
    EXPECT_EQ(DayKey::Parse(text).has_value(), r.day) << text;
    EXPECT_EQ(RaceKey::Parse(text).has_value(), r.key) << text;
    EXPECT_EQ(RaceId::Parse(text).has_value(), r.id) << text;
  }
  EXPECT_FALSE(RaceId::Parse(digits + "1"));
}

struct IdRow {
  const char* id;
  const char* year;
  const char* month_day;
  const char* jyo;
  const char* kaiji;
  const char* nichiji;
  const char* race_num;
};

constexpr IdRow kIds[] = {
    {"2020072504020311", "2020", "0725", "04", "02", "03", "11"},
    {"2026121305050301", "2026", "1213", "05", "05", "03", "01"},
    {"1999010110071212", "1999", "0101", "10", "07", "12", "12"},
    {"0000000000000000", "0000", "0000", "00", "00", "00", "00"},  // digits, if no race
};

TEST(RaceKeys, RaceIdNamesItsSixPartsAndGivesItsDayAndRaceKeys) {
  for (const IdRow& r : kIds) {
    const auto id = RaceId::Parse(r.id);
    ASSERT_TRUE(id) << r.id;
    EXPECT_EQ(id->Text(), r.id);
    EXPECT_EQ(id->Date().Year(), r.year);
    EXPECT_EQ(id->Date().MonthDay(), r.month_day);
    EXPECT_EQ(id->JyoCD(), r.jyo);
    EXPECT_EQ(id->Kaiji(), r.kaiji);
    EXPECT_EQ(id->Nichiji(), r.nichiji);
    EXPECT_EQ(id->RaceNum(), r.race_num);

    const std::string date = std::string(r.year) + r.month_day;
    const DayKey day = id->Day();
    EXPECT_EQ(day.Text(), date + r.jyo + r.kaiji + r.nichiji);
    EXPECT_EQ(day.Date().Text(), date);
    EXPECT_EQ(day.JyoCD(), r.jyo);
    EXPECT_EQ(day.Kaiji(), r.kaiji);
    EXPECT_EQ(day.Nichiji(), r.nichiji);

    const RaceKey key = id->Key();
    EXPECT_EQ(key.Text(), date + r.jyo + r.race_num);
    EXPECT_EQ(key.Date().Text(), date);
    EXPECT_EQ(key.JyoCD(), r.jyo);
    EXPECT_EQ(key.RaceNum(), r.race_num);

    // Built back from its parts, the id is the same.
    EXPECT_EQ(RaceId::Of(day, r.race_num), id);
    EXPECT_EQ(RaceId::Of(RaceId16{r.year, r.month_day, r.jyo, r.kaiji, r.nichiji, r.race_num}), id);
    EXPECT_EQ(DayKey::Parse(day.Text()), day);
    EXPECT_EQ(RaceKey::Parse(key.Text()), key);
  }
}

TEST(RaceKeys, RecordFieldsMakeAnIdOnlyWhenEachFieldIsItsOwnWidthOfDigits) {
  const RaceId16 rows[] = {
      {"2020", "0725", "04", "02", "03", "1 "},   // a blank
      {"    ", "    ", "  ", "  ", "  ", "  "},   // a record never filled
      {"2020", "725", "04", "02", "03", "110"},   // 16 digits, but cut in the wrong places
      {"2020", "0725", "04", "02", "03", ""},     // short
  };
  for (const RaceId16& r : rows) EXPECT_FALSE(RaceId::Of(r)) << r.Text();
  const DayKey day = DayKey::Checked("20200725040203");
  for (const char* race_num : {"", "1", "111", "1 ", "a1"}) EXPECT_FALSE(RaceId::Of(day, race_num)) << race_num;
}

TEST(RaceKeys, TheRaceKeyOfAnIdTakenAsItIsKeepsItsBytes) {
  // Year MonthDay (1-8), JyoCD (9-10) and RaceNum (15-16), whatever they hold.
  const std::pair<const char*, const char*> rows[] = {
      {"2020072504020311", "202007250411"},
      {"2020072504  0311", "202007250411"},  // a damaged meeting is not part of the key
      {"20200725  0203  ", "20200725    "},
      {"                ", "            "},
      {"20200725041", "2020072504"},  // cut short: the parts it has
      {"2020", "2020"},
      {"", ""},
  };
  for (const auto& [id, key] : rows) EXPECT_EQ(RaceKeyOfIdText(id), key) << '"' << id << '"';
}

TEST(RaceKeys, CheckedRefusesWhatParseRefusesWithTheTextInTheReason) {
  EXPECT_EQ(DayKey::Checked("20200725040203").Kaiji(), "02");
  EXPECT_EQ(RaceKey::Checked("202007250411").RaceNum(), "11");
  EXPECT_EQ(RaceDate::Checked("20200725").Day(), "25");
  try {
    RaceKey::Checked("2020072504  ");
    FAIL() << "a race key with blanks was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("2020072504  "), std::string::npos) << e.what();
  }
  EXPECT_THROW(RaceId::Checked("202007250411"), std::invalid_argument);
  EXPECT_THROW(DayKey::Checked("2020072504020311"), std::invalid_argument);
  EXPECT_THROW(RaceDate::Checked("2020072"), std::invalid_argument);
}

TEST(RaceKeys, DatesOfTheCalendar) {
  struct Row {
    const char* date;
    bool calendar;
    const char* why;
  };
  const Row rows[] = {
      {"20200725", true, "an ordinary day"},
      {"20200101", true, "first day of a year"},
      {"20201231", true, "last day of a year"},
      {"20240229", true, "29 February of a leap year"},
      {"20000229", true, "29 February of a year divisible by 400"},
      {"20230229", false, "29 February of a common year"},
      {"19000229", false, "29 February of a century year not divisible by 400"},
      {"20240230", false, "30 February"},
      {"20240431", false, "31 April"},
      {"20240631", false, "31 June"},
      {"20240731", true, "31 July"},
      {"20241301", false, "month 13"},
      {"20240001", false, "month 00"},
      {"20240100", false, "day 00"},
      {"20240132", false, "day 32"},
  };
  for (const Row& r : rows) {
    const auto date = RaceDate::Parse(r.date);
    ASSERT_TRUE(date) << r.date;
    EXPECT_EQ(date->Year(), std::string(r.date).substr(0, 4));  // written out: YYYY MM DD
    EXPECT_EQ(date->Month(), std::string(r.date).substr(4, 2));
    EXPECT_EQ(date->Day(), std::string(r.date).substr(6, 2));
    EXPECT_EQ(date->IsCalendarDate(), r.calendar) << r.date << ": " << r.why;
    EXPECT_EQ(IsCalendarDate(r.date), r.calendar) << r.date;
    const std::string d = r.date;
    EXPECT_EQ(IsCalendarDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2))), r.calendar)
        << r.date;
  }
  // Numbers out of any month's range, and texts that are no eight digits.
  EXPECT_FALSE(IsCalendarDate(2024, 2, 300));
  EXPECT_FALSE(IsCalendarDate(2024, -1, 1));
  EXPECT_FALSE(IsCalendarDate(2024, 1, -1));
  for (const char* text : {"2024022", "202402290", "2024022 ", " 20240229", "2024-2-9"}) EXPECT_FALSE(IsCalendarDate(text)) << text;
  // A course-day on a date that is no day of the calendar is still a key of
  // its width; whether its date is a day is asked of the date.
  const auto day = DayKey::Parse("20240230050101");
  ASSERT_TRUE(day);
  EXPECT_FALSE(day->Date().IsCalendarDate());
}

TEST(CalendarDate, DayNumbersCountTheDaysBetweenDates) {
  EXPECT_EQ(CalendarDayNumber(1970, 1, 1), 0);
  EXPECT_EQ(CalendarDayNumber(1970, 1, 2), 1);
  EXPECT_EQ(CalendarDayNumber(1969, 12, 31), -1);
  EXPECT_EQ(CalendarDayNumber(1971, 1, 1), 365);
  // Across the end of February: two days in a leap year, one otherwise.
  EXPECT_EQ(*CalendarDayNumber(2024, 3, 1) - *CalendarDayNumber(2024, 2, 28), 2);
  EXPECT_EQ(*CalendarDayNumber(2023, 3, 1) - *CalendarDayNumber(2023, 2, 28), 1);
  EXPECT_EQ(*CalendarDayNumber(2021, 1, 1) - *CalendarDayNumber(2020, 1, 1), 366);
  EXPECT_FALSE(CalendarDayNumber(2023, 2, 29));
  EXPECT_FALSE(CalendarDayNumber(2024, 13, 1));
  EXPECT_FALSE(CalendarDayNumber(2024, 1, 0));
}

TEST(RaceKeys, KeysOrderAsTheirTextAndCompareByValue) {
  EXPECT_LT(DayKey::Checked("20200725040203"), DayKey::Checked("20200725050101"));
  EXPECT_LT(RaceDate::Checked("20191231"), RaceDate::Checked("20200101"));
  EXPECT_NE(RaceKey::Checked("202007250411"), RaceKey::Checked("202007250412"));
}

}  // namespace
}  // namespace kov::keys
