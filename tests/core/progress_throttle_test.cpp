#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/main_status_board.h"
#include "presentation/progress_throttle.h"
#include "presentation/throttled_status_board.h"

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

// A step that sets a text for each of 17,000 races over a few seconds reaches
// the shown board about 25 times a second; the board answers with the latest
// text while it waits, and the last one is on the shown board when the step's
// board ends. The event pass follows the texts it lets paint; a label change
// comes after the texts given before it.
TEST(ThrottledStatusBoard, PassesOnAFewTextsASecondAndTheLastOneAtTheEnd) {
  FakeClock clock;
  RecordingStatusBoard shown;
  {
    ThrottledStatusBoard board(shown, clock.Source());
    for (int race = 1; race <= 17000; ++race) {
      board.SetStatusText(6, std::to_string(race) + "の外部指数作成中");
      board.ProcessEvents();
      EXPECT_EQ(board.StatusText(6), std::to_string(race) + "の外部指数作成中");
      clock.now += 200us;  // 3.4 seconds in all
    }
    EXPECT_LE(shown.history.size(), 3400u / 40 + 1);
    EXPECT_GE(shown.history.size(), 3400u / 40 - 1);
    EXPECT_LE(shown.events_processed, static_cast<int>(shown.history.size()));
    EXPECT_GE(shown.events_processed, static_cast<int>(shown.history.size()) - 1);
    EXPECT_EQ(board.StatusText(5), "");  // never given: the shown board's
  }
  EXPECT_EQ(shown.boxes[6], "17000の外部指数作成中");

  RecordingStatusBoard ordered;
  ThrottledStatusBoard board(ordered, clock.Source());
  board.SetStatusText(6, "first");   // shown at once
  board.SetStatusText(6, "second");  // waits
  board.SetPackageLabel("label");
  ASSERT_EQ(ordered.history.size(), 2u);
  EXPECT_EQ(ordered.history[1].second, "second");
  EXPECT_EQ(ordered.label, "label");
}

}  // namespace
}  // namespace kov
