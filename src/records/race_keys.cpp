#include "records/race_keys.h"

#include "common/text/calendar_date.h"
#include "records/working_files.h"

namespace kov::keys {
namespace {
std::string_view PartOf(std::string_view text, ByteField f) {
  return f.offset < text.size() ? text.substr(f.offset, f.width) : std::string_view();
}
}  // namespace

std::string RaceKeyOfIdText(std::string_view race_id16) {
  std::string key(PartOf(race_id16, id_part::Date));
  key.append(PartOf(race_id16, id_part::JyoCD)).append(PartOf(race_id16, id_part::RaceNum));
  return key;
}

std::optional<RaceDate> RaceDate::Parse(std::string_view text) {
  if (!Fits(text)) return std::nullopt;
  return RaceDate(text);
}
RaceDate RaceDate::Checked(std::string_view text) { return RaceDate(CheckedIdPart(text, kWidth)); }

bool RaceDate::IsCalendarDate() const { return kov::IsCalendarDate(Text()); }

std::optional<DayKey> DayKey::Parse(std::string_view text) {
  if (!Fits(text)) return std::nullopt;
  return DayKey(text);
}
DayKey DayKey::Checked(std::string_view text) { return DayKey(CheckedIdPart(text, kWidth)); }
RaceDate DayKey::Date() const { return RaceDate::Checked(Part(id_part::Date)); }

std::optional<RaceKey> RaceKey::Parse(std::string_view text) {
  if (!Fits(text)) return std::nullopt;
  return RaceKey(text);
}
RaceKey RaceKey::Checked(std::string_view text) { return RaceKey(CheckedIdPart(text, kWidth)); }
RaceDate RaceKey::Date() const { return RaceDate::Checked(Part(key_part::Date)); }

std::optional<RaceId> RaceId::Parse(std::string_view text) {
  if (!Fits(text)) return std::nullopt;
  return RaceId(text);
}
RaceId RaceId::Checked(std::string_view text) { return RaceId(CheckedIdPart(text, kWidth)); }

std::optional<RaceId> RaceId::Of(const RaceId16& fields) {
  // Each field must have its own width: "2026" "121" "3" ... joins to 16
  // digits, but is no race id.
  const bool widths = fields.Year.size() == 4 && fields.MonthDay.size() == 4 && fields.JyoCD.size() == 2 &&
                      fields.Kaiji.size() == 2 && fields.Nichiji.size() == 2 && fields.RaceNum.size() == 2;
  if (!widths) return std::nullopt;
  return Parse(fields.Text());
}

std::optional<RaceId> RaceId::Of(const DayKey& day, std::string_view race_num) {
  if (race_num.size() != 2) return std::nullopt;
  return Parse(day.Text() + std::string(race_num));
}

RaceDate RaceId::Date() const { return RaceDate::Checked(Part(id_part::Date)); }
DayKey RaceId::Day() const { return DayKey::Checked(Part(id_part::Day)); }
RaceKey RaceId::Key() const { return RaceKey::Checked(RaceKeyOfIdText(Text())); }

}  // namespace kov::keys
