#include "outputs/twi_writer.h"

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

void WriteTwiFile(const RaceInHand& race, PredictionState& s) {
  const bool results = race.results;
  const std::string& day_key = race.day_key.Text();
  DayFile twi("TEKICHU", "twi.txt", "twiRCM.txt", s.CreatedDayFiles);
  BeginDayBlock(twi, day_key, results, s.Codes);
  AddRaceHeadLines(race, s, kTwiColumnWords, twi);
  if (results) {
    if (auto hr = CurrentRacePayout(race, s)) {
      WriteTwiHitLines(s, *hr, twi);
      AddPayoutLines(*hr, twi);
    }
  }
  twi.Commit();
}

}  // namespace kov
