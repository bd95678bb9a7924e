// Time to build what each factor-weight window shows when it opens: reading
// the surface's model files and making the legend, the thirty factor grids and
// the two age charts (the window then hands these to its controls, which draw
// only the cells in view).
//
//   bench_factor_viewers [DIR]   DIR: an application folder with an unpacked
//                                model package in OPTION1N. Without DIR the demo
//                                package (kovalta-demo next to this program) is
//                                written and unpacked into a temporary folder.
// Then a model of 6000 categories for every factor of every surface is
// written into another temporary folder and timed the same way.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/files/app_folder.h"
#include "common/text/numbers.h"
#include "extended/factor_weight_files.h"
#include "viewers/factor_viewer_content.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFolder(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every factor of every surface with `n` categories, one factor per line.
void WriteLargeModel(const fs::path& folder, int n) {
  for (kov::TrackSurface surface : kov::kTrackSurfaces) {
    const kov::FactorWeightFiles files = kov::FactorWeightFilesOf(surface);
    std::string totals, codes, counts, weights;
    for (int k = 1; k <= kov::kFactorCount; ++k) {
      totals += std::to_string(n) + "\r\n";
      for (int i = 1; i <= n; ++i) {
        const char* sep = i == n ? "\r\n" : ",";
        codes += "\"" + std::to_string(100000 + i) + "    \"" + sep;
        counts += std::to_string(i * 7 % 5000) + sep;
        weights += kov::SingleText(static_cast<float>((i * 37 % 2400) - 1200) / 1000.0f) + sep;
      }
    }
    WriteFile(folder / files.total_data, totals);
    WriteFile(folder / files.item_category, codes);
    WriteFile(folder / files.item_category_count, counts);
    WriteFile(folder / files.soha_weight, weights);
    WriteFile(folder / files.agari_weight, weights);
    WriteFile(folder / files.pace_weight, weights);
  }
}

// False when a viewer's content had problems (its figures are then no figures).
bool TimeViewers(const fs::path& folder, const char* label) {
  bool clean = true;
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();
  for (kov::TrackSurface surface : kov::kTrackSurfaces) {
    const kov::FactorViewerLayout& layout = kov::FactorViewerLayoutOf(surface);
    const int runs = 5;
    double best = 1e9;
    long long rows = 0;
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      kov::FactorViewerContent content = kov::BuildFactorViewerContent(layout);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      best = std::min(best, ms);
      rows = 0;
      for (int k = 1; k <= kov::kFactorCount; ++k) rows += content.grids[k].Rows() - 1;
      if (!content.status.complete()) std::printf("  %s: %s\n", layout.window, content.status.Text().c_str());
      clean = clean && content.status.complete();
    }
    std::printf("%-12s %-10s %8lld category rows  %9.2f ms (best of %d)\n", label, layout.window, rows, best, runs);
  }
  return clean;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path demo;
  if (argc > 1) {
    demo = argv[1];
  } else {
    demo = TempFolder("kov_bench_demo");
    const fs::path generator = fs::absolute(argv[0]).parent_path() / "kovalta-demo";
    const std::string write = "'" + generator.string() + "' --scale test '" + demo.string() + "' >/dev/null";
    const std::string unpack = "'" + (demo / "ZURAVO.EXE").string() + "' >/dev/null";
    if (std::system(write.c_str()) != 0 || std::system(unpack.c_str()) != 0) {
      std::fprintf(stderr, "could not write the demo package with %s\n", generator.c_str());
      return 1;
    }
  }
  bool clean = TimeViewers(demo, "demo model");

  const fs::path large = TempFolder("kov_bench_6000");
  WriteLargeModel(large, kov::kMaxCategories);
  clean = TimeViewers(large, "6000 per F") && clean;

  if (argc <= 1) fs::remove_all(demo);
  fs::remove_all(large);
  if (!clean) {
    std::printf("NOT A CLEAN RUN: a viewer's content had problems\n");
    return 1;
  }
  return 0;
}
