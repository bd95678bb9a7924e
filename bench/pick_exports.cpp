// Time of the export writers (both pick CSVs, the 単勝 bet list, the day's
// speed export) over a full results week in a temporary folder: 108 races of
// 16 runners, each pick looking its payouts up among the week's 108 payout
// records.
//
//   bench_pick_exports [WEEKS]   the week written WEEKS times over (default 20)
#include <vector>

#include "acquisition/jv_parse.h"
#include "outputs/sokudo_day.h"
#include "outputs/tanfuku_writer.h"
#include "outputs/tansho_bets.h"
#include "writer_timing.h"

int main(int argc, char** argv) {
  using namespace kov::bench;
  std::vector<kov::HrRecord> payouts;
  for (int r = 0; r < kWeekRaces; ++r) payouts.push_back(kov::PackHrRecord(SyntheticPayout(r, kWriterRunners)));
  const WriterWeek week{"bench_pick_exports",
                        {"TANFUKU", "TANFUKU2", "TANSHO", "SOKUDO"},
                        true,
                        [&payouts](kov::PredictionState& s) {
                          s.WeekPayouts = payouts;
                          s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
                          s.Codes.rows[1] = {"2001", "06", "", "", "中山", "", "", ""};
                          s.Codes.rows[2] = {"2001", "07", "", "", "中京", "", "", ""};
                        },
                        nullptr};
  return TimeWriters(week,
                     {{"pick CSVs",
                       [](const kov::RaceInHand& race, kov::PredictionState& s) {
                         kov::WriteTanfuku1(race, s);
                         kov::WriteTanfuku2(race, s);
                       }},
                      {"単勝 bet lists", kov::WriteTanshoBets},
                      {"speed export", kov::WriteSokudoDay}},
                     WeeksArgument(argc, argv));
}
