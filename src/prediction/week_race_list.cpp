#include "prediction/week_race_list.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/files/jv_record_file.h"
#include "common/text/numbers.h"
#include "common/text/record_code_line.h"
#include "records/working_files.h"

namespace kov {
namespace {

std::string Code(const CodeTable& codes, std::string_view table, std::string_view code, int column) {
  return EncodeCp932(LookupCodeTable(codes, table, code, column));
}

// Year年MM月DD日 JyoCD course Kaiji回 Nichiji日 RaceNumR, blanks, key: the
// list shows the date and course, the race display reads the key at the end.
std::string ListItem(const keys::RaceId& id, const std::string& course_name_cp932, int blanks) {
  const keys::RaceDate date = id.Date();
  return date.Year() + "年" + date.Month() + "月" + date.Day() + "日" + id.JyoCD() + DecodeCp932(course_name_cp932) +
         id.Kaiji() + "回" + id.Nichiji() + "日" + id.RaceNum() + "R" + std::string(static_cast<std::size_t>(blanks), ' ') +
         id.Key().Text();
}

// The race of a record, or nothing, with a line in `left_out`, when its race
// id is no race id.
std::optional<keys::RaceId> RaceOfRecord(const RaceId16& fields, std::string_view record_kind,
                                         std::vector<std::string>& left_out) {
  std::optional<keys::RaceId> id = keys::RaceId::Of(fields);
  if (!id)
    left_out.push_back(std::string(record_kind) + "のレースID「" + DecodeCp932(fields.Text()) +
                       "」は16桁の数字ではないため、このレースは一覧に載せず、予想しませんでした。");
  return id;
}

WeekRace ListedRace(const CodeTable& codes, const keys::RaceId& id, int blanks) {
  std::string course_name = Code(codes, "2001", id.JyoCD(), 4);
  std::string list_item = ListItem(id, course_name, blanks);
  return WeekRace{id, id.Key(), std::move(course_name), std::move(list_item), {}, {}, {}};
}

}  // namespace

int16_t DecideResultsMode(const std::vector<RaRecord>& ra_records) {
  for (auto it = ra_records.rbegin(); it != ra_records.rend(); ++it) {
    const char kind = it->size() > 2 ? (*it)[2] : ' ';
    if (kind >= '1' && kind <= '7') return kind == '7' ? 1 : 0;
  }
  return 0;
}

std::array<std::string, kDetailCells> RaceDetailCells(const CodeTable& codes, const RaFields& ra) {
  std::array<std::string, kDetailCells> c;
  const RaceId16& id = ra.RaceId16;
  c[0] = RaceKey(id);
  c[1] = IntText(static_cast<long long>(Val(id.RaceNum)));
  c[2] = ra.HassoTime;
  c[3] = id.RaceNum;
  const std::string name = Cp932LeftChars(ra.Hondai, 12);
  std::string ideographic_blanks;
  for (int i = 0; i < 12; ++i) ideographic_blanks += "\x81\x40";
  c[4] = name == ideographic_blanks ? "" : name;
  c[5] = Code(codes, "2005", ra.SyubetuCD, 4);
  c[6] = Code(codes, "2007", ra.JokenCD[4], 2);
  c[7] = Cp932LeftChars(Code(codes, "2003", ra.GradeCD, 2), 4);
  c[8] = Cp932LeftChars(Code(codes, "2009", ra.TrackCD, 3), 1);
  c[9] = ra.Kyori;
  c[10] = "SD";
  const bool dirt = ra.TrackCD >= "23" && ra.TrackCD <= "29";
  c[11] = Code(codes, "2011", ra.TenkoCD, 2) + Code(codes, "2010", dirt ? ra.DirtBabaCD : ra.ShibaBabaCD, 2);
  return c;
}

WeekRaceList BuildWeekRaceList(const CodeTable& codes, const std::vector<RaRecord>& ra_records,
                               const std::vector<HrRecord>& hr_records) {
  WeekRaceList list;
  list.results_confirmed = DecideResultsMode(ra_records);
  if (list.results_confirmed == 0) {
    std::set<keys::RaceKey> listed;
    for (const RaRecord& image : ra_records) {
      RaFields ra;
      ParseRA(image, ra);
      if (!(ra.DataKubun >= "2" && ra.DataKubun <= "6")) continue;
      const std::optional<keys::RaceId> id = RaceOfRecord(ra.RaceId16, "レースレコード", list.left_out);
      if (!id || !listed.insert(id->Key()).second) continue;
      WeekRace race = ListedRace(codes, *id, 9);
      race.details = RaceDetailCells(codes, ra);
      race.track_cd = ra.TrackCD;
      race.entry_count = ra.TorokuTosu;
      list.races.push_back(std::move(race));
    }
    return list;
  }
  // Results: the payout records give the races; the last race record of each key its details.
  std::map<std::string, const RaRecord*> last_ra;
  for (const RaRecord& image : ra_records) {
    RaFields ra;
    ParseRA(image, ra);
    last_ra[RaceKey(ra.RaceId16)] = &image;
  }
  for (const HrRecord& image : hr_records) {
    HrFields hr;
    ParseHR(image, hr);
    const std::optional<keys::RaceId> id = RaceOfRecord(hr.RaceId16, "払戻レコード", list.left_out);
    if (!id) continue;
    WeekRace race = ListedRace(codes, *id, 10);
    race.track_cd = "  ";
    race.entry_count = hr.TorokuTosu;
    race.details[0] = race.key.Text();
    if (auto found = last_ra.find(race.key.Text()); found != last_ra.end()) {
      RaFields ra;
      ParseRA(*found->second, ra);
      // Same key, so the same race; its record names the meeting and day.
      if (std::optional<keys::RaceId> ra_id = keys::RaceId::Of(ra.RaceId16)) race.id = *ra_id;
      race.details = RaceDetailCells(codes, ra);
      race.track_cd = ra.TrackCD;
      race.entry_count = ra.TorokuTosu;
    }
    list.races.push_back(std::move(race));
  }
  return list;
}

std::string RaceKeyListText(const WeekRaceList& list) {
  std::string text;
  for (const WeekRace& race : list.races) text += RecordCodeLine().Text(race.key.Text()).Bytes();
  return text;
}

std::string RaceDetailsText(const WeekRaceList& list) {
  std::string text;
  for (const WeekRace& race : list.races) {
    RecordCodeLine line;
    for (const std::string& cell : race.details) line.Text(cell);
    text += line.Bytes();
  }
  return text;
}

std::string RaceIdListText(const WeekRaceList& list) {
  std::string text;
  for (const WeekRace& race : list.races) text += race.id.Text() + "\r\n";
  return text;
}


}  // namespace kov
