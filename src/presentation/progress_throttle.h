#pragma once
// Progress of a long step shown at most about 25 times a second. A window
// repaints a progress bar or text at once when it is set, and setting it for
// every record of a week costs more than the work itself; so every channel of
// a step (bars, texts, the event pass) goes through one throttle: the latest
// update of each channel waits until the interval since the last shown batch
// has passed, then all waiting updates are shown together, in channel order.
// Flush shows what still waits, so the end of a step is always on screen.
#include <chrono>
#include <functional>
#include <map>

namespace kov {

class ProgressThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{40};

  // `now` stands in for the clock in tests.
  explicit ProgressThrottle(std::function<Clock::time_point()> now = Clock::now);
  ProgressThrottle(const ProgressThrottle&) = delete;
  ProgressThrottle& operator=(const ProgressThrottle&) = delete;

  // Keeps `show` as the latest update of `channel` and shows the waiting
  // updates when the interval is over (the first update of all at once).
  void Update(int channel, std::function<void()> show);
  // Shows every waiting update now.
  void Flush();

  // Wraps a value callback of a core step as channel `channel`.
  template <typename T>
  std::function<void(T)> Channel(int channel, std::function<void(T)> show) {
    return [this, channel, show = std::move(show)](T value) { Update(channel, [show, value] { show(value); }); };
  }

 private:
  std::function<Clock::time_point()> now_;
  std::map<int, std::function<void()>> waiting_;
  bool shown_once_ = false;
  Clock::time_point last_shown_{};
};

}  // namespace kov
