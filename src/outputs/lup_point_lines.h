#pragma once
// The lines of a race's result-file block that list its prediction: the
// rank groups (Q1..Q4, and ATQ1..ATQ4 with the official positions once the
// results are in), the combination lines (MU, MS) and the order lines (PU,
// PS) of the listed pairs and trios, tier by tier. They read only ranks and
// points the race really has.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "outputs/day_file.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

// Q1..Q4: the horse numbers of the predicted ranks in groups of five; in
// results mode ATQ1..ATQ4 with the same horses' official positions.
void WriteRankGroupLines(const RaceInHand& race, const PredictionState& state, DayFile& file);
// MU/MS lines: each listed pair and trio as one combination.
void WriteKaimeComboLines(const RaceInHand& race, const PredictionState& state, DayFile& file);
// PU/PS lines: each listed pair with its two 馬単 orders, each listed trio
// with its six 3連単 orders.
void WriteKaimeOrderLines(const RaceInHand& race, const PredictionState& state, DayFile& file);

// The registered-runner count that chooses how many ranks and points are
// listed: the race's entry count when it is a number 1 to 18, else the runner
// count (Tousu); as two digits ("05").
std::string ListedRunnerCount(const RaceInHand& race, const PredictionState& state);

// Points 1..n that both pair lists (or both trio lists) really hold: never
// more than the race's count or the lists' elements.
int HeldPairPoints(const PredictionState& state);
int HeldTrioPoints(const PredictionState& state);

// A 4-digit pair code with its two horse numbers swapped ("0705" -> "0507").
std::string SwappedPair(const std::string& kumi);

// True when `kumi` is the trio code `trio` ("abc", two digits a horse) in
// 3連単 order 1..6: abc, acb, bac, bca, cab, cba. Compared piece by piece:
// the payout walks test every listed trio against every entry.
bool IsTrioInOrder(std::string_view trio, int order, std::string_view kumi);
// The three horses of a 6-byte trio code in no order, as one number; none for
// a code of another length. Two codes with different keys are in no order of
// one another, which spares the walks the six tests for nearly every trio.
std::optional<std::uint64_t> UnorderedTrioKey(std::string_view code);

}  // namespace kov
