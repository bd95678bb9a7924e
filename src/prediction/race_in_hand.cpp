#include "prediction/race_in_hand.h"

#include "common/text/fixed_field.h"

namespace kov {
namespace {

std::string Fitted(std::string_view value, std::size_t width) {
  std::string field(width, ' ');
  SetFieldText(field, {0, width}, value);
  if (field.find('\0') != std::string::npos) return std::string(width, ' ');
  return field;
}

}  // namespace

RaceInHand MakeRaceInHand(const keys::RaceId& race_id, std::string_view track_cd, std::string_view entry_count,
                          bool results) {
  return RaceInHand{race_id, race_id.Key(), race_id.Day(), Fitted(track_cd, 2), Fitted(entry_count, 2), results};
}

}  // namespace kov
