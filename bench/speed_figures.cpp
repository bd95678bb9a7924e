// Time of the speed pass of ⑤ next to its floor: reading every extended file
// of the week and writing it back once. Also prints how many model files were
// parsed for the run (each at most once is the aim).
//
//   bench_speed_figures DIR   DIR is an application folder whose extended files
//                             have been assembled (after ⑤'s assembly, or a
//                             previous press): the horses of KETTONUMTHISWEEKN.dat
//                             are computed there, in place, with DIR's model.
//   bench_speed_figures [N]   a synthetic week in a temporary folder: N horses
//                             (default 1500) of 10 past runs each, a model of
//                             300 categories per factor and surface.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/app_folder.h"
#include "common/id_list_file.h"
#include "common/working_files.h"
#include "extended/factor_weight_files.h"
#include "extended/factor_items.h"
#include "extended/factor_weight_set.h"
#include "extended/kakudai_kouzoutai.h"
#include "extended/speed_figures.h"
#include "extended/statistics_tables.h"
#include "extended/window_model_sets.h"

namespace {

namespace kk = kov::kakudai;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// One line per factor, `categories` values each.
template <class Value>
std::string PerFactor(int categories, Value value) {
  std::string text;
  for (int k = 1; k <= kov::kFactorCount; ++k) {
    for (int i = 1; i <= categories; ++i) text += (i > 1 ? "," : "") + value(k, i);
    text += "\r\n";
  }
  return text;
}

void WriteSyntheticModel(const std::filesystem::path& folder, int categories) {
  for (kov::TrackSurface surface : kov::kTrackSurfaces) {
    const kov::FactorWeightFiles files = kov::FactorWeightFilesOf(surface);
    std::string totals;
    for (int k = 1; k <= kov::kFactorCount; ++k) totals += std::to_string(categories) + "\r\n";
    WriteFile(folder / files.total_data, totals);
    WriteFile(folder / files.item_category, PerFactor(categories, [](int k, int i) {
                std::string code = std::to_string(i);
                code.resize(static_cast<std::size_t>(kov::kFactorCodeWidths[k]), ' ');
                return "\"" + code + "\"";
              }));
    WriteFile(folder / files.item_category_count,
              PerFactor(categories, [](int, int i) { return std::to_string(i % 50); }));
    auto weight = [](int k, int i) { return std::to_string(k == 1 ? 55.0 + i % 7 : (i % 11) * 0.125 - 0.5); };
    for (const std::string& name : {files.agari_weight, files.pace_weight, files.soha_weight})
      WriteFile(folder / name, PerFactor(categories, weight));
  }
  for (const char* table : {kov::kKishuSeiseiFile, kov::kChokyoSeiseiFile, kov::kKyosobaThisWeekFile, kov::kStallionFile})
    WriteFile(folder / table, "");
}

kov::KakudaiKouzoutai SyntheticRun(int horse, int run) {
  kov::KakudaiKouzoutai r;
  const char* tracks[] = {"11", "17", "24", "23", "52"};
  r.Set(kk::RaceId16, "20" + Two(14 + run) + "0" + std::to_string(1 + run % 9) + Two(1 + horse % 28) +
                          Two(1 + run % 10) + "0102" + Two(1 + horse % 12));
  r.Set(kk::KettoNum, std::to_string(2018000000 + horse));
  r.Set(kk::TrackCD, tracks[(horse + run) % 5]);
  r.Set(kk::Kyori, std::to_string(1200 + 200 * ((horse + run) % 8)));
  r.Set(kk::SohaTime, "1" + std::to_string(100 + (horse * 7 + run) % 400));
  r.Set(kk::Kohan3F, std::to_string(330 + (horse + run * 3) % 60));
  r.Set(kk::Umaban, Two(1 + horse % 16));
  r.Set(kk::CrLf, "\r\n");
  return r;
}

std::vector<std::string> WriteSyntheticHorses(int horses, int runs) {
  std::vector<std::string> ids;
  for (int h = 0; h < horses; ++h) {
    ids.push_back(std::to_string(2018000000 + h));
    std::vector<kov::KakudaiKouzoutai> records;
    for (int j = 0; j < runs; ++j) records.push_back(SyntheticRun(h, j));
    kov::WriteKakudaiKouzoutaiFile(kov::KakudaiKouzoutaiFilePath(ids.back()), records);
  }
  return ids;
}

int Measure(const std::vector<std::string>& ids) {
  std::size_t records = 0;
  auto start = std::chrono::steady_clock::now();
  for (const std::string& id : ids) {
    const auto path = kov::KakudaiKouzoutaiFilePath(id);
    std::vector<kov::KakudaiKouzoutai> r = kov::ReadKakudaiKouzoutaiFile(path);
    records += r.size();
    if (!r.empty()) kov::WriteKakudaiKouzoutaiFile(path, r);
  }
  const double floor = Seconds(start);

  const std::size_t parses_before = kov::ModelFileParseCount();
  start = std::chrono::steady_clock::now();
  kov::WindowModelSets sets;
  const kov::LoadStatus load = kov::LoadWindowModelSets(sets);
  const double load_seconds = Seconds(start);
  start = std::chrono::steady_clock::now();
  const kov::SpeedFiguresReport report = kov::BuildSpeedFigures(ids, sets, {});
  const double pass = Seconds(start);
  const std::size_t parses = kov::ModelFileParseCount() - parses_before;

  std::printf("%zu horses, %zu extended records\n", ids.size(), records);
  std::printf("floor (read and write every file once): %.3f s\n", floor);
  std::printf("model load: %.3f s%s\n", load_seconds, load.complete() ? "" : "  [MODEL INCOMPLETE]");
  std::printf("speed pass: %.3f s = %.2f x floor (%.3f ms per horse)\n", pass, floor > 0 ? pass / floor : 0.0,
              ids.empty() ? 0.0 : pass * 1000 / static_cast<double>(ids.size()));
  std::printf("model files parsed for the press: %zu (16 files: 6 per flat surface, 4 for hurdles)\n", parses);
  std::printf("speed pass with model load: %.3f s = %.2f x floor\n", pass + load_seconds,
              floor > 0 ? (pass + load_seconds) / floor : 0.0);
  if (report.pace_without_time > 0) std::printf("runs without a pace time: %zu\n", report.pace_without_time);
  for (const std::string& p : report.problems) std::printf("problem: %s\n", p.c_str());
  return report.horses > 0 || ids.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::filesystem::is_directory(argv[1])) {
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    kov::OverrideAppPath(folder.string());
    kov::AppFolder = kov::AppPath();
    return Measure(kov::IdListFile::Read(kov::AppFile(kov::wf::kHorseIds)));
  }

  int horses = argc > 1 ? std::atoi(argv[1]) : 1500;
  if (horses <= 0) horses = 1500;
  std::string pattern = (std::filesystem::temp_directory_path() / "kovalta-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();
  WriteSyntheticModel(folder, 300);
  std::filesystem::create_directories(folder / "UMAGOTOEXTHISWEEKN");
  const std::vector<std::string> ids = WriteSyntheticHorses(horses, 10);
  std::printf("synthetic week in %s\n", folder.string().c_str());
  const int result = Measure(ids);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}
