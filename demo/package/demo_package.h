#pragma once
// The demo week's model package: the keys its statistics tables are keyed to,
// and the writing of ZURAVO.EXE and the code table into the application folder.
#include <filesystem>

#include "week/demo_week.h"
#include "package/model_package.h"

namespace kov::demo {

// Every runner of this week that has a UM record, with its pedigree in the
// narrowed form UMTHISWEEKN.dat stores; the jockeys and trainers of the week.
DemoPackageKeys PackageKeysOf(const DemoWeek& week);

// Writes <app>/ZURAVO.EXE (the self-extracting package, dated with the week's
// master deliveries) and <app>/JRACODE/CodeTable.csv. OPTION1N itself is left
// for the package to unpack, as on a newly installed machine.
void WriteDemoPackage(const DemoWeek& week, const std::filesystem::path& app_folder);

}  // namespace kov::demo
