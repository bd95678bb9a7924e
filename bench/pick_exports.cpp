// Time of the export writers (both pick CSVs, the 単勝 bet list, the day's
// speed export) over a full results week in a temporary folder: 108 races of
// 16 runners, each pick looking its payouts up among the week's 108 payout
// records.
//
//   bench_pick_exports [WEEKS]   the week written WEEKS times over (default 20)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "outputs/sokudo_day.h"
#include "outputs/tanfuku_writer.h"
#include "outputs/tansho_bets.h"
#include "synthetic_week.h"

namespace {

constexpr int kTousu = 16;
constexpr int kRaces = kov::bench::kWeekRaces;

std::vector<kov::HrRecord> WeekPayouts() {
  std::vector<kov::HrRecord> records;
  for (int r = 0; r < kRaces; ++r) records.push_back(kov::PackHrRecord(kov::bench::SyntheticPayout(r, kTousu)));
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  const int weeks = argc > 1 ? std::max(1, std::min(1000, std::atoi(argv[1]))) : 20;
  char pattern[] = "/tmp/bench_pick_exports_XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return 1;
  const std::filesystem::path folder(dir);
  for (const char* sub : {"TANFUKU", "TANFUKU2", "TANSHO", "SOKUDO"}) std::filesystem::create_directories(folder / sub);
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();

  const std::vector<kov::HrRecord> payouts = WeekPayouts();
  const std::pair<const char*, std::function<void(kov::PredictionState&)>> writers[] = {
      {"pick CSVs", [](kov::PredictionState& s) { kov::WriteTanfuku1(s); kov::WriteTanfuku2(s); }},
      {"単勝 bet lists", kov::WriteTanshoBets},
      {"speed export", kov::WriteSokudoDay}};
  double seconds[3] = {};
  for (int w = 0; w < weeks; ++w) {
    kov::PredictionState s;  // a fresh window: every file is started anew
    kov::bench::StartSyntheticWeek(s, kTousu, true);
    s.WeekPayouts = payouts;
    s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
    s.Codes.rows[1] = {"2001", "06", "", "", "中山", "", "", ""};
    s.Codes.rows[2] = {"2001", "07", "", "", "中京", "", "", ""};
    for (int r = 0; r < kRaces; ++r) {
      kov::bench::SetSyntheticRace(s, r, kTousu);
      for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        writers[i].second(s);
        seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    }
  }
  const int races = weeks * kRaces;
  for (int i = 0; i < 3; ++i)
    std::printf("%s: %d races of 16 runners (results mode): %.3f s (%.3f ms per race)\n", writers[i].first, races,
                seconds[i], seconds[i] * 1000 / races);
  std::filesystem::remove_all(folder);
  return 0;
}
