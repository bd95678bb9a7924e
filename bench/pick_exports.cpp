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
constexpr int kRaces = 108;

std::string Id(const kov::RaceId16& id) {
  return id.Year + id.MonthDay + id.JyoCD + id.Kaiji + id.Nichiji + id.RaceNum;
}

std::vector<kov::HrRecord> WeekPayouts() {
  std::vector<kov::HrRecord> records;
  for (int r = 0; r < kRaces; ++r) {
    auto hr = kov::bench::SyntheticHead<kov::HrFields>("HR");
    hr.RaceId16 = kov::bench::SyntheticRace(r);
    auto fill = [r](auto& entries, std::size_t kumi, std::size_t ninki) {
      int horse = 1 + r % kTousu;
      for (auto& e : entries) {
        e = {std::string(kumi, '0'), "000000230", std::string(ninki, '0')};
        e.Kumi.replace(0, 2, kov::bench::Two(horse));
        horse = horse % kTousu + 1;
      }
    };
    fill(hr.PayTansyo, 2, 2);
    fill(hr.PayFukusyo, 2, 2);
    fill(hr.PayWakuren, 2, 2);
    fill(hr.PayUmaren, 4, 3);
    fill(hr.PayWide, 4, 3);
    fill(hr.PayUmatan, 4, 3);
    fill(hr.PaySanrenpuku, 6, 3);
    fill(hr.PaySanrentan, 6, 4);
    records.push_back(kov::PackHrRecord(hr));
  }
  return records;
}

void SetRace(kov::PredictionState& s, int r) {
  s.RaceIndex = r + 1;
  s.UmagotoRec.Set(kov::runner::RaceId16, 0, Id(kov::bench::SyntheticRace(r)));
  s.Tousu = kTousu;
  for (int k = 1; k <= kTousu; ++k) {
    const auto j = static_cast<std::size_t>((5 * k + r) % kTousu + 1);
    s.YosoJuni[j] = (k < 10 ? " " : "") + std::to_string(k);
    s.SuiteiJisoku[j] = 55.0f + 0.37f * static_cast<float>(k);
    // Arrivals move against the ranks, so picks arrive 1st to 16th over the week.
    const int arrival = (k + r) % kTousu + 1;
    s.NyusenJuni[static_cast<std::size_t>(k)] = (arrival < 10 ? " " : "") + std::to_string(arrival);
  }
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
    s.ResultsConfirmed = 1;
    s.RaceCount = kRaces;
    s.RaceSyosai.resize(kRaces + 1);
    for (auto& row : s.RaceSyosai)
      for (std::size_t c = 0; c < row.size(); ++c) row[c] = "c" + std::to_string(c);
    s.WeekPayouts = payouts;
    s.Codes.rows[0] = {"2001", "05", "", "", "東京", "", "", ""};
    s.Codes.rows[1] = {"2001", "06", "", "", "中山", "", "", ""};
    s.Codes.rows[2] = {"2001", "07", "", "", "中京", "", "", ""};
    const auto horses = static_cast<std::size_t>(kTousu) + 1;
    for (auto* v : {&s.Wakuban, &s.SexName, &s.Barei, &s.Bamei, &s.KishuName, &s.ChokyoName}) v->assign(horses, "");
    s.SuiteiJisoku.assign(horses, 0.0f);
    for (std::size_t j = 1; j < horses; ++j) {
      s.Wakuban[j] = std::to_string((j + 1) / 2);
      s.Barei[j] = "04";
      s.Bamei[j] = std::string(36, ' ');
      s.KishuName[j] = std::string(8, ' ');
      s.ChokyoName[j] = std::string(8, ' ');
      s.TanshoNinki[j] = (j < 10 ? " " : "") + std::to_string(j);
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
    std::printf("%s: %d races of 16 runners (results mode): %.3f s (%.3f ms per race)\n", writers[i].first, races,
                seconds[i], seconds[i] * 1000 / races);
  std::filesystem::remove_all(folder);
  return 0;
}
