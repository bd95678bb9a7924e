// Time of the three web writers (the WordPress text, the per-race HTML page,
// the printable day page) over a full week in a temporary folder: 108 races
// of 16 runners on nine course-days, each race's page strings derived by each
// writer, every text formed in memory and written once.
//
//   bench_web_outputs [WEEKS]   the week written WEEKS times over (default 20)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "outputs/pdf_page.h"
#include "outputs/wp_text.h"
#include "outputs/yosou_page.h"
#include "synthetic_week.h"

namespace {

constexpr int kTousu = 16;
constexpr int kRaces = kov::bench::kWeekRaces;

// Race r of the week with the cells its page header shows.
void SetRace(kov::PredictionState& s, int r) {
  kov::bench::SetSyntheticRace(s, r, kTousu);
  auto& row = s.RaceSyosai[static_cast<std::size_t>(r + 1)];
  row[2] = "1" + kov::bench::Two(r % 6) + "5";
  row[3] = kov::bench::SyntheticRace(r).RaceNum;
  row[8] = kov::EncodeCp932("芝");
  row[9] = "1600";
}

}  // namespace

int main(int argc, char** argv) {
  const int weeks = argc > 1 ? std::max(1, std::min(1000, std::atoi(argv[1]))) : 20;
  char pattern[] = "/tmp/bench_web_outputs_XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return 1;
  const std::filesystem::path folder(dir);
  for (const char* sub : {"quorvel_daxi_wp", "quorvel_daxi_yosou"}) std::filesystem::create_directories(folder / sub);
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();

  const std::pair<const char*, std::function<void(kov::PredictionState&)>> writers[] = {
      {"WordPress text", kov::WriteWpText}, {"HTML page", kov::WriteYosouPage}, {"printable page", kov::WritePdfPage}};
  double seconds[3] = {};
  for (int w = 0; w < weeks; ++w) {
    kov::PredictionState s;  // a fresh window: every file is started anew
    kov::bench::StartSyntheticWeek(s, kTousu, false);
    s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "Tokyo", ""};
    s.Codes.rows[1] = {"2001", "06", "", "", "中山", "", "Nakayama", ""};
    s.Codes.rows[2] = {"2001", "07", "", "", "中京", "", "Chukyo", ""};
    for (std::size_t j = 1; j <= static_cast<std::size_t>(kTousu); ++j) {
      s.SexName[j] = kov::EncodeCp932("牡");
      s.Bamei[j] = kov::EncodeCp932("ベンチマークホース　　　　　　　　　");
      s.Futan[j] = "57.0";
      s.KishuName[j] = kov::EncodeCp932("騎手名前");
      s.ChokyoName[j] = kov::EncodeCp932("調教師名");
    }
    for (int r = 0; r < kRaces; ++r) {
      SetRace(s, r);
      for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        writers[i].second(s);
        seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    }
  }
  const int races = weeks * kRaces;
  for (int i = 0; i < 3; ++i)
    std::printf("%s: %d races of 16 runners: %.3f s (%.3f ms per race)\n", writers[i].first, races, seconds[i],
                seconds[i] * 1000 / races);
  std::filesystem::remove_all(folder);
  return 0;
}
