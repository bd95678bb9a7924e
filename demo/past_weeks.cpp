#include "past_weeks.h"

#include <cstdlib>
#include <stdexcept>

#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "app/startup.h"
#include "common/files/app_folder.h"
#include "extended/day_before_fix.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "package/demo_package.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "week/demo_calendar.h"
#include "week/demo_replay.h"

namespace kov::demo {
namespace {

namespace fs = std::filesystem;

// ① ② ④ ⑤ ⑥ over the replay files of one phase in the program's folder.
void RunRoad(const std::string& week_name, const char* phase) {
  auto fail = [&](const std::string& step) {
    throw std::runtime_error(week_name + " (" + phase + "): " + step + " failed");
  };
  RecordingStatusBoard board;
  ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  if (!FetchThisWeekRaces(FetchOpener{service, download_count, dialog_result}, board, {}).Complete()) fail("①");
  if (!RunStructurePass(board, {}).Completed()) fail("②");
  FixZenjitsuUmagoto();
  FixZenjitsuRace([](int) {});
  auto sets = std::make_unique<WindowModelSets>();
  LoadWindowModelSets(*sets);
  if (RunStepFive(*sets, {}).stopped) fail("⑤");
  PredictionState state;
  PredictionRun run(state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
}

}  // namespace

void WritePastWeeks(const DemoOptions& options, int weeks, const fs::path& app_folder,
                    const std::function<void(const std::string&)>& progress) {
  const fs::path app = fs::absolute(app_folder);
  const fs::path scratch = app / ".demo-past-week";
  fs::create_directories(app / "TEKICHU");
  for (int k = weeks; k >= 1; --k) {
    DemoOptions past = options;
    past.weeks_before = k;
    const DemoWeek week = BuildDemoWeek(past);
    const std::string name = "the week of " + DateText(week.race_days.front());
    progress("Running " + name + " through ① ② ④ ⑤ ⑥ (entries, then results)");
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    WriteDemoPackage(week, scratch);
    const std::string unpack = "cd '" + scratch.string() + "' && ./ZURAVO.EXE >/dev/null";
    if (std::system(unpack.c_str()) != 0) throw std::runtime_error(name + ": the model package did not unpack");
    OverrideAppPath(scratch.string());
    AppFolder = AppPath();
    CreateStartupFolders();
    for (Phase phase : {Phase::kEntries, Phase::kResults}) {
      ComposeReplay(week, phase).WriteInto(scratch);
      fs::remove(scratch / "RATHISWEEKNNEW.dat");  // so that ① and ② run again
      RunRoad(name, phase == Phase::kEntries ? "entries" : "results");
    }
    for (const fs::directory_entry& file : fs::directory_iterator(scratch / "TEKICHU"))
      fs::copy_file(file.path(), app / "TEKICHU" / file.path().filename(), fs::copy_options::overwrite_existing);
  }
  fs::remove_all(scratch);
}

}  // namespace kov::demo
