#include "package/model_package.h"

#include "package/model_package_parts.h"
#include "package/model_package_random.h"

namespace kov::demo {

DemoPackageOmissions WriteDemoModelPackage(const std::filesystem::path& option1n_dir, const DemoPackageKeys& keys,
                                           unsigned seed) {
  pkg::DemoRandom random(seed);
  std::filesystem::create_directories(option1n_dir);
  pkg::WriteDemoModelFiles(option1n_dir, random);
  return pkg::WriteDemoStatisticsTables(option1n_dir, keys, random);
}

}  // namespace kov::demo
