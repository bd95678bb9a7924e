#pragma once
// A demo week made ready for the extended build, as the operator gets it:
// kovalta-demo writes the week and the model package, the package is
// unpacked, ① fetches the races through the replay service and ② runs the
// structure pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "common/files/id_list_file.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"

namespace kov::testing {

// The demo week as the operator finds it before ①: the week's records in the
// replay folder and the model package unpacked. `phase` is "entries" or "results".
inline void WriteDemoWeek(const TempAppFolder& folder, const std::string& phase, const std::string& scale = "test") {
  const std::string demo = "'" + DemoProgram() + "' --scale " + scale + " --phase " + phase + " '" +
                           folder.path().string() + "' >/dev/null";
  ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
  const std::string unpack = "'" + (folder / "ZURAVO.EXE").string() + "' >/dev/null";
  ASSERT_EQ(std::system(unpack.c_str()), 0) << unpack;
}

// As WriteDemoWeek, then ① and ②. `before_fetch`, when given, runs after the
// week is written and the package unpacked, before ①: it may change what the
// service delivers or what the package holds. Fails the test (fatally) when a
// step fails.
inline void PrepareDemoWeek(const TempAppFolder& folder, const std::string& phase, const std::string& scale = "test",
                            const std::function<void()>& before_fetch = {}) {
  ASSERT_NO_FATAL_FAILURE(WriteDemoWeek(folder, phase, scale));
  if (before_fetch) before_fetch();
  ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  RecordingStatusBoard board;
  ASSERT_TRUE(FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {}).Complete());
  StructurePassReport report = RunStructurePass(board, {});
  ASSERT_TRUE(report.Completed()) << report.Message();
}

// After ②: this week's entry of the first horse with an earlier run is
// delivered a second time, the copy an older record of the same race, which
// its per-horse file holds last. Returns the horse's id.
inline std::string PlantStaleSecondDelivery(const TempAppFolder& folder) {
  constexpr std::size_t kSe = 555;
  for (const std::string& id : IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat")) {
    const std::string name = "UMAGOTOTHISWEEKN/" + id + ".dat";
    const std::string runs = folder.Read(name);
    if (runs.size() < 2 * kSe || runs.size() % kSe != 0) continue;
    std::string stale = runs.substr(runs.size() - kSe);
    stale.replace(3, 8, "20000101");  // creation date: long before any run
    folder.Write(name, runs + stale);
    return id;
  }
  ADD_FAILURE() << "no horse with an earlier run";
  return {};
}

}  // namespace kov::testing
