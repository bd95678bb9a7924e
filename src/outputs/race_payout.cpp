#include "outputs/race_payout.h"

#include "acquisition/jv_parse.h"

namespace kov {

std::optional<HrFields> CurrentRacePayout(const RaceInHand& race, const PredictionState& state) {
  const std::string& hr = state.HrRec;
  if (hr.size() < kHrRecordLength) return std::nullopt;
  const std::string& race_id = race.race_id;
  // Race id at offset 11: Year 4, MonthDay 4, JyoCD 2, Kaiji 2, Nichiji 2, RaceNum 2.
  std::string_view hr_id = std::string_view(hr).substr(11, 16);
  if (hr_id.substr(0, 10) != std::string_view(race_id).substr(0, 10) || hr_id.substr(14, 2) != race_id.substr(14, 2))
    return std::nullopt;
  HrFields fields;
  ParseHR(hr, fields);
  return fields;
}

std::string_view ShortTierWord(KaimeTier tier) {
  switch (tier) {
    case KaimeTier::kHonsen: return "本線";
    case KaimeTier::kJunHonsen: return "準本";
    case KaimeTier::kFukuhei: return "伏兵";
    case KaimeTier::kNone: break;
  }
  return "";
}

}  // namespace kov
