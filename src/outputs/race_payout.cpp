#include "outputs/race_payout.h"

#include "acquisition/jv_parse.h"
#include "records/working_files.h"

namespace kov {

std::optional<HrFields> CurrentRacePayout(const RaceInHand& race, const PredictionState& state) {
  const std::string& hr = state.HrRec;
  if (hr.size() < kHrRecordLength) return std::nullopt;
  // The same race key: the meeting and its day are not compared.
  if (RaceKey(RaceIdOfRecord(hr)) != race.key.Text()) return std::nullopt;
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
