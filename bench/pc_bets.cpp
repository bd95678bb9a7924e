// Time of the second bet scheme's writer over a full results week in a
// temporary folder: 108 races (9 course-days of 12 races) of 16 runners, each
// race settled by its own payout record, so every race writes its line-up
// block and its three hit-table rows.
//
//   bench_pc_bets [WEEKS]   the week written WEEKS times over (default 20)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "outputs/pc_tekichu_writer.h"
#include "synthetic_week.h"

namespace {

constexpr int kTousu = 16;

// Race r of the week, settled by its own payout record.
void SetRace(kov::PredictionState& s, int r) {
  kov::bench::SetSyntheticRace(s, r, kTousu);
  s.HrRec = kov::PackHrRecord(kov::bench::SyntheticPayout(r, kTousu));
}

}  // namespace

int main(int argc, char** argv) {
  const int weeks = argc > 1 ? std::max(1, std::min(1000, std::atoi(argv[1]))) : 20;
  char pattern[] = "/tmp/bench_pc_bets_XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return 1;
  const std::filesystem::path folder(dir);
  std::filesystem::create_directories(folder / "TEKICHU");
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();

  double seconds = 0;
  for (int w = 0; w < weeks; ++w) {
    kov::PredictionState s;  // a fresh window: every day file is started anew
    kov::bench::StartSyntheticWeek(s, kTousu, true);
    for (int r = 0; r < kov::bench::kWeekRaces; ++r) {
      SetRace(s, r);
      const auto start = std::chrono::steady_clock::now();
      kov::WritePcTekichuFiles(s);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  const int races = weeks * kov::bench::kWeekRaces;
  std::printf("second bet scheme writer: %d races of 16 runners (results mode): %.3f s (%.3f ms per race)\n", races,
              seconds, seconds * 1000 / races);
  std::filesystem::remove_all(folder);
  return 0;
}
