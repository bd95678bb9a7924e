// Time of the speed pass of ⑤ next to its floor: reading every extended file
// of the week and writing it back once. Also prints how many model files were
// parsed for the run (each at most once is the aim).
//
//   bench_speed_figures DIR   DIR holds a week written by kovalta-demo (for
//                             instance `kovalta-demo --scale week DIR`): its
//                             package is unpacked, ① and ② run there, then the
//                             whole ⑤ is timed twice (assembly and speed pass)
//                             next to its floor: reading the files ⑤ reads and
//                             writing its extended files once. Then the speed
//                             pass alone, as below.
//   bench_speed_figures [N]   a synthetic week in a temporary folder: N horses
//                             (default 1500) of 10 past runs each, a model of
//                             300 categories per factor and surface.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_demo_week.h"
#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "extended/step_five.h"
#include "common/files/id_list_file.h"
#include "records/working_files.h"
#include "extended/factor_weight_files.h"
#include "extended/factor_items.h"
#include "extended/factor_weight_set.h"
#include "records/kakudai_kouzoutai.h"
#include "records/statistics_layouts.h"
#include "extended/speed_figures.h"
#include "extended/statistics_tables.h"
#include "extended/window_model_sets.h"

namespace {

namespace kk = kov::kakudai;

using kov::bench::CpuSeconds;
using kov::bench::Seconds;

// Each timed part starts with the earlier parts' writes on disk, so that it
// does not pay for their write-back.
void Settle() { ::sync(); }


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
                code.resize(kov::kakudai::kFactorCodeWidths[k - 1], ' ');
                return "\"" + code + "\"";
              }));
    WriteFile(folder / files.item_category_count,
              PerFactor(categories, [](int, int i) { return std::to_string(i % 50); }));
    auto weight = [](int k, int i) { return std::to_string(k == 1 ? 55.0 + i % 7 : (i % 11) * 0.125 - 0.5); };
    for (const std::string& name : {files.agari_weight, files.pace_weight, files.soha_weight})
      WriteFile(folder / name, PerFactor(categories, weight));
  }
  // The statistics tables are there and sound, one blank record each: the
  // pass finds nobody in them, as for horses new to the tables.
  const std::pair<const char*, const kov::RecordLayout*> tables[] = {
      {kov::kKishuSeiseiFile, &kov::SeisekiLayout()},
      {kov::kChokyoSeiseiFile, &kov::SeisekiLayout()},
      {kov::kKyosobaThisWeekFile, &kov::KyosobaLayout()},
      {kov::kStallionFile, &kov::BloodStatLayout()}};
  for (const auto& [table, layout] : tables) WriteFile(folder / table, std::string(layout->length - 2, ' ') + "\r\n");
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

std::size_t ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.size();
}


// The whole ⑤ (model load as the window does it, then the step) next to the
// floor: every input file of the step read once, every extended file written
// once. False when a press of ⑤ had failures.
bool MeasureStepFive(const std::vector<std::string>& ids) {
  bool clean = true;
  for (int press = 1; press <= 2; ++press) {
    Settle();
    const std::size_t parses_before = kov::ModelFileParseCount();
    const double cpu = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    kov::WindowModelSets sets;
    kov::LoadWindowModelSets(sets);
    const kov::StepFiveReport report = kov::RunStepFive(sets, {});
    const double seconds = Seconds(start);
    std::printf("whole step 5, press %d: %.3f s (processor %.3f s), %zu extended files, %zu records, model files "
                "parsed: %zu%s\n",
                press, seconds, CpuSeconds() - cpu, report.extended_files, report.extended_records, kov::ModelFileParseCount() - parses_before,
                report.notes.Failures().empty() ? "" : "  [WITH FAILURES]");
    for (const std::string& failure : report.notes.Failures()) std::printf("failure: %s\n", failure.c_str());
    clean = clean && report.notes.Failures().empty() && !report.stopped;
  }
  Settle();
  const double cpu = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  std::size_t bytes = 0;
  for (const char* sub : {"UMAGOTOTHISWEEKN", "OPTION1N"})
    for (const auto& e : std::filesystem::directory_iterator(kov::AppFile(sub)))
      if (e.is_regular_file()) bytes += ReadWhole(e.path());
  for (const auto& e : std::filesystem::directory_iterator(kov::AppFolder))
    if (e.is_regular_file() && e.path().extension() == ".dat") bytes += ReadWhole(e.path());
  for (const std::string& id : ids) {
    const auto path = kov::KakudaiKouzoutaiFilePath(id);
    std::vector<kov::KakudaiKouzoutai> r = kov::ReadKakudaiKouzoutaiFile(path);
    kov::WriteKakudaiKouzoutaiFile(path, r);
  }
  std::printf("floor of step 5 (read %.1f MB of inputs, write the extended files once): %.3f s (processor %.3f s)\n",
              static_cast<double>(bytes) / 1e6, Seconds(start), CpuSeconds() - cpu);
  return clean;
}

int Measure(const std::vector<std::string>& ids) {
  std::size_t records = 0;
  Settle();
  double cpu = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  for (const std::string& id : ids) {
    const auto path = kov::KakudaiKouzoutaiFilePath(id);
    std::vector<kov::KakudaiKouzoutai> r = kov::ReadKakudaiKouzoutaiFile(path);
    records += r.size();
    if (!r.empty()) kov::WriteKakudaiKouzoutaiFile(path, r);
  }
  const double floor = Seconds(start), floor_cpu = CpuSeconds() - cpu;

  const std::size_t parses_before = kov::ModelFileParseCount();
  start = std::chrono::steady_clock::now();
  kov::WindowModelSets sets;
  const kov::LoadStatus load = kov::LoadWindowModelSets(sets);
  const double load_seconds = Seconds(start);
  Settle();
  cpu = CpuSeconds();
  start = std::chrono::steady_clock::now();
  const kov::SpeedFiguresReport report = kov::BuildSpeedFigures(ids, sets, {});
  const double pass = Seconds(start), pass_cpu = CpuSeconds() - cpu;
  const std::size_t parses = kov::ModelFileParseCount() - parses_before;

  std::printf("%zu horses, %zu extended records\n", ids.size(), records);
  std::printf("floor (read and write every file once): %.3f s (processor %.3f s)\n", floor, floor_cpu);
  std::printf("model load: %.3f s%s\n", load_seconds, load.complete() ? "" : "  [MODEL INCOMPLETE]");
  std::printf("speed pass: %.3f s = %.2f x floor (%.3f ms per horse; processor %.3f s)\n", pass,
              floor > 0 ? pass / floor : 0.0, ids.empty() ? 0.0 : pass * 1000 / static_cast<double>(ids.size()),
              pass_cpu);
  std::printf("model files parsed for the press: %zu (16 files: 6 per flat surface, 4 for hurdles)\n", parses);
  std::printf("speed pass with model load: %.3f s = %.2f x floor\n", pass + load_seconds,
              floor > 0 ? (pass + load_seconds) / floor : 0.0);
  if (report.pace_without_time > 0) std::printf("runs without a pace time: %zu\n", report.pace_without_time);
  for (const std::string& p : report.notes.Failures()) std::printf("problem: %s\n", p.c_str());
  for (const std::string& p : load.problems) std::printf("model problem: %s\n", p.c_str());
  // A pass that left out horses or tables did less than a pass does: its time is no figure.
  if (report.notes.HasFailures() || !load.complete() || (report.horses == 0 && !ids.empty())) {
    std::printf("NOT A CLEAN RUN: %zu failures of the speed pass, %zu problems of the model load\n",
                report.notes.Failures().size(), load.problems.size());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::filesystem::is_directory(argv[1])) {
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    kov::bench::UseDemoFolder(folder);
    if (!kov::bench::PrepareDemoWeek(folder, kov::bench::DemoStage::kStructured)) {
      std::printf("the demo week in %s could not be prepared\n", folder.string().c_str());
      return 1;
    }
    const std::vector<std::string> ids = kov::IdListFile::Read(kov::AppFile(kov::wf::kHorseIds));
    const bool step_five_clean = MeasureStepFive(ids);
    if (!step_five_clean) std::printf("NOT A CLEAN RUN: step 5 had failures\n");
    const int result = step_five_clean ? Measure(ids) : 1;
    kov::InstallMessageBoxes(nullptr);
    return result;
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
