// Time of the short-text writer over a full results week in a temporary
// folder: 108 races (9 course-days of 12 races) of 16 runners with all their
// pairs and trios listed, each race settled by its own payout record, so every
// race walks its 120 pairs and 560 trios against the payouts and writes its
// runner, hit and payout lines.
//
//   bench_twi_file [WEEKS]   the week written WEEKS times over (default 20)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "outputs/twi_writer.h"

namespace {

constexpr int kTousu = 16;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Race r (0..107) of the week: day r / 36, course (r / 12) % 3, race r % 12 + 1.
std::string RaceId(int r) {
  const int day = r / 36, course = (r / 12) % 3;
  return "202611" + Two(7 + day) + Two(5 + course) + "04" + Two(day + 1) + Two(r % 12 + 1);
}

void SetRace(kov::PredictionState& s, int r) {
  s.RaceIndex = r + 1;
  s.UmagotoRec.Set(kov::runner::RaceId16, 0, RaceId(r));
  s.UmagotoRec.Set(kov::runner::TrackCD, 0, r % 4 == 0 ? "53" : "10");
  auto& row = s.RaceSyosai[static_cast<std::size_t>(r + 1)];
  for (std::size_t c = 0; c < row.size(); ++c) row[c] = "c" + std::to_string(c);
  s.Tousu = kTousu;
  for (int k = 1; k <= kTousu; ++k)
    s.YosoJuni[static_cast<std::size_t>((5 * k + r) % kTousu + 1)] = (k < 10 ? " " : "") + std::to_string(k);
  // Pairs and trios in generation order, rotated by the race so hits move.
  s.UmarenPoints.assign(1, "");
  s.SanpukuPoints.assign(1, "");
  for (int a = 1; a <= kTousu; ++a)
    for (int b = a + 1; b <= kTousu; ++b) {
      s.UmarenPoints.push_back(Two(a) + Two(b));
      for (int c = b + 1; c <= kTousu; ++c) s.SanpukuPoints.push_back(Two(a) + Two(b) + Two(c));
    }
  std::rotate(s.UmarenPoints.begin() + 1, s.UmarenPoints.begin() + 1 + r % 30, s.UmarenPoints.end());
  std::rotate(s.SanpukuPoints.begin() + 1, s.SanpukuPoints.begin() + 1 + r % 40, s.SanpukuPoints.end());
  s.UmatanPoints = s.UmarenPoints;
  s.SantanPoints = s.SanpukuPoints;
  s.UmarenPointCount = static_cast<int>(s.UmarenPoints.size()) - 1;
  s.SanpukuPointCount = static_cast<int>(s.SanpukuPoints.size()) - 1;

  kov::HrFields hr;
  hr.RecordSpec = "HR";
  hr.DataKubun = "2";
  const std::string id = RaceId(r);
  hr.RaceId16.Year = id.substr(0, 4);
  hr.RaceId16.MonthDay = id.substr(4, 4);
  hr.RaceId16.JyoCD = id.substr(8, 2);
  hr.RaceId16.Kaiji = id.substr(10, 2);
  hr.RaceId16.Nichiji = id.substr(12, 2);
  hr.RaceId16.RaceNum = id.substr(14, 2);
  auto fill = [](auto& entries, const std::string& kumi, std::size_t ninki) {
    for (auto& e : entries) e = {kumi, "000001230", std::string(ninki, '0')};
  };
  fill(hr.PayTansyo, "01", 2);
  fill(hr.PayFukusyo, "02", 2);
  fill(hr.PayWakuren, "12", 2);
  fill(hr.PayUmaren, "0102", 3);
  fill(hr.PayWide, "0103", 3);
  fill(hr.PayUmatan, "0201", 3);
  fill(hr.PaySanrenpuku, "010203", 3);
  fill(hr.PaySanrentan, "020103", 4);
  s.HrRec = kov::PackHrRecord(hr);
}

}  // namespace

int main(int argc, char** argv) {
  const int weeks = argc > 1 ? std::max(1, std::min(1000, std::atoi(argv[1]))) : 20;
  char pattern[] = "/tmp/bench_twi_file_XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return 1;
  const std::filesystem::path folder(dir);
  std::filesystem::create_directories(folder / "TEKICHU");
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();

  double seconds = 0;
  for (int w = 0; w < weeks; ++w) {
    kov::PredictionState s;  // a fresh window: every day file is started anew
    s.ResultsConfirmed = 1;
    s.RaceCount = 108;
    s.RaceSyosai.resize(109);
    const auto horses = static_cast<std::size_t>(kTousu) + 1;
    for (auto* v : {&s.Wakuban, &s.SexName, &s.Barei, &s.Bamei, &s.Futan, &s.KishuName, &s.ChokyoName,
                    &s.SuiteiTime, &s.JitsuTime, &s.SuiteiAgari, &s.JitsuAgari})
      v->assign(horses, "");
    for (std::size_t j = 1; j < horses; ++j) {
      s.Wakuban[j] = std::to_string((j + 1) / 2);
      s.Barei[j] = "04";
      s.Bamei[j] = std::string(36, ' ');
      s.Futan[j] = "56.0";
      s.KishuName[j] = std::string(8, ' ');
      s.ChokyoName[j] = std::string(8, ' ');
      s.SuiteiTime[j] = "1.34.50";
      s.JitsuTime[j] = "1.34.5 ";
      s.SuiteiAgari[j] = "34.20";
      s.JitsuAgari[j] = "34.5 ";
      s.NyusenJuni[j] = s.TanshoNinki[j] = (j < 10 ? " " : "") + std::to_string(j);
    }
    for (int r = 0; r < 108; ++r) {
      SetRace(s, r);
      const auto start = std::chrono::steady_clock::now();
      kov::WriteTwiFile(s);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  const int races = weeks * 108;
  std::printf("short-text writer: %d races of 16 runners (results mode): %.3f s (%.3f ms per race)\n", races,
              seconds, seconds * 1000 / races);
  std::filesystem::remove_all(folder);
  return 0;
}
