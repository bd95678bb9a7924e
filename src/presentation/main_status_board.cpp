#include "presentation/main_status_board.h"

namespace kov {
namespace {

class NullStatusBoard : public StatusBoard {
 public:
  void SetStatusText(int, const std::string&) override {}
  std::string StatusText(int) const override { return {}; }
  void SetPackageLabel(const std::string&) override {}
  void SetPackageLabelColour(uint32_t) override {}
  void ProcessEvents() override {}
};

NullStatusBoard null_board;
StatusBoard* installed_board = &null_board;

}  // namespace

StatusBoard& MainStatusBoard() { return *installed_board; }
void InstallMainStatusBoard(StatusBoard* board) { installed_board = board ? board : &null_board; }

void RecordingStatusBoard::SetStatusText(int box, const std::string& text) {
  if (box >= 1 && box <= 6) boxes[box] = text;
  history.emplace_back(box, text);
}

std::string RecordingStatusBoard::StatusText(int box) const {
  return box >= 1 && box <= 6 ? boxes[box] : std::string();
}

}  // namespace kov
