// The weekly road through the real windows (Qt's offscreen platform) on a demo
// week, as the operator clicks it: ① Command2 and ② Command4 of the main
// window, ③ Command6 opens the extended-structure window, ④ its Command3 and
// ⑤ its Command1, ⑥ Command8 of the main window opens the prediction window.
// Each step's time is what the operator waits for: the click and the painting
// of what it left. Then ⑤ and ⑥ run again, each through its window and as its
// core alone, in turn, so that both see the same state of a shared machine:
// ⑤ over existing files and over new ones, ⑥ as a second run; and ⑥ once more
// each way with its reads counted against the size of its inputs.
//
//   bench_windows_road DIR [--scale test|week] [--phase entries|results|both] [--rounds N]
//
// DIR is written by kovalta-demo first (the results phase over the entries
// phase with --phase both, the default); N is the number of repeats (default 3).
// The folder is left as the operator would have it, like bench_demo_road's.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/replay_data_service.h"
#include "acquisition/ui/kouzoutai.h"
#include "app/ui/main_window.h"
#include "app/ui/window_parts.h"
#include "bench_demo_week.h"
#include "extended/step_five.h"
#include "extended/ui/kovaltaexpdthisweekn.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "read_watch.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::CpuSeconds;
using kov::bench::Seconds;

struct Timing {
  double wall = 0;
  double cpu = 0;
};

// Lets the windows take the events a step left (painting, deferred deletes).
void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

template <class Step>
Timing Timed(Step&& step) {
  const double cpu = CpuSeconds();
  const Clock::time_point start = Clock::now();
  step();
  Settle();
  return {Seconds(start), CpuSeconds() - cpu};
}

template <class W>
W* OpenWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<W*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

template <class W>
void CloseWindows() {
  while (W* window = OpenWindow<W>()) window->close();
  Settle();
}

void Click(QWidget& window, const char* button) {
  if (auto* b = window.findChild<QPushButton*>(QString::fromUtf8(button))) b->click();
  else std::fprintf(stderr, "no button %s in %s\n", button, window.objectName().toUtf8().constData());
}

class QuietBoard : public kov::RecordingStatusBoard {
 public:
  void SetStatusText(int, const std::string&) override {}
};

// What the core runs of ⑤ and ⑥ could not do; the windows tell theirs in messages.
std::size_t core_failures = 0;

void PredictCore() {
  QuietBoard board;
  kov::PredictionState state;
  kov::PredictionRun run(state, board);
  kov::InstallRaceStages(run, kov::StandardRaceWriters());
  run.Run();
  core_failures += run.Failures().size();
}

void RemoveExtendedFiles(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder / "UMAGOTOEXTHISWEEKN")) fs::remove(entry.path());
}

// Best and median of repeated timings.
struct Repeats {
  std::vector<Timing> runs;
  Timing Best() const {
    Timing best{1e9, 1e9};
    for (const Timing& t : runs) best = {std::min(best.wall, t.wall), std::min(best.cpu, t.cpu)};
    return best;
  }
  double MedianWall() const {
    std::vector<double> walls;
    for (const Timing& t : runs) walls.push_back(t.wall);
    std::sort(walls.begin(), walls.end());
    return walls.empty() ? 0 : walls[walls.size() / 2];
  }
};

void PrintStep(const char* phase, const char* step, const Timing& t, const std::string& shown) {
  std::printf("%s %-22s %7.3f s  (processor %6.3f s)  %s\n", phase, step, t.wall, t.cpu, shown.c_str());
}

void PrintRepeats(const char* phase, const char* what, const Repeats& r) {
  const Timing best = r.Best();
  std::printf("%s   %-28s best %7.3f s  median %7.3f s  (processor best %6.3f s)\n", phase, what, best.wall,
              r.MedianWall(), best.cpu);
}

void PrintReads(const char* phase, const char* what, const kov::bench::ReadFigures& f) {
  std::printf("%s   %-28s read %7.1f MB of inputs %7.1f MB in %zu files: %.2f x%s\n", phase, what, f.bytes_read / 1e6,
              f.input_bytes / 1e6, f.input_files, f.Ratio(), f.events_lost ? "  (events lost: inputs undercounted)" : "");
}

bool RunPhase(const fs::path& folder, const std::string& scale, const std::string& phase_name, int rounds) {
  const char* phase = phase_name.c_str();
  const std::string demo = "'" KOVALTA_DEMO_BIN "' --scale " + scale + " --phase " + phase_name + " '" +
                           folder.string() + "' >/dev/null";
  if (std::system(demo.c_str()) != 0 || !kov::bench::UnpackDemoPackage(folder)) return false;
  std::error_code ec;
  fs::remove(folder / "RATHISWEEKNNEW.dat", ec);  // so that ① and ② run again

  // The program as started by the operator on this week.
  kov::ReplayDataService service;
  kov::KOVF1THISWEEKN main_window;
  main_window.JVLink1 = &service;
  main_window.Form_Load();
  main_window.show();
  Settle();

  std::printf("%s: the road through the windows\n", phase);
  const Timing fetch = Timed([&] { Click(main_window, "Command2"); });
  PrintStep(phase, "① fetch", fetch, main_window.StatusText(1));
  if (auto* scratch = main_window.findChild<QRadioButton*>("Option1"); scratch && scratch->isChecked()) scratch->click();
  const Timing structure = Timed([&] { Click(main_window, "Command4"); });
  PrintStep(phase, "② structure", structure, main_window.StatusText(4));
  CloseWindows<kov::KOUZOUTAI>();
  const Timing open = Timed([&] { Click(main_window, "Command6"); });
  kov::KOVALTAEXPDTHISWEEKN* extended = OpenWindow<kov::KOVALTAEXPDTHISWEEKN>();
  PrintStep(phase, "③ open (models)", open, extended ? "window open" : "window missing");
  if (!extended) return false;
  const Timing fix = Timed([&] { extended->Command3->click(); });
  PrintStep(phase, "④ day-before fix", fix, extended->Text1->text().toStdString());
  const Timing five = Timed([&] { extended->Command1->click(); });
  PrintStep(phase, "⑤ computation", five, extended->Text3->text().toStdString());
  const Timing six = Timed([&] { Click(main_window, "Command8"); });
  PrintStep(phase, "⑥ prediction", six, main_window.StatusText(5));
  if (!OpenWindow<kov::YOSOKEKKATHISWEEKN>()) return false;
  CloseWindows<kov::YOSOKEKKATHISWEEKN>();
  const double road = fetch.wall + structure.wall + open.wall + fix.wall + five.wall + six.wall;
  std::printf("%s road ① to ⑥              %7.3f s  (③'s opening included)\n", phase, road);

  // ⑤ and ⑥ again, window and core in turn.
  Repeats five_window, five_core, five_window_new, five_core_new, six_window, six_core;
  // The order turns every round: a run that replaces files waits for the
  // writing the run before it left to the system, whichever that was.
  for (int round = 0; round < rounds; ++round) {
    auto five_core_run = [&] {
      return Timed([&] { core_failures += kov::RunStepFive(extended->ModelSets(), {}).notes.Failures().size(); });
    };
    auto five_window_run = [&] { return Timed([&] { extended->Command1->click(); }); };
    auto six_core_run = [&] { return Timed([&] { PredictCore(); }); };
    auto six_window_run = [&] {
      const Timing t = Timed([&] { Click(main_window, "Command8"); });
      CloseWindows<kov::YOSOKEKKATHISWEEKN>();
      return t;
    };
    const bool core_first = round % 2 == 0;
    RemoveExtendedFiles(folder);
    (core_first ? five_core_new : five_window_new).runs.push_back(core_first ? five_core_run() : five_window_run());
    RemoveExtendedFiles(folder);
    (core_first ? five_window_new : five_core_new).runs.push_back(core_first ? five_window_run() : five_core_run());
    (core_first ? five_core : five_window).runs.push_back(core_first ? five_core_run() : five_window_run());
    (core_first ? five_window : five_core).runs.push_back(core_first ? five_window_run() : five_core_run());
    (core_first ? six_core : six_window).runs.push_back(core_first ? six_core_run() : six_window_run());
    (core_first ? six_window : six_core).runs.push_back(core_first ? six_window_run() : six_core_run());
  }
  std::printf("%s: ⑤ and ⑥ again, %d times each, window and core in turn\n", phase, rounds);
  PrintRepeats(phase, "⑤ window, new files", five_window_new);
  PrintRepeats(phase, "⑤ core, new files", five_core_new);
  PrintRepeats(phase, "⑤ window, replacing", five_window);
  PrintRepeats(phase, "⑤ core, replacing", five_core);
  PrintRepeats(phase, "⑥ window", six_window);
  PrintRepeats(phase, "⑥ core", six_core);
  std::printf("%s   ⑤ window / core: new files %.2f, replacing %.2f;  ⑥ window / core %.2f  (best against best)\n",
              phase, five_window_new.Best().wall / five_core_new.Best().wall,
              five_window.Best().wall / five_core.Best().wall, six_window.Best().wall / six_core.Best().wall);

  // ⑥'s reads, apart from the timed runs (the watch has a thread of its own).
  kov::bench::ReadFigures core_reads, window_reads;
  {
    kov::bench::ReadWatch watch(folder);
    PredictCore();
    core_reads = watch.Stop();
  }
  {
    kov::bench::ReadWatch watch(folder);
    Click(main_window, "Command8");
    Settle();
    window_reads = watch.Stop();
  }
  CloseWindows<kov::YOSOKEKKATHISWEEKN>();
  PrintReads(phase, "⑥ core reads", core_reads);
  PrintReads(phase, "⑥ window reads", window_reads);

  // As the operator leaves it: ⑤'s files from its window, ⑥'s from the main window's button.
  extended->close();
  Settle();
  return true;
}

// The offscreen platform says for every window that it cannot raise it or
// pass on its size hints; the figures would drown in it.
QtMessageHandler next_handler = nullptr;
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (next_handler) next_handler(type, context, message);
  else std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: bench_windows_road DIR [--scale test|week] [--phase entries|results|both] [--rounds N]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  next_handler = qInstallMessageHandler(QuietPlatform);
  kov::InstallWindowParts();

  const fs::path folder = fs::absolute(argv[1]);
  std::string scale = "week", phase = "both";
  int rounds = 3;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--scale") scale = argv[i + 1];
    else if (flag == "--phase") phase = argv[i + 1];
    else if (flag == "--rounds") rounds = std::clamp(std::atoi(argv[i + 1]), 1, 50);
  }
  fs::create_directories(folder);
  kov::bench::UseDemoFolder(folder);
  for (const std::string p : {"entries", "results"}) {
    if (phase != "both" && phase != p) continue;
    if (!RunPhase(folder, scale, p, rounds)) {
      std::fprintf(stderr, "bench_windows_road: the %s phase stopped\n", p.c_str());
      return 1;
    }
  }
  if (core_failures > 0 || kov::bench::MessagesShown() > 0) {
    std::printf("NOT A CLEAN ROAD: %zu failures of the core runs, %zu messages shown\n", core_failures,
                kov::bench::MessagesShown());
    return 1;
  }
  return 0;
}
