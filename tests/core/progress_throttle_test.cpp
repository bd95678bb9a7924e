#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/progress_throttle.h"

namespace kov {
namespace {

using namespace std::chrono_literals;

struct FakeClock {
  ProgressThrottle::Clock::time_point now{};
  auto Source() {
    return [this] { return now; };
  }
};

// A bar set every millisecond for a second is shown about 25 times, the
// first value at once, and the last value is on screen after the flush.
TEST(ProgressThrottle, ShowsAtMostOneBatchPerIntervalAndTheLastValueOnFlush) {
  FakeClock clock;
  ProgressThrottle throttle(clock.Source());
  std::vector<int> shown;
  for (int v = 0; v <= 1000; ++v) {
    throttle.Update(1, [&shown, v] { shown.push_back(v); });
    clock.now += 1ms;
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 0);
  EXPECT_LE(shown.size(), 26u);
  EXPECT_GE(shown.size(), 24u);
  throttle.Flush();
  EXPECT_EQ(shown.back(), 1000);
  const std::size_t after_flush = shown.size();
  throttle.Flush();  // nothing waits: nothing shown twice
  EXPECT_EQ(shown.size(), after_flush);
}

// Waiting updates of all channels are shown together, each channel's latest
// only, in channel order.
TEST(ProgressThrottle, ABatchShowsTheLatestOfEachChannelInChannelOrder) {
  FakeClock clock;
  ProgressThrottle throttle(clock.Source());
  std::vector<std::string> shown;
  throttle.Update(2, [&] { shown.push_back("bar 0"); });
  clock.now += 5ms;
  throttle.Update(2, [&] { shown.push_back("bar 10"); });
  throttle.Update(1, [&] { shown.push_back("text a"); });
  throttle.Update(2, [&] { shown.push_back("bar 20"); });
  clock.now += 40ms;
  throttle.Update(3, [&] { shown.push_back("events"); });
  EXPECT_EQ(shown, (std::vector<std::string>{"bar 0", "text a", "bar 20", "events"}));
}

}  // namespace
}  // namespace kov
