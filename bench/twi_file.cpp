// Time of the short-text writer over a full results week in a temporary
// folder: 108 races (9 course-days of 12 races) of 16 runners with all their
// pairs and trios listed, each race settled by its own payout record, so every
// race walks its 120 pairs and 560 trios against the payouts and writes its
// runner, hit and payout lines.
//
//   bench_twi_file [WEEKS]   the week written WEEKS times over (default 20)
#include "outputs/twi_writer.h"
#include "writer_timing.h"

int main(int argc, char** argv) {
  using namespace kov::bench;
  const WriterWeek week{"bench_twi_file", {"TEKICHU"}, true, nullptr, SettleSyntheticRace};
  return TimeWriters(week, {{"short-text writer", kov::WriteTwiFile}}, WeeksArgument(argc, argv));
}
