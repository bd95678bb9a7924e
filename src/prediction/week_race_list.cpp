#include "prediction/week_race_list.h"

#include <map>

#include "common/files/app_folder.h"
#include "common/text/calendar_date.h"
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
std::string ListItem(const RaceId16& id, const std::string& course_name_cp932, const std::string& key,
                     int blanks) {
  const std::string date = id.Year + id.MonthDay;
  std::string item = DecodeCp932(id.Year) + "年" + DecodeCp932(FieldBytes(date, date_part::Month)) + "月" +
                     DecodeCp932(FieldBytes(date, date_part::Day)) + "日" + DecodeCp932(id.JyoCD) +
                     DecodeCp932(course_name_cp932) + DecodeCp932(id.Kaiji) + "回" + DecodeCp932(id.Nichiji) +
                     "日" + DecodeCp932(id.RaceNum) + "R";
  return item + std::string(static_cast<std::size_t>(blanks), ' ') + DecodeCp932(key);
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
    std::map<std::string, bool> listed;
    for (const RaRecord& image : ra_records) {
      RaFields ra;
      ParseRA(image, ra);
      if (!(ra.DataKubun >= "2" && ra.DataKubun <= "6")) continue;
      WeekRace race;
      race.race_key = RaceKey(ra.RaceId16);
      if (!listed.emplace(race.race_key, true).second) continue;
      race.race_id = ra.RaceId16.Text();
      race.course_name = Code(codes, "2001", ra.RaceId16.JyoCD, 4);
      race.list_item = ListItem(ra.RaceId16, race.course_name, race.race_key, 9);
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
    WeekRace race;
    race.race_key = RaceKey(hr.RaceId16);
    race.course_name = Code(codes, "2001", hr.RaceId16.JyoCD, 4);
    race.list_item = ListItem(hr.RaceId16, race.course_name, race.race_key, 10);
    race.race_id = hr.RaceId16.Text();
    race.track_cd = "  ";
    race.entry_count = hr.TorokuTosu;
    race.details[0] = race.race_key;
    if (auto found = last_ra.find(race.race_key); found != last_ra.end()) {
      RaFields ra;
      ParseRA(*found->second, ra);
      race.race_id = ra.RaceId16.Text();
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
  for (const WeekRace& race : list.races) text += RecordCodeLine().Text(race.race_key).Bytes();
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
  for (const WeekRace& race : list.races) text += race.race_id + "\r\n";
  return text;
}


}  // namespace kov
