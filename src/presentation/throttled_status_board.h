#pragma once
// A status board that passes a long step's progress texts on through a
// ProgressThrottle: a step may set a text for every race of five seasons, the
// operator reads a few a second, and each text a window shows costs a repaint.
// Texts of a box wait until the throttle's interval is over and only the latest
// is shown; the event pass goes through the same throttle, after the texts.
// The package label is passed on at once, after what waits. What still waits
// is shown when the board ends (or at Flush), so the last text always shows.
//
//   ThrottledStatusBoard board(MainStatusBoard());
//   BuildBigPayoutList(year, board);   // thousands of texts, a few shown
#include <string>

#include "presentation/progress_throttle.h"
#include "presentation/status_board.h"

namespace kov {

class ThrottledStatusBoard : public StatusBoard {
 public:
  // `now` stands in for the clock in tests.
  explicit ThrottledStatusBoard(StatusBoard& shown,
                                std::function<ProgressThrottle::Clock::time_point()> now =
                                    ProgressThrottle::Clock::now);
  ~ThrottledStatusBoard() override;
  ThrottledStatusBoard(const ThrottledStatusBoard&) = delete;
  ThrottledStatusBoard& operator=(const ThrottledStatusBoard&) = delete;

  void SetStatusText(int box, const std::string& text) override;
  // The latest text given for the box, shown or waiting.
  std::string StatusText(int box) const override;
  void SetPackageLabel(const std::string& text) override;
  void SetPackageLabelColour(uint32_t rgb) override;
  void ProcessEvents() override;

  // Shows every waiting text (and event pass) now.
  void Flush();

 private:
  StatusBoard& shown_;
  ProgressThrottle throttle_;
  std::string latest_[7];  // [1]..[6]
  bool given_[7] = {};
};

}  // namespace kov
