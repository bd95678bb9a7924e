// The operator's Monday: a results week written over the entries week, in the
// folder that holds it, against the same results week in a new folder. Each
// round makes two folders of its own: in one the entries road runs, then the
// results road over it (timed); in the other the results road alone (timed).
// What the renames over existing files must cost comes from the files the
// results road wrote over the entries week: each written to a temporary file
// and renamed over itself, against the same files written and renamed in an
// empty folder. The road over the entries week should take no more than the
// new folder's road plus that difference.
//
//   bench_results_over_entries [PARENT] [--rounds N]
//
// PARENT is where the folders are made (a folder on a disk, say; the system's
// temporary folder by default); each is removed after its round. N rounds
// (3 by default), the medians printed.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_demo_road.h"
#include "bench_floors.h"
#include "bench_folder.h"

namespace {

namespace fs = std::filesystem;
using kov::bench::Clock;
using kov::bench::Seconds;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The regular files under `folder` written since `since`, with their bytes.
kov::bench::Outputs WrittenSince(const fs::path& folder, fs::file_time_type since) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.last_write_time() >= since) paths.push_back(entry.path());
  return kov::bench::ReadOutputs(paths);
}

// Each output written to a temporary file and renamed to its name in an empty
// copy of its folders under `folder`: the same work as replacing it, with no
// file there to replace.
double FloorFreshRenames(const fs::path& folder, const kov::bench::Outputs& outputs) {
  const fs::path scratch = kov::bench::NewFolderUnder(folder, ".fresh");
  if (scratch.empty()) return 0;
  std::vector<fs::path> targets;
  for (const auto& [path, content] : outputs) {
    targets.push_back(scratch / fs::relative(path, folder));
    fs::create_directories(targets.back().parent_path());
  }
  const Clock::time_point start = Clock::now();
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const fs::path temp = targets[i].parent_path() / ("." + targets[i].filename().string() + ".fresh");
    kov::bench::WriteFileOnce(temp, outputs[i].second);
    std::rename(temp.c_str(), targets[i].c_str());
  }
  const double seconds = Seconds(start);
  fs::remove_all(scratch);
  return seconds;
}

struct Round {
  kov::bench::RoadTimes over, fresh;
  double renames_over = 0, renames_fresh = 0;
  std::size_t files = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const char* parent = nullptr;
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (!arg.starts_with("--")) parent = argv[i];
  }
  const kov::bench::BenchFolder base(parent, "results-over-entries");
  if (!base.Made()) {
    std::fprintf(stderr, "no folder could be made\n");
    return 1;
  }
  std::size_t failures = 0;
  std::vector<Round> figures;
  for (int r = 0; r < rounds; ++r) {
    Round round;
    // The results week over the entries week.
    const fs::path monday = kov::bench::NewFolderUnder(base.path(), "over-entries");
    kov::bench::RoadTimes entries;
    kov::bench::UseDemoFolder(monday);
    if (monday.empty() || !kov::bench::RunDemoRoad(monday, "week", "entries", failures, entries, false)) return 1;
    const fs::file_time_type since = fs::file_time_type::clock::now();
    if (!kov::bench::RunDemoRoad(monday, "week", "results", failures, round.over, false)) return 1;
    const kov::bench::Outputs outputs = WrittenSince(monday, since);
    round.files = outputs.size();
    round.renames_over = kov::bench::FloorReplace(outputs);
    round.renames_fresh = FloorFreshRenames(monday, outputs);
    fs::remove_all(monday);
    // The same results week in a new folder.
    const fs::path fresh = kov::bench::NewFolderUnder(base.path(), "new-folder");
    kov::bench::UseDemoFolder(fresh);
    if (fresh.empty() || !kov::bench::RunDemoRoad(fresh, "week", "results", failures, round.fresh, false)) return 1;
    fs::remove_all(fresh);
    figures.push_back(round);
  }

  auto median = [&figures](auto pick) {
    std::vector<double> values;
    for (const Round& round : figures) values.push_back(pick(round));
    return Median(values);
  };
  std::printf("%d rounds in %s; the results road wrote %zu files over the entries week\n", rounds,
              base.path().c_str(), figures.back().files);
  std::printf("                     over the entries week   in a new folder   difference\n");
  const auto row = [&](const char* name, auto pick) {
    const double over = median([&](const Round& r) { return pick(r.over); });
    const double fresh = median([&](const Round& r) { return pick(r.fresh); });
    std::printf("%-20s %12.3f s %17.3f s %10.3f s\n", name, over, fresh, over - fresh);
  };
  row("① ②", [](const kov::bench::RoadTimes& t) { return t.fetch_and_structure; });
  row("④", [](const kov::bench::RoadTimes& t) { return t.fix; });
  row("⑤", [](const kov::bench::RoadTimes& t) { return t.five; });
  row("⑥", [](const kov::bench::RoadTimes& t) { return t.six; });
  row("road", [](const kov::bench::RoadTimes& t) { return t.Total(); });
  const double over = median([](const Round& r) { return r.over.Total(); });
  const double fresh = median([](const Round& r) { return r.fresh.Total(); });
  const double renames = median([](const Round& r) { return r.renames_over - r.renames_fresh; });
  std::printf("renames over existing files must cost %.3f s more (%.3f s against %.3f s in an empty folder)\n",
              renames, median([](const Round& r) { return r.renames_over; }),
              median([](const Round& r) { return r.renames_fresh; }));
  std::printf("over the entries week %.3f s; new folder plus renames %.3f s: %s\n", over, fresh + renames,
              over <= fresh + std::max(0.0, renames) ? "within" : "beyond");
  if (failures > 0 || kov::bench::MessagesShown() > 0) {
    std::printf("NOT A CLEAN ROAD: %zu failures, %zu messages shown\n", failures, kov::bench::MessagesShown());
    return 1;
  }
  return 0;
}
