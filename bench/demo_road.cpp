// The weekly road ① ② ④ ⑤ ⑥ on a demo week, without windows, in one folder:
// the week is written by kovalta-demo, then fetched, structured, fixed,
// extended and predicted; the folder is left as the operator would have it,
// so two builds can be compared file by file (`diff -r`). Prints the time of
// each step, and the failures of any: a road with a failure exits 1.
//
//   bench_demo_road DIR [--scale test|week] [--phase entries|results|both]
//
// With --phase both (the default) the entries week runs first, then the
// results phase is written over it and ① ② ④ ⑤ ⑥ run again.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_demo_road.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_demo_road DIR [--scale test|week] [--phase entries|results|both]\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  std::string scale = "week", phase = "both";
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--scale") scale = argv[i + 1];
    else if (flag == "--phase") phase = argv[i + 1];
  }
  fs::create_directories(folder);
  kov::bench::UseDemoFolder(folder);
  std::size_t failures = 0;
  for (const std::string p : {"entries", "results"}) {
    if (phase != "both" && phase != p) continue;
    kov::bench::RoadTimes times;
    if (!kov::bench::RunDemoRoad(folder, scale, p, failures, times)) {
      std::fprintf(stderr, "bench_demo_road: the %s phase stopped\n", p.c_str());
      return 1;
    }
  }
  if (failures > 0 || kov::bench::MessagesShown() > 0) {
    std::printf("NOT A CLEAN ROAD: %zu failures, %zu messages shown\n", failures, kov::bench::MessagesShown());
    return 1;
  }
  return 0;
}
