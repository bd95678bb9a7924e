#pragma once
// What the benchmarks over a demo week share: the folder made the program's
// folder, messages printed instead of shown, and the demo week brought to the
// state a step expects (the package unpacked, ① and ② run; ⑤ too, for the
// steps that follow it). Steps already done are not done again; a step that
// fails leaves the week unprepared, with its failures printed.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "app/startup.h"
#include "common/files/app_folder.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"

namespace kov::bench {

using Clock = std::chrono::steady_clock;

// Wall time since `since`, seconds.
inline double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Processor time of this process so far (user and system), seconds: work apart from waiting on the disk.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

// The process's peak resident memory so far, in megabytes.
inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Messages a run showed: a step tells its failures in one.
inline std::size_t& MessagesShown() {
  static std::size_t count = 0;
  return count;
}

class PrintedBoxes : public MessageBoxes {
 protected:
  void ShowBox(const std::string& text, const std::string&, MessageKind) override {
    ++MessagesShown();
    std::fprintf(stderr, "message: %s\n", text.c_str());
  }
};

// Makes `folder` the program's folder and prints messages from then on.
inline void UseDemoFolder(const std::filesystem::path& folder) {
  static PrintedBoxes boxes;
  OverrideAppPath(std::filesystem::absolute(folder).string());
  AppFolder = AppPath();
  InstallMessageBoxes(&boxes);
}

enum class DemoStage { kStructured, kExtended };

// Writes a demo week (`kovalta-demo --scale SCALE --phase PHASE FOLDER`) into
// `folder`; false when that failed.
inline bool WriteDemoWeek(const std::filesystem::path& folder, const std::string& scale, const std::string& phase) {
  const std::string demo = "'" KOVALTA_DEMO_BIN "' --scale " + scale + " --phase " + phase + " '" + folder.string() +
                           "' >/dev/null";
  return std::system(demo.c_str()) == 0;
}

// Unpacks the demo's model package into OPTION1N unless it is there; false when that failed.
inline bool UnpackDemoPackage(const std::filesystem::path& folder) {
  if (std::filesystem::exists(folder / "OPTION1N")) return true;
  const std::string unpack = "'" + (folder / "ZURAVO.EXE").string() + "' >/dev/null";
  return std::system(unpack.c_str()) == 0;
}

// False when a step failed.
inline bool PrepareDemoWeek(const std::filesystem::path& folder, DemoStage stage) {
  namespace fs = std::filesystem;
  if (!UnpackDemoPackage(folder)) return false;
  CreateStartupFolders();
  if (!fs::exists(folder / "RATHISWEEKNNEW.dat")) {
    ReplayDataService service;
    int32_t download_count = 0;
    bool dialog_result = false;
    RecordingStatusBoard board;
    if (!FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {}).Complete()) return false;
    if (!RunStructurePass(board, {}).Completed()) return false;
  }
  if (stage == DemoStage::kExtended && fs::is_empty(folder / "UMAGOTOEXTHISWEEKN")) {
    WindowModelSets sets;
    LoadWindowModelSets(sets);
    const StepFiveReport five = RunStepFive(sets, {});
    for (const std::string& failure : five.notes.Failures()) std::fprintf(stderr, "⑤: %s\n", failure.c_str());
    if (five.stopped || !five.notes.Failures().empty()) return false;
  }
  return true;
}

}  // namespace kov::bench
