#include "presentation/progress_throttle.h"

#include <utility>

namespace kov {

ProgressThrottle::ProgressThrottle(std::function<Clock::time_point()> now) : now_(std::move(now)) {}

void ProgressThrottle::Update(int channel, std::function<void()> show) {
  waiting_[channel] = std::move(show);
  if (!shown_once_ || now_() - last_shown_ >= kInterval) Flush();
}

void ProgressThrottle::Flush() {
  std::map<int, std::function<void()>> batch;
  batch.swap(waiting_);
  for (auto& [channel, show] : batch) show();
  shown_once_ = true;
  last_shown_ = now_();
}

}  // namespace kov
