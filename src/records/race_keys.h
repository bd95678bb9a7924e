#pragma once
// The keys that name a race or a course-day, as checked values with named parts.
// Each is a fixed run of digits cut from the race id
//
//   Year (4) MonthDay (4) JyoCD (2) Kaiji (2) Nichiji (2) RaceNum (2)
//
// RaceId   all 16: the race id of the records, of the speed files and of the
//          real-time odds request;
// DayKey   the first 14 (no RaceNum): one course-day, the head of every
//          per-day output file name;
// RaceKey  Year MonthDay JyoCD RaceNum (12): one race, the stem of every
//          per-race file name;
// RaceDate Year MonthDay (8), the date every key starts with.
//
// Parse takes a key from text and gives nothing unless the text is exactly the
// key's width in digits, so a value always has its parts. Checked does the same
// check and throws std::invalid_argument instead (for keys that name files).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/text/calendar_date.h"
#include "common/text/fixed_field.h"
#include "common/text/numbers.h"
#include "records/jv_fields.h"

namespace kov::keys {

// Where the parts sit in a race id's 16 characters; a day key is its first 14
// and has them at the same places. For ids taken as they are, unchecked (a
// record's bytes): FieldBytes(id, id_part::JyoCD). The date comes first, so
// its parts (date_part) stand at the same places in an id too.
namespace id_part {
inline constexpr ByteField Date{0, 8};
inline constexpr ByteField Year = date_part::Year;
inline constexpr ByteField MonthDay = date_part::MonthDay;
inline constexpr ByteField JyoCD{8, 2};
inline constexpr ByteField Kaiji{10, 2};
inline constexpr ByteField Nichiji{12, 2};
inline constexpr ByteField RaceNum{14, 2};
inline constexpr ByteField Day{0, 14};  // the day key
}  // namespace id_part

// Where the parts sit in a race key's 12 characters: the id's without Kaiji and
// Nichiji, so RaceNum follows JyoCD.
namespace key_part {
inline constexpr ByteField Date = id_part::Date;
inline constexpr ByteField JyoCD = id_part::JyoCD;
inline constexpr ByteField RaceNum{10, 2};
}  // namespace key_part

// Year MonthDay JyoCD RaceNum of a race id's 16 characters taken as they are,
// unchecked: the race key of an id read from a record, blanks and all. A
// shorter text gives the parts it has.
std::string RaceKeyOfIdText(std::string_view race_id16);

namespace detail {
// The text of a key of `W` digits; the keys below add their parts.
template <std::size_t W> class DigitText {
 public:
  static constexpr std::size_t kWidth = W;
  const std::string& Text() const& { return text_; }
  std::string Text() && { return std::move(text_); }  // a temporary's text outlives it
  bool operator==(const DigitText&) const = default;
  auto operator<=>(const DigitText&) const = default;

 protected:
  explicit DigitText(std::string_view text) : text_(text) {}
  static bool Fits(std::string_view text) { return text.size() == W && AllDigits(text); }
  std::string Part(ByteField f) const { return text_.substr(f.offset, f.width); }

 private:
  std::string text_;
};
}  // namespace detail

// Year MonthDay: YYYYMMDD.
class RaceDate : public detail::DigitText<8> {
 public:
  static std::optional<RaceDate> Parse(std::string_view text);
  static RaceDate Checked(std::string_view text);
  std::string Year() const { return Part(date_part::Year); }
  std::string YearInCentury() const { return Part(date_part::YearInCentury); }  // YY
  std::string MonthDay() const { return Part(date_part::MonthDay); }  // MMDD
  std::string Month() const { return Part(date_part::Month); }
  std::string Day() const { return Part(date_part::Day); }
  // Whether the date is a day of the calendar: month 01-12 and a day that
  // month has in that year (no 20240230, no 20230229, no month 00).
  bool IsCalendarDate() const;

 private:
  explicit RaceDate(std::string_view text) : DigitText(text) {}
};

// Year MonthDay JyoCD Kaiji Nichiji: one course-day.
class DayKey : public detail::DigitText<14> {
 public:
  static std::optional<DayKey> Parse(std::string_view text);
  static DayKey Checked(std::string_view text);
  RaceDate Date() const;
  std::string JyoCD() const { return Part(id_part::JyoCD); }      // racecourse
  std::string Kaiji() const { return Part(id_part::Kaiji); }      // meeting number (回)
  std::string Nichiji() const { return Part(id_part::Nichiji); }  // day of the meeting (日目)

 private:
  explicit DayKey(std::string_view text) : DigitText(text) {}
};

// Year MonthDay JyoCD RaceNum: one race of one course on one day.
class RaceKey : public detail::DigitText<12> {
 public:
  static std::optional<RaceKey> Parse(std::string_view text);
  static RaceKey Checked(std::string_view text);
  RaceDate Date() const;
  std::string JyoCD() const { return Part(key_part::JyoCD); }
  std::string RaceNum() const { return Part(key_part::RaceNum); }

 private:
  explicit RaceKey(std::string_view text) : DigitText(text) {}
};

// Year MonthDay JyoCD Kaiji Nichiji RaceNum: the 16-character race id.
class RaceId : public detail::DigitText<16> {
 public:
  static std::optional<RaceId> Parse(std::string_view text);
  static RaceId Checked(std::string_view text);
  // The id of a parsed record's race, when its six fields are all digits.
  static std::optional<RaceId> Of(const RaceId16& fields);
  // The id of race `race_num` (two digits) of a course-day.
  static std::optional<RaceId> Of(const DayKey& day, std::string_view race_num);
  RaceDate Date() const;
  std::string JyoCD() const { return Part(id_part::JyoCD); }
  std::string Kaiji() const { return Part(id_part::Kaiji); }
  std::string Nichiji() const { return Part(id_part::Nichiji); }
  std::string RaceNum() const { return Part(id_part::RaceNum); }
  DayKey Day() const;  // the id without RaceNum
  RaceKey Key() const; // the id without Kaiji and Nichiji

 private:
  explicit RaceId(std::string_view text) : DigitText(text) {}
};

}  // namespace kov::keys
