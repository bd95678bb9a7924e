#pragma once
// A demo week made ready for the extended build, as the operator gets it:
// kovalta-demo writes the week and the model package, the package is
// unpacked, ① fetches the races through the replay service and ② runs the
// structure pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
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

// As WriteDemoWeek, then ① and ②. Fails the test (fatally) when a step fails.
inline void PrepareDemoWeek(const TempAppFolder& folder, const std::string& phase, const std::string& scale = "test") {
  ASSERT_NO_FATAL_FAILURE(WriteDemoWeek(folder, phase, scale));
  ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  RecordingStatusBoard board;
  ASSERT_TRUE(FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {}).Complete());
  StructurePassReport report = RunStructurePass(board, {});
  ASSERT_TRUE(report.Completed()) << report.WindowText();
}

}  // namespace kov::testing
