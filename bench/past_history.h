#pragma once
// Five seasons of past race days for the history viewers' benchmarks: a demo
// week is run through the road in its results phase, and its days' files in
// TEKICHU are copied under the keys of 1,440 race days (three courses on
// Saturday and Sunday of 48 weekends a year, 2021 to 2025), some 10,000 files
// in all.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_demo_week.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"

namespace kov::bench {

namespace past_history_detail {

inline std::string Two(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

// Race-day dates of a season: every Saturday and Sunday from the first Saturday of January.
inline std::vector<std::string> WeekendDates(int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<std::string> dates;
  // 1 January 2021 was a Friday; each year moves the weekday on by 365 or 366 days.
  int weekday = 5;  // 0 Sunday
  for (int y = 2021; y < year; ++y) weekday = (weekday + ((y % 4 == 0) ? 366 : 365)) % 7;
  for (int m = 1; m <= 12; ++m) {
    const int days = kDays[m - 1] + (m == 2 && year % 4 == 0 ? 1 : 0);
    for (int d = 1; d <= days; ++d, weekday = (weekday + 1) % 7)
      if (weekday == 0 || weekday == 6) dates.push_back(std::to_string(year) + Two(m) + Two(d));
  }
  return dates;
}

}  // namespace past_history_detail

// Writes the history into `folder` (made the program's folder before); false
// when the demo week could not be prepared or predicted without failures.
inline bool WritePastHistory(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  using past_history_detail::Two;
  using past_history_detail::WeekendDates;
  const std::string demo = "'" KOVALTA_DEMO_BIN "' --scale week --phase results '" + folder.string() + "' >/dev/null";
  if (std::system(demo.c_str()) != 0 || !PrepareDemoWeek(folder, DemoStage::kExtended)) {
    std::fprintf(stderr, "the demo week could not be prepared\n");
    return false;
  }
  {
    kov::RecordingStatusBoard board;
    kov::PredictionState state;
    kov::PredictionRun run(state, board);
    kov::InstallRaceStages(run, kov::StandardRaceWriters());
    run.Run();
    if (!run.Failures().empty()) {
      std::fprintf(stderr, "the demo week's prediction had failures: %s\n", run.FailureSummary().c_str());
      return false;
    }
  }

  // The demo's days, their files by suffix.
  const fs::path tekichu = folder / "TEKICHU";
  std::vector<std::string> demo_keys;
  for (const auto& entry : fs::directory_iterator(tekichu)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 14 + 11 && name.substr(14) == "tekichu.txt") demo_keys.push_back(name.substr(0, 14));
  }
  if (demo_keys.empty()) {
    std::fprintf(stderr, "the demo week left no hit table\n");
    return false;
  }
  // (file of a listed day, file of the demo day it is copied from); the entries-mode
  // result file lup.txt is left by the run before the results, here a copy.
  const std::vector<std::pair<std::string, std::string>> suffixes{
      {"tekichu.txt", "tekichu.txt"}, {"kaiteki.txt", "kaiteki.txt"}, {"lup.txt", "lupRCM.txt"}, {"lupRCM.txt", "lupRCM.txt"}};
  const std::string second_scheme = "\"2024年\",\"11月\",\"02日\",\"4回\",\"東京\",\"1日目\"\r\n";
  std::size_t days = 0, files = 0;
  static const char* const kCourses[] = {"05", "06", "08"};
  for (int year = 2021; year <= 2025; ++year) {
    const std::vector<std::string> dates = WeekendDates(year);
    for (std::size_t i = 0; i < dates.size() && i < 96; ++i) {  // 48 weekends
      for (int c = 0; c < 3; ++c) {
        const std::string key = dates[i] + kCourses[c] + Two(static_cast<int>(i / 16 % 7) + 1) +
                                Two(static_cast<int>(i % 16 / 2) + 1);
        const std::string& source = demo_keys[days % demo_keys.size()];
        for (const auto& [suffix, from] : suffixes) {
          fs::copy_file(tekichu / (source + from), tekichu / (key + suffix), fs::copy_options::overwrite_existing);
          ++files;
        }
        for (const char* suffix : {"tekichuPC.txt", "kaitekiPC.txt", "lupRCMPC.txt"}) {
          std::FILE* f = std::fopen((tekichu / (key + suffix)).c_str(), "wb");
          if (f) std::fwrite(second_scheme.data(), 1, second_scheme.size(), f), std::fclose(f);
          ++files;
        }
        ++days;
      }
    }
  }
  std::printf("history: %zu race days, %zu files in TEKICHU\n", days, files);

  return true;
}

}  // namespace kov::bench
