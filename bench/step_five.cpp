// Time of step ⑤ (subset tables, extended files, speed pass) on a demo week,
// beside its floor: reading the same input files and writing the same amount
// of output (as many files, as many bytes) once, with nothing computed. For
// comparison, the same work done in two steps: every extended file assembled
// and written, then read back, computed and written again by the speed pass.
//
//   bench_step_five DIR   DIR holds a week written by kovalta-demo (for
//                         instance `kovalta-demo --scale week DIR`). Its model
//                         package is unpacked when OPTION1N is missing; ① and ②
//                         run there first when the sorted files are missing.
//                         ⑤, the two steps and the floor then run three
//                         times each, in turn; the best times are printed.
//                         All three replace existing files, which on some
//                         file systems costs more than the writing itself.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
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
#include "common/files/id_list_file.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "extended/kakudai_assembly.h"
#include "extended/package_file.h"
#include "extended/speed_figures.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::Seconds;


std::size_t ReadAll(const fs::path& path) {
  std::string bytes;
  if (!fs::exists(path) || !kov::ReadWholeFile(path, bytes)) return 0;
  return bytes.size();
}

using Outputs = std::vector<std::pair<fs::path, std::string>>;

Outputs OutputsOf(const std::vector<std::string>& ids) {
  Outputs outputs;
  std::vector<fs::path> paths = {kov::AppFile("OPTION1N/HAHAUMATHISWEEK.dat"), kov::AppFile("OPTION1N/KYOSOBATHISWEEK.dat")};
  for (const std::string& id : ids) paths.push_back(kov::AppFile("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"));
  for (const fs::path& p : paths) {
    std::string bytes;
    kov::ReadWholeFile(p, bytes);
    outputs.emplace_back(p, std::move(bytes));
  }
  return outputs;
}

// The inputs of ⑤ read once and its outputs written once, as plain files.
double Floor(const std::vector<std::string>& ids, const Outputs& outputs, std::size_t& bytes_read,
             std::size_t& bytes_written) {
  const Clock::time_point start = Clock::now();
  bytes_read = 0;
  for (const char* name : {"HAHAHANNUMTHISWEEKN.dat", "KETTONUMTHISWEEKN.dat", "OPTION1N/HAHAUMA.dat",
                           "OPTION1N/KYOSOBA.dat", "UMTHISWEEKNNEW.dat", "OPTION1N/HNSKOPTION1N.dat",
                           "OPTION1N/HNOPTION1NNEW.dat", "KSTHISWEEKN.dat", "OPTION1N/KSOPTION1NNEW.dat",
                           "RATHISWEEKNNEW.dat"})
    bytes_read += ReadAll(kov::AppFile(name));
  for (const std::string& id : ids) bytes_read += ReadAll(kov::AppFile("UMAGOTOTHISWEEKN/" + id + ".dat"));

  // The outputs written over themselves, each once, with the bytes ⑤ left
  // (kept in memory beforehand), as a step that computes nothing would.
  bytes_written = 0;
  for (auto& [path, bytes] : outputs) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    bytes_written += bytes.size();
  }
  return Seconds(start);
}

// The same outputs as ⑤, each extended file written by the assembly and then
// again by the speed pass.
double TwoSteps(const kov::WindowModelSets& sets, const std::vector<std::string>& ids) {
  const Clock::time_point start = Clock::now();
  kov::HahaumaSubset(kov::IdListFile::Read(kov::AppFile("HAHAHANNUMTHISWEEKN.dat")));
  kov::KyosobaSubset(kov::IdListFile::Read(kov::AppFile("KETTONUMTHISWEEKN.dat")));
  const kov::KakudaiAssemblyReport assembly = kov::ExpandKakudaiKouzoutai(ids, {});
  kov::BuildSpeedFigures(assembly.written_ids, sets, {});
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !fs::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: bench_step_five DIR   (DIR written by kovalta-demo --scale week DIR)\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  kov::bench::UseDemoFolder(folder);
  if (!kov::bench::PrepareDemoWeek(folder, kov::bench::DemoStage::kStructured)) {
    std::fprintf(stderr, "the demo week could not be fetched and structured in %s\n", folder.c_str());
    return 1;
  }
  kov::WindowModelSets sets;
  kov::LoadWindowModelSets(sets);

  // Alternately, so that both see the same state of a shared machine.
  double best = 1e9, two_steps = 1e9, floor = 1e9;
  std::size_t read = 0, written = 0;
  kov::StepFiveReport report;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    report = kov::RunStepFive(sets, {});
    best = std::min(best, Seconds(start));
    if (report.stopped) {
      std::fprintf(stderr, "⑤ stopped: %s\n", report.Message().c_str());
      return 1;
    }
    two_steps = std::min(two_steps, TwoSteps(sets, report.week_ids));
    const Outputs outputs = OutputsOf(report.week_ids);
    floor = std::min(floor, Floor(report.week_ids, outputs, read, written));
  }

  std::printf("horses %zu, extended records %zu, subset records %zu + %zu\n", report.week_ids.size(),
              report.extended_records, report.dam_subset_records, report.horse_subset_records);
  std::printf("step 5           %8.3f s\n", best);
  std::printf("floor            %8.3f s  (read %.1f MB, write %.1f MB in %zu files)\n", floor, read / 1e6,
              written / 1e6, report.week_ids.size() + 2);
  std::printf("step 5 / floor   %8.2f\n", best / floor);
  std::printf("two steps        %8.3f s  (each extended file written twice)\n", two_steps);
  std::printf("two steps / floor %7.2f\n", two_steps / floor);
  return 0;
}
