#pragma once
// Command line of kovalta-demo.
#include <optional>
#include <string>
#include <vector>

#include "week/demo_replay.h"
#include "week/demo_week.h"

namespace kov::demo {

struct CommandLine {
  DemoOptions options;
  Phase phase = Phase::kEntries;
  int past_weeks = 0;  // weeks before the demo week run through the road for the history
  std::string folder;
  bool help = false;
};

// The command line, or a message saying what is wrong with it (in `error`).
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

std::string UsageText();
std::string HelpText();

}  // namespace kov::demo
