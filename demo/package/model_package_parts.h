#pragma once
// The parts of the demo model package, one writer each (model_package.h has the whole).
#include <filesystem>
#include <string>
#include <vector>

#include "package/model_package_random.h"
#include "extended/track_surface.h"
#include "package/model_package.h"

namespace kov::demo::pkg {

// The category codes (unpadded) the demo model lists for factor k of a surface.
std::vector<std::string> DemoCategoryCodes(int factor, TrackSurface surface);

// The six model files per surface; the hurdle model's last-3F and pace files
// hold stale values that no reader takes.
void WriteDemoModelFiles(const std::filesystem::path& option1n_dir, DemoRandom& random);

// The statistics and master tables; returns the keys left out on purpose.
DemoPackageOmissions WriteDemoStatisticsTables(const std::filesystem::path& option1n_dir,
                                               const DemoPackageKeys& keys, DemoRandom& random);

}  // namespace kov::demo::pkg
