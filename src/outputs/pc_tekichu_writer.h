#pragma once
// The second scheme's line-up file TEKICHU/<DayKey>lupPC.txt (lupRCMPC.txt
// once the results are in): per race the RC line, the column words RR, one HS
// line per horse in predicted order and the fifteen bet lines TF1 .. SBX; DY
// and PL start the day's file. In results mode the same call settles the
// race's bets and adds its three rows to the day's hit table
// TEKICHU/<DayKey>tekichuPC.txt, which is started whenever the line-up file
// is; the race's hits and points reach the course-day tallies (PcBetSlots)
// only once both files hold the race.
//
//   RR (results mode): "n","w","馬","予","人","入","性","齢","馬名　　　　　　　",
//                      "負担","騎手名　","推定タイム","実タイム"
//   before the results the same without "人", "入" and "実タイム".
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

void WritePcTekichuFiles(const RaceInHand& race, PredictionState& state);

}  // namespace kov
