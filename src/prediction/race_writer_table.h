#pragma once
// The slots of the per-race writers of the prediction run, always called in this order
// after the race's bet CSVs and before the totals: race-card file, result and
// hit files, second scheme, short-text file, the two pick CSVs, the 単勝 bets,
// the WordPress text, the HTML page, the printable page and the speed export.
// Each is given the race it writes and reads the prediction state of the race;
// the result writers leave their hit counts in it for the totals. A slot whose writer is not there yet is
// empty and passed over. The writers themselves live above the prediction
// (outputs/race_writers.h) and are handed to the run.
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

enum RaceWriterSlot : std::size_t {
  kWriteShutsubahyo,
  kWriteTekichuFiles,
  kWritePcTekichuFiles,
  kWriteTwiFile,
  kWriteTanfuku1,
  kWriteTanfuku2,
  kWriteTanshoBets,
  kWriteWpText,
  kWriteYosouPage,
  kWritePdfPage,
  kWriteSokudoDay,
  kRaceWriterCount
};

using RaceWriter = std::function<void(const RaceInHand&, PredictionState&)>;
using RaceWriterTable = std::array<RaceWriter, kRaceWriterCount>;

// "出馬表", "結果･的中表", ...: the name under which a writer's failures are
// shown, Japanese like everything the operator reads.
std::string_view RaceWriterName(std::size_t slot);

}  // namespace kov
