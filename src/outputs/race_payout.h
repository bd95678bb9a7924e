#pragma once
// The payout record in hand (HrRec) and the race being written: the hit lines
// are written only when the record is the race's own.
#include <optional>

#include "records/jv_fields.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

// HrRec parsed, when its year, month-day, course and race number equal those
// of `race` (meeting number and day are not compared); else nullopt.
std::optional<HrFields> CurrentRacePayout(const RaceInHand& race, const PredictionState& state);

// "本線", "準本", "伏兵": the tier words of the race-card file's hit lines and
// of the hit table (UTF-8; "" outside the tiers).
std::string_view ShortTierWord(KaimeTier tier);

}  // namespace kov
