#pragma once
// The one status board of the program: the main window's status boxes and
// package label. Windows of later steps (structure pass, prediction, history
// viewers) reach it here instead of depending on the main window's class; the
// main window installs itself while it exists, tests install a recording board.
#include <array>
#include <string>
#include <vector>

#include "presentation/status_board.h"

namespace kov {

// The installed board; until one is installed, writes go nowhere.
StatusBoard& MainStatusBoard();
void InstallMainStatusBoard(StatusBoard* board);  // nullptr restores the default

// Keeps every text it is given; for tests.
class RecordingStatusBoard : public StatusBoard {
 public:
  void SetStatusText(int box, const std::string& text) override;
  std::string StatusText(int box) const override;
  void SetPackageLabel(const std::string& text) override { label = text; }
  void SetPackageLabelColour(uint32_t rgb) override { label_colour = rgb; }
  void ProcessEvents() override { ++events_processed; }

  std::array<std::string, 7> boxes;           // [1]..[6] used
  std::vector<std::pair<int, std::string>> history;  // every write in order
  std::string label;
  uint32_t label_colour = kLabel1DesignColour;
  int events_processed = 0;
};

}  // namespace kov
