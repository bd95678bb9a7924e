#pragma once
// What the prediction makes of each runner of a race: estimated speed, times,
// names and grades, the race's spread and the predicted ranks. The routines
// follow the program's typed arithmetic: a single combined with a single or a
// small whole number stays single and is rounded at each operation; a 32-bit
// integer or a double operand makes the operation double.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/prediction_state.h"
#include "records/race_horse_record.h"

namespace kov {

// km/h times this gives metres per minute; the double nearest to 16.666, not 1000/60.
inline constexpr double kMetresPerMinuteFactor = 16.666;

// Grade "A" in all five places for horse number `horse` (std::out_of_range
// when the grade table has no element for it).
void SetShinraido(PredictionState& state, int horse);

// The time to run `distance` metres at `speed` km/h, "m.ss.hh", every part
// truncated in single precision. Throws std::domain_error for a speed of 0,
// std::range_error for a time out of all range (damaged speeds), and
// std::invalid_argument for a distance that is not a number.
std::string SpeedToTime(float speed, std::string_view distance);

// Population standard deviation of values[1..n], sums and mean in single
// precision; no value when n is 0. A variance that single precision leaves
// slightly below zero (all values equal) gives 0.
std::optional<double> StdDevP(const std::vector<float>& values, int n);

// Sorts keys[lo..hi] descending, applying every exchange to `companion`.
// Equal keys are exchanged like unequal ones, so the order of ties is the one
// this partitioning gives (four equal keys 1..4 end as 3, 4, 1, 2).
void QuickSortDesc(std::vector<float>& keys, std::vector<std::string>& companion, int lo, int hi);

// Estimated last split of a runner from its predicted last-3F speed: the
// last-3F time (flat, TrackCD "00".."49") or the mean 1F time (hurdle) in
// hundredths, printed "ss.hh". A speed of 0 gives "0."; a time out of all
// range throws std::range_error.
std::string SuiteiAgariText(float agari_speed, std::string_view track_cd);

// Actual time and last 3F of slot 0: "m.ss.t " and "ss.t ", or four blanks and
// "" when the time is blank or "0000".
void ActualTimeTexts(std::string_view soha_time, std::string_view kohan3f, std::string& jitsu_time,
                     std::string& jitsu_agari);

// A rank, arrival or popularity field as the fixed arrays hold it: a number
// right-aligned in two characters; a text that is not a number keeps its two
// characters when printable ("**", "--"), else two blanks.
std::string RankText(std::string_view field);

// The spread cell of a race: Int(sd x 16.666) of the single-precision SD,
// as the last two characters of a blank and the number.
long long SpreadMetres(std::optional<double> sd);
std::string SpreadCell(long long metres);

// Makes the per-horse arrays and point lists of the state anew for the race's
// Tousu and sets both point counts to 0.
void ResetRaceArrays(PredictionState& state);

// Fills every per-horse value of horse number `horse` from its runner record
// `record` (its slot 0). A time that cannot be formed stays empty: silently for a
// speed of 0 or no distance (a runner without extended records); for a speed
// out of all range (a damaged extended record) the result names the value.
std::vector<std::string> EstimateHorse(PredictionState& state, const RaceHorseRecord& record, int horse);

// The race's spread (RaceSD) into RaceSyosai(RaceIndex, 10).
void SetRaceSpread(PredictionState& state);
// The sort pair and YosoJuni from SuiteiJisoku(1..Tousu).
void RankHorses(PredictionState& state);
// Both, in this order.
void RankRace(PredictionState& state);

// Moves what ResetRaceArrays, EstimateHorse, SetRaceSpread and RankHorses
// leave of race `from`.RaceIndex from one state into another: Tousu, every
// per-horse array and point list (still reset), the fixed arrays' places
// 1..Tousu, the spread (RaceSD and its RaceSyosai cell) and KaimeRawLines.
// For a race estimated on a state of its own, whose every horse was
// estimated and ranked. The per-horse arrays, point lists and raw lines `to`
// held go to `from`, to be freed with it.
void MoveRaceEstimates(PredictionState& from, PredictionState& to);

}  // namespace kov
