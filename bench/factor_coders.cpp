// Time of the 30 factor coders over the newest four runs of many horses, with
// the statistics tables and window models of a real package.
//
//   bench_factor_coders DIR [HORSES]   DIR holds a model package in DIR/OPTION1N,
//                                      or one to unpack (for instance after
//                                      `kovalta-demo --scale week DIR`, whose
//                                      DIR/ZURAVO.EXE is run when OPTION1N is
//                                      missing); HORSES (default 2000)
//                                      made-up horses of 8 runs each, keyed to
//                                      the package's jockeys, trainers, horses
//                                      and sires in turn.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_demo_week.h"
#include "common/files/app_folder.h"
#include "extended/factor_coding.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/statistics_tables.h"
#include "extended/window_model_sets.h"

namespace {

namespace f = kov::kakudai;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The key of record (i mod count) + 1 of a table, or `fallback` when it is empty.
std::string KeyOf(const kov::StatisticsTable& table, std::size_t i, const std::string& fallback) {
  if (table.RecordCount() == 0) return fallback;
  return std::string(table.Record(i % table.RecordCount() + 1).Key());
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<kov::KakudaiKouzoutai> Horse(std::size_t h, const kov::CoderStatistics& s) {
  static const char* kTracks[] = {"11", "17", "23", "24", "26", "52", "12", "21"};
  std::vector<kov::KakudaiKouzoutai> runs;
  for (int n = 0; n < 8; ++n) {
    kov::KakudaiKouzoutai r;
    const int week = static_cast<int>(h % 5) + 3 * n;
    r.Set(f::RecordHead, "SE720200724");
    r.Set(f::Year, std::to_string(2019 + week / 48));
    r.Set(f::MonthDay, Two(week % 48 / 4 + 1) + Two(week % 4 * 7 + 1));
    r.Set(f::JyoCD, Two(static_cast<int>((h + n) % 10) + 1));
    r.Set(f::Kaiji, "02");
    r.Set(f::Nichiji, Two(n % 8 + 1));
    r.Set(f::RaceNum, Two(n % 12 + 1));
    r.Set(f::Wakuban, std::to_string(n % 8 + 1));
    r.Set(f::Umaban, Two(n % 16 + 1));
    r.Set(f::KettoNum, KeyOf(*s.kyosoba_thisweek, h, "2016100001"));
    r.Set(f::YobiCD, n % 2 ? "1" : "2");
    r.Set(f::BirthDate, "20160415");
    r.Set(f::Umakigo, "00");
    r.Set(f::SexCD, std::to_string(h % 3 + 1));
    r.Set(f::ChokyoCode, KeyOf(*s.chokyo_seiseki, h, "01001"));
    r.Set(f::Futanjuryou, "550");
    r.Set(f::KishuCode, KeyOf(*s.kishu_seiseki, h + n, "05001"));
    r.Set(f::KishuBirthDate, "19900101");
    r.Set(f::MinaraiCD, "0");
    r.Set(f::Bataijuu, std::to_string(440 + n * 4));
    r.Set(f::IjoKubun, n == 5 ? "1" : "0");
    r.Set(f::NyusenJuni, Two(n % 12 + 1));
    r.Set(f::SohaTime, "1345");
    r.Set(f::ChakusaCD, "H  1  0  ");
    r.Set(f::TanshoOdds, std::to_string(1000 + n * 37).substr(0, 4));
    r.Set(f::RunnerHonshokin, "00150000");
    r.Set(f::Kohan3F, "345");
    r.Set(f::TimeDiff, "+00" + std::to_string(n));
    r.Set(f::GradeCD, "C");
    r.Set(f::KigoCD, "A00");
    r.Set(f::JokenCD, "000000000000701");
    r.Set(f::Kyori, std::to_string(1200 + 200 * (n % 6)));
    r.Set(f::TrackCD, kTracks[n]);
    r.Set(f::TorokuTosu, "16");
    r.Set(f::ShibaBabaCD, "1");
    r.Set(f::DirtBabaCD, "2");
    r.Set(f::kPedigreeGroups[0].HanshokuNum(), KeyOf(*s.stallion, h, "1110001234"));
    runs.push_back(std::move(r));
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_factor_coders DIR [HORSES]\n");
    return 2;
  }
  kov::OverrideAppPath(argv[1]);
  kov::AppFolder = kov::AppPath();
  if (!kov::bench::UnpackDemoPackage(kov::AppFolderRoot())) {
    std::fprintf(stderr, "no model package in %s/OPTION1N, and none could be unpacked\n", argv[1]);
    return 1;
  }
  const std::size_t horses = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 2000;

  auto start = Clock::now();
  kov::WindowModelSets sets;
  kov::LoadStatus load = kov::LoadWindowModelSets(sets);
  const double models_ms = MsSince(start);
  start = Clock::now();
  kov::StatisticsTable kishu(kov::kKishuSeiseiFile, kov::SeisekiLayout());
  kov::StatisticsTable chokyo(kov::kChokyoSeiseiFile, kov::SeisekiLayout());
  kov::StatisticsTable kyosoba(kov::kKyosobaFile, kov::KyosobaLayout());  // the full table: a harder lookup
  kov::StatisticsTable stallion(kov::kStallionFile, kov::BloodStatLayout());
  for (kov::StatisticsTable* t : {&kishu, &chokyo, &kyosoba, &stallion}) load.Append(t->Load());
  const double tables_ms = MsSince(start);
  const kov::CoderStatistics statistics{&kishu, &chokyo, &kyosoba, &stallion};

  std::vector<std::vector<kov::KakudaiKouzoutai>> files;
  for (std::size_t h = 0; h < horses; ++h) files.push_back(Horse(h, statistics));

  kov::PrevRunLookups prev_run;
  std::size_t records = 0, code_bytes = 0;
  start = Clock::now();
  for (auto& runs : files) {
    for (std::size_t j = runs.size() - 3; j <= runs.size(); ++j, ++records) {
      for (std::size_t k = 1; k <= 30; ++k) {
        kov::FactorCoderContext ctx{runs, j, statistics, sets, prev_run};
        const std::string code = kov::FactorCode(k, ctx);
        code_bytes += code.size();
        runs[j - 1].SetFactorCode(k, code);
      }
    }
  }
  const double coding_ms = MsSince(start);
  std::printf("model sets loaded in %.1f ms, statistics tables (%zu jockeys, %zu trainers, %zu horses, %zu sires) in %.1f ms\n",
              models_ms, kishu.RecordCount(), chokyo.RecordCount(), kyosoba.RecordCount(), stallion.RecordCount(),
              tables_ms);
  std::printf("coded %zu records x 30 factors of %zu horses in %.1f ms: %.2f us per record (%zu code bytes)\n", records,
              horses, coding_ms, records ? coding_ms * 1000.0 / static_cast<double>(records) : 0.0, code_bytes);
  // Coders over missing or damaged tables take other paths: no figure of the package's.
  for (const std::string& problem : load.problems) std::printf("problem: %s\n", problem.c_str());
  if (!load.complete()) {
    std::printf("NOT A CLEAN RUN: %zu problems loading the package\n", load.problems.size());
    return 1;
  }
  return 0;
}
