// Time of the second bet scheme's writer over a full results week in a
// temporary folder: 108 races (9 course-days of 12 races) of 16 runners, each
// race settled by its own payout record, so every race writes its line-up
// block and its three hit-table rows.
//
//   bench_pc_bets [WEEKS]   the week written WEEKS times over (default 20)
#include "outputs/pc_tekichu_writer.h"
#include "writer_timing.h"

int main(int argc, char** argv) {
  using namespace kov::bench;
  const WriterWeek week{"bench_pc_bets", {"TEKICHU"}, true, nullptr, SettleSyntheticRace};
  return TimeWriters(week, {{"second bet scheme writer", kov::WritePcTekichuFiles}}, WeeksArgument(argc, argv));
}
