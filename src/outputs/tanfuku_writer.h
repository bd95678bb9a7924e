#pragma once
// The pick CSVs: the horse ranked first (TANFUKU/<DayKey>tnfk.csv) and the
// horse ranked second (TANFUKU2/<DayKey>tnfk2.csv) of every race of a day, one
// line each; once the results are in (tnfkRCM.csv, tnfkRCM2.csv) with the
// pick's popularity, arrival and the 単勝 and 複勝 payouts it earned. Every
// cell is a quoted text, CP932, CR LF; outside programs read these files.
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/jv_parse.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

void WriteTanfuku1(const RaceInHand& race, PredictionState& state);
void WriteTanfuku2(const RaceInHand& race, PredictionState& state);

// The 単勝 and 複勝 payouts of a pick: 9-digit payout texts as the payout
// record holds them, or empty.
struct PickPayouts {
  std::string tansho;
  std::string fukusho;
};

// What `horse`, which arrived `arrival` (the arrival order as stored, " 1"),
// earned in the race of `race_key` (Year MonthDay JyoCD RaceNum): the payouts
// of the last record of `payouts` that belongs to the race. A winner gets its
// 単勝 and 複勝 payouts, a horse that arrived second or third its 複勝 payout,
// any other horse nothing. The payouts are those of the entries that name the
// horse, so a dead heat or a demotion gives each horse its own payout (or none).
PickPayouts LookUpPickPayouts(const std::vector<HrRecord>& payouts, std::string_view race_key, int horse,
                              std::string_view arrival);

}  // namespace kov
