#pragma once
// The demo history: the race weeks before the demo week, each run through the
// program's own weekly road (① fetch, ② structure, ④ day-before fix, ⑤
// extended build, ⑥ prediction, in the entries and then the results phase)
// in a scratch folder, so that the application folder gets the result files
// that those weeks would have left in TEKICHU: what the history viewers show.
#include <filesystem>
#include <functional>
#include <string>

#include "week/demo_week.h"

namespace kov::demo {

// Runs weeks `weeks` .. 1 before the demo week of `options` and copies each
// one's TEKICHU files into `app_folder`/TEKICHU. `progress` gets a line per
// week. Throws std::runtime_error naming the week and the step that failed.
void WritePastWeeks(const DemoOptions& options, int weeks, const std::filesystem::path& app_folder,
                    const std::function<void(const std::string&)>& progress);

}  // namespace kov::demo
