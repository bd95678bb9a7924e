// Time of the race-day steps: real-time odds (Ⅱ), results with the runner-file
// patch (Ⅲ) and the scratch pass.
//
//   bench_realtime_updates DIR   DIR holds a week written by kovalta-demo (for
//                                instance `kovalta-demo --scale week DIR`). The
//                                model package is unpacked when it is not, the
//                                races are fetched and the structure pass run in
//                                DIR, one runner file per race is written as the
//                                prediction would leave it, then the steps run
//                                through the replay service.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "bench_demo_week.h"
#include "acquisition/jv_parse.h"
#include "acquisition/race_fetch.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/runner_file_patch.h"
#include "acquisition/scratch_pass.h"
#include "acquisition/structure_pass.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "presentation/main_status_board.h"
#include "common/text/numbers.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"
#include "records/race_horse_record.h"

namespace {

// Wall time of `step`, seconds; its processor time (user and system) in `cpu`.
double Seconds(const std::function<void()>& step, double* cpu = nullptr) {
  const double cpu_before = kov::bench::CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  step();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (cpu) *cpu = kov::bench::CpuSeconds() - cpu_before;
  return wall;
}

// One runner file per race of this week's entries, one record per horse number.
std::size_t WriteRunnerFiles() {
  std::map<std::string, long long> horses;
  kov::JvRecordFile runners(kov::AppFile(kov::wf::kSeSorted), kov::kSeRecordLength, kov::JvRecordFile::Access::kReadOnly);
  for (std::size_t k = 1; k <= runners.Count(); ++k) {
    kov::SeFields se;
    kov::ParseSE(runners.Read(k), se);
    if (se.DataKubun != "2") continue;
    long long& top = horses[kov::RaceKey(se.RaceId16)];
    top = std::max(top, static_cast<long long>(kov::Val(se.Umaban)));
  }
  std::filesystem::create_directories(kov::AppFile("RACE"));
  const std::string record = kov::RaceHorseRecord().Image();
  for (const auto& [key, top] : horses) {
    std::ofstream out(kov::RaceHorseFilePath(key), std::ios::binary | std::ios::trunc);
    for (long long h = 0; h < top; ++h) out << record;
  }
  return horses.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR   (DIR: a week written by kovalta-demo)\n", argv[0]);
    return 2;
  }
  kov::OverrideAppPath(std::filesystem::absolute(argv[1]).string());
  kov::AppFolder = kov::AppPath();
  // The fetch asks for the model package when it is not unpacked yet.
  if (!kov::bench::UnpackDemoPackage(kov::AppFolderRoot())) {
    std::fprintf(stderr, "the model package in %s could not be unpacked\n", argv[1]);
    return 1;
  }
  kov::RecordingMessageBoxes boxes;
  kov::RecordingLauncher launcher;
  kov::InstallMessageBoxes(&boxes);
  kov::InstallLauncher(&launcher);
  kov::RecordingStatusBoard board;
  kov::ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  if (!kov::FetchThisWeekRaces(kov::FetchOpener{service, download_count, dialog_result}, board, {}).Complete() ||
      !kov::RunStructurePass(board, {}).Completed()) {
    std::fprintf(stderr, "the week could not be fetched and sorted in %s\n", argv[1]);
    return 1;
  }
  for (const char* file : {"RARIALTIME.dat", "SERIALTIME.dat", "HRRIALTIME.dat"})
    std::filesystem::remove(kov::AppFile(file));
  const std::size_t races = WriteRunnerFiles();

  kov::RealTimeFetchCounts odds, win, results;
  kov::RunnerPatchReport patch;
  kov::ScratchPassReport scratch;
  const double odds_s = Seconds([&] { odds = kov::FetchRealTimeOdds(service); });
  const double win_s = Seconds([&] { win = kov::FetchRealtimeWinOdds(service); });
  const double results_s = Seconds([&] { results = kov::FetchRealtimeResults(service); });
  const double patch_s = Seconds([&] { patch = kov::PatchRunnerFiles(); });
  double scratch_cpu = 0;
  const double scratch_s = Seconds([&] { scratch = kov::ChusiShori(service, {}); }, &scratch_cpu);

  std::printf("runner files: %zu\n", races);
  std::printf("real-time odds:      %8.3f s  (%zu sessions, %zu lines)\n", odds_s, odds.sessions, odds.records_kept);
  std::printf("real-time win odds:  %8.3f s  (%zu sessions, %zu lines)\n", win_s, win.sessions, win.records_kept);
  std::printf("real-time results:   %8.3f s  (%zu sessions, %zu records)\n", results_s, results.sessions,
              results.records_kept);
  std::printf("runner-file patch:   %8.3f s  (%zu runners in %zu files)\n", patch_s, patch.runners_patched,
              patch.files_patched);
  std::printf("scratch pass:        %8.3f s  (processor %.3f s; %zu races, %zu runners cancelled; %s)\n", scratch_s,
              scratch_cpu, scratch.races_cancelled, scratch.runners_cancelled,
              scratch.Completed() ? "completed" : "failed");
  kov::InstallMessageBoxes(nullptr);
  kov::InstallLauncher(nullptr);
  // The fetches tell a failure in a message; the scratch pass in its report.
  for (const std::string& text : boxes.shown) std::printf("message: %s\n", text.c_str());
  for (const std::string& text : scratch.notes.Failures()) std::printf("scratch pass: %s\n", text.c_str());
  const std::size_t scratch_failures = scratch.notes.Failures().size();
  if (scratch_failures > 0 || !boxes.shown.empty()) {
    std::printf("NOT A CLEAN RUN: %zu messages, %zu failures of the scratch pass\n", boxes.shown.size(),
                scratch_failures);
    return 1;
  }
  return 0;
}
