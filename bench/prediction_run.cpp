// Time of the prediction run (the prediction window's load step without the
// per-race writers) over a synthetic full week in a temporary folder: 108
// races (3 days x 3 courses x 12 races) of 16 runners, each runner with an
// extended file of N past runs and this week's entry.
//
//   bench_prediction_run [N]   N past runs per runner (default 12, at most 200)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "synthetic_week.h"
#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "records/kakudai_kouzoutai.h"
#include "prediction/prediction_run.h"

namespace {

using kov::bench::SyntheticHead;
using kov::bench::SyntheticRace;
using kov::bench::Two;

void WriteWeek(const std::filesystem::path& folder, int past_runs) {
  std::string ra_file, se_file;
  int horse = 0;
  std::filesystem::create_directories(folder / "UMAGOTOEXTHISWEEKN");
  for (int i = 0; i < 108; ++i) {
    auto ra = SyntheticHead<kov::RaFields>("RA");
    ra.RaceId16 = SyntheticRace(i);
    ra.TrackCD = "10";
    ra.Kyori = "1600";
    ra.TorokuTosu = "16";
    ra_file += kov::PackRaRecord(ra);
    for (int j = 1; j <= 16; ++j, ++horse) {
      auto se = SyntheticHead<kov::SeFields>("SE");
      se.RaceId16 = SyntheticRace(i);
      se.Umaban = Two(j);
      se.KettoNum = "2022" + std::to_string(100000 + horse);
      se_file += kov::PackSeRecord(se);
      std::vector<kov::KakudaiKouzoutai> runs(static_cast<std::size_t>(past_runs) + 1);
      for (std::size_t k = 0; k < runs.size(); ++k) {
        kov::KakudaiKouzoutai& ex = runs[k];
        ex.Set({11, 16}, k + 1 == runs.size() ? SyntheticRace(i).Text() : "2025010105010101");
        ex.Set(kov::kakudai::Umaban, Two(j));
        ex.Set(kov::kakudai::KettoNum, se.KettoNum);
        ex.Set(kov::kakudai::Kyori, "1600");
        ex.Set(kov::kakudai::TrackCD, "10");
        ex.Set(kov::kakudai::BirthDate, "20220401");
        ex.SetSpeedSingle(6, 55.0f + static_cast<float>((horse * 7 + static_cast<int>(k)) % 50) / 10.0f);
        ex.SetSpeedSingle(3, 58.0f);
      }
      kov::WriteKakudaiKouzoutaiFile(kov::KakudaiKouzoutaiFilePath(se.KettoNum), runs);
    }
  }
  std::ofstream(folder / "RATHISWEEKNNEW.dat", std::ios::binary) << ra_file;
  std::ofstream(folder / "SETHISWEEKNNEW.dat", std::ios::binary) << se_file;
}

}  // namespace

int main(int argc, char** argv) {
  const int past_runs = argc > 1 ? std::max(0, std::min(200, std::atoi(argv[1]))) : 12;
  char pattern[] = "/tmp/bench_prediction_XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return 1;
  const std::filesystem::path folder(dir);
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();
  WriteWeek(folder, past_runs);

  kov::RecordingStatusBoard board;
  kov::PredictionState state;
  kov::PredictionRun run(state, board);
  const auto start = std::chrono::steady_clock::now();
  run.Run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("prediction run: %d races, %d runners with %d past runs each: %.3f s (%.1f ms per race), %zu failures\n",
              state.RaceCount, state.RaceCount * 16, past_runs, seconds, seconds * 1000 / std::max(1, state.RaceCount),
              run.Failures().size());
  std::filesystem::remove_all(folder);
  return run.Failures().empty() ? 0 : 1;
}
