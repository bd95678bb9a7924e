// kovalta-demo: writes a seeded demo race week into an application folder, in
// the layout the data-service stand-in replays. See `kovalta-demo --help`.
#include <exception>
#include <iostream>

#include "demo_cli.h"
#include "past_weeks.h"
#include "package/demo_package.h"
#include "week/demo_replay.h"
#include "week/demo_week.h"

int main(int argc, char** argv) {
  using namespace kov::demo;
  std::string error;
  std::optional<CommandLine> line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::cerr << "kovalta-demo: " << error << "\n" << UsageText() << "Try kovalta-demo --help.\n";
    return 2;
  }
  if (line->help) {
    std::cout << HelpText();
    return 0;
  }
  try {
    DemoWeek week = BuildDemoWeek(line->options);
    ReplayFiles files = ComposeReplay(week, line->phase);
    files.WriteInto(line->folder);
    WriteDemoPackage(week, line->folder);
    WritePastWeeks(line->options, line->past_weeks, line->folder,
                   [](const std::string& text) { std::cout << text << std::endl; });
  } catch (const std::exception& e) {
    std::cerr << "kovalta-demo: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
