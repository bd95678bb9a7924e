#include "outputs/twi_writer.h"

#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "common/text/numbers.h"
#include "outputs/day_start_lines.h"
#include "outputs/hit_scanner.h"
#include "outputs/race_block_lines.h"
#include "outputs/race_payout.h"
#include "outputs/tekichu_evaluation.h"

namespace kov {

namespace {

constexpr LeadingColumnWords kTwiColumnWords{"連番", "枠番", "馬番", "予順", "人気", "入線"};

}  // namespace

void WriteTwiHitLines(PredictionState& s, const HrFields& hr, DayFile& file) {
  ResetTekichuSummary(s);
  s.TekichuSummaryEverSet = true;
  for (const PointHit& hit : ScanPointHits(s, hr)) {
    if (hit.place.tier == KaimeTier::kNone) continue;  // its number stays used up
    file.Add(std::move(RecordCodeLine("AT")
                           .Text(IntText(hit.number))
                           .Word(HitBetName(hit.bet))
                           .Text(hit.label)
                           .Text(hit.combination)
                           .Text(hit.payout)));
  }
}

RaceWriterRest TwiFileAhead(const RaceInHand& race, const PredictionState& s) {
  // The race's head lines are formed ahead; lines that cannot be formed fail
  // in the race's turn, once the day's file is begun, where the writer forms them.
  LinesAhead ahead =
      FormLinesAhead("TEKICHU", [&](DayFile& block) { AddRaceHeadLines(race, s, kTwiColumnWords, block); });
  return [race, lines = std::move(ahead.lines), failure = ahead.failure](PredictionState& s) {
    const bool results = race.results;
    DayFile twi("TEKICHU", "twi.txt", "twiRCM.txt", s.CreatedDayFiles);
    BeginDayBlock(twi, race.day_key.Text(), results, s.Codes);
    if (failure) std::rethrow_exception(failure);
    twi.AddBytes(lines);
    if (results) {
      if (auto hr = CurrentRacePayout(race, s)) {
        WriteTwiHitLines(s, *hr, twi);
        AddPayoutLines(*hr, twi);
      }
    }
    twi.Commit();
  };
}

void WriteTwiFile(const RaceInHand& race, PredictionState& s) { TwiFileAhead(race, s)(s); }

}  // namespace kov
