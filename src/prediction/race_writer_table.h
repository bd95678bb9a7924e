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
#include <type_traits>
#include <utility>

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

// The part of a writer that may run ahead of its race's turn on another
// thread (RaceStage::ahead): it reads nothing of the state but the race's
// estimates, ranks and point lists, and returns the rest of the writer, which
// does in the race's turn, on the run's state, what is left of the writing
// (the files, and whatever is kept from race to race). Ahead and rest together
// do exactly what the writer does.
using RaceWriterRest = std::function<void(PredictionState&)>;
using RaceWriterAhead = std::function<RaceWriterRest(const RaceInHand&, const PredictionState&)>;

// A writer, with its work ahead when it has one; a plain function is a writer
// without.
class RaceWriter {
 public:
  using Write = std::function<void(const RaceInHand&, PredictionState&)>;
  RaceWriter() = default;
  RaceWriter(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, RaceWriter> &&
             std::is_invocable_v<const std::decay_t<F>&, const RaceInHand&, PredictionState&>)
  RaceWriter(F&& write) : write_(std::forward<F>(write)) {}
  // `keep`: for a writer of a file shared with the races of other
  // course-days, what it does for a race the run does not predict
  // (RaceStage::keep).
  RaceWriter(Write write, RaceWriterAhead ahead, Write keep = {})
      : write_(std::move(write)), ahead_(std::move(ahead)), keep_(std::move(keep)) {}

  explicit operator bool() const { return static_cast<bool>(write_); }
  void operator()(const RaceInHand& race, PredictionState& state) const { write_(race, state); }
  const RaceWriterAhead& Ahead() const { return ahead_; }
  const Write& Keep() const { return keep_; }

 private:
  Write write_;
  RaceWriterAhead ahead_;
  Write keep_;
};
using RaceWriterTable = std::array<RaceWriter, kRaceWriterCount>;

// "出馬表", "結果･的中表", ...: the name under which a writer's failures are
// shown, Japanese like everything the operator reads.
std::string_view RaceWriterName(std::size_t slot);

}  // namespace kov
