#include "presentation/throttled_status_board.h"

#include <utility>

namespace kov {
namespace {

// The event pass comes after every status box in the throttle's channel order.
constexpr int kEventsChannel = 100;

bool IsBox(int box) { return box >= 1 && box <= 6; }

}  // namespace

ThrottledStatusBoard::ThrottledStatusBoard(StatusBoard& shown,
                                           std::function<ProgressThrottle::Clock::time_point()> now)
    : shown_(shown), throttle_(std::move(now)) {}

ThrottledStatusBoard::~ThrottledStatusBoard() { Flush(); }

void ThrottledStatusBoard::SetStatusText(int box, const std::string& text) {
  if (IsBox(box)) {
    latest_[box] = text;
    given_[box] = true;
  }
  throttle_.Update(box, [this, box, text] { shown_.SetStatusText(box, text); });
}

std::string ThrottledStatusBoard::StatusText(int box) const {
  if (IsBox(box) && given_[box]) return latest_[box];
  return shown_.StatusText(box);
}

void ThrottledStatusBoard::SetPackageLabel(const std::string& text) {
  Flush();
  shown_.SetPackageLabel(text);
}

void ThrottledStatusBoard::SetPackageLabelColour(uint32_t rgb) {
  Flush();
  shown_.SetPackageLabelColour(rgb);
}

void ThrottledStatusBoard::ProcessEvents() {
  throttle_.Update(kEventsChannel, [this] { shown_.ProcessEvents(); });
}

void ThrottledStatusBoard::Flush() { throttle_.Flush(); }

}  // namespace kov
