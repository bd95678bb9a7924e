#pragma once
// The hit evaluation of a race whose results are in: every listed pair and
// trio checked against the race's own payouts, in bet-type order (馬連,
// ワイド, 馬単 as listed and reversed, 3連複, 3連単 in its six orders), points
// outer and payout entries inner. Each hit inside the tiers gets an AT line;
// every hit takes a hit number, fills the race's TekichuSummary record of its
// bet type and adds to the course-day TekichuTotals.
#include "records/jv_fields.h"
#include "outputs/day_file.h"
#include "prediction/prediction_state.h"

namespace kov {

// `hr` is the race's own payout record.
void EvaluateTekichu(PredictionState& state, const HrFields& hr, DayFile& file);

// Every record back to ten blanks and empty texts.
void ResetTekichuSummary(PredictionState& state);

}  // namespace kov
