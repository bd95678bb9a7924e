#include "prediction/race_in_hand.h"

#include "common/text/fixed_field.h"
#include "records/race_keys.h"

namespace kov {
namespace {

std::string Fitted(std::string_view value, std::size_t width) {
  std::string field(width, ' ');
  SetFieldText(field, {0, width}, value);
  if (field.find('\0') != std::string::npos) return std::string(width, ' ');
  return field;
}

}  // namespace

RaceInHand MakeRaceInHand(std::string_view race_id16, std::string_view track_cd, std::string_view entry_count,
                          bool results) {
  RaceInHand race;
  race.race_id = Fitted(race_id16, 16);
  race.day_key = FieldBytes(race.race_id, keys::id_part::Day);
  race.race_num = FieldBytes(race.race_id, keys::id_part::RaceNum);
  race.key = keys::RaceKeyOfIdText(race.race_id);
  race.track_cd = Fitted(track_cd, 2);
  race.entry_count = Fitted(entry_count, 2);
  race.results = results;
  return race;
}

}  // namespace kov
