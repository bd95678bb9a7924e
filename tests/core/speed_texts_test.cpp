// The speeds of a run and the texts the computed blocks hold them in. The
// pinned texts depend on the arithmetic being done in single precision at each
// step (quotient, then × 36, then the text's product in double from that single).
#include <gtest/gtest.h>

#include <string>

#include "records/kakudai_kouzoutai.h"
#include "extended/speed_texts.h"

namespace kov {
namespace {

namespace kk = kakudai;

KakudaiKouzoutai RunOn(std::string track, std::string kyori, std::string soha, std::string kohan3f) {
  KakudaiKouzoutai r;
  r.Set(kk::TrackCD, track);
  r.Set(kk::Kyori, kyori);
  r.Set(kk::SohaTime, soha);
  r.Set(kk::Kohan3F, kohan3f);
  return r;
}

struct SpeedCase {
  const char* what;
  const char* track;
  const char* kyori;
  const char* soha;
  const char* kohan3f;
  const char* agari;
  const char* pace;
  const char* soha_speed;
};

TEST(SpeedTexts, SpeedsOfARun) {
  const SpeedCase cases[] = {
      // 21600 / 345 = 62.6086...; (1200 - 600) / (680 - 345) * 36 = 64.4776...;
      // 1200 / 680 * 36 = 63.5294...; the single 21600 / 355 is 60.8450699 -> "6084506".
      {"turf", "11", "1200", "1080", "345", "6260869", "6447761", "6352941"},
      {"turf 303", "11", "1200", "1080", "303", "7128713", "5729442", "6352941"},
      {"pace pin", "11", "1200", "1080", "355", "6084506", "6646154", "6352941"},
      {"running pin", "24", "1200", "1094", "355", "6084506", "6371681", "6224784"},
      // Over hurdles the marker is 200 m out: 7200 / 120 = 60, 2800 / 1880 * 36 = 53.617...
      {"hurdle", "51", "3000", "3200", "120", "6000000", "5361701", "5400000"},
      {"blank last 3F", "11", "1200", "1094", "   ", "       ", "       ", "6224784"},
      {"zero last 3F", "11", "1200", "1094", "000", "0000000", "0000000", "6224784"},
      // The pace reads a missing finishing time as 0: a negative pace, kept as a figure.
      {"blank finishing time", "11", "1200", "    ", "355", "6084506", "3915493", "0000000"},
      {"zero finishing time", "11", "1200", "0000", "355", "6084506", "3915493", "0000000"},
      // Track codes outside the computed ranges: no last-3F or pace speed, yet a running speed.
      {"track 00", "00", "1200", "1094", "355", "0000000", "0000000", "6224784"},
      {"track 30", "30", "1200", "1094", "355", "0000000", "0000000", "6224784"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KakudaiKouzoutai r = RunOn(c.track, c.kyori, c.soha, c.kohan3f);
    EXPECT_EQ(AgariSpeed(r), c.agari);
    EXPECT_EQ(PaceSpeed(r), c.pace);
    EXPECT_EQ(SohaSpeed(r), c.soha_speed);
    EXPECT_FALSE(PaceHasNoTime(r));
  }
}

TEST(SpeedTexts, PaceWithoutTimeIsZeroAndReported) {
  // 1:08.0 = 680 tenths, last 3F 68.0: nothing is left for the pace to be run in.
  KakudaiKouzoutai r = RunOn("11", "1200", "1080", "680");
  EXPECT_EQ(PaceSpeed(r), "0000000");
  EXPECT_TRUE(PaceHasNoTime(r));
  // Shorter than the last 3F: a negative pace is a figure, not a failure; the
  // text keeps the last seven characters of floor(v * 100000) + 10000000.
  KakudaiKouzoutai shorter = RunOn("11", "1200", "1080", "690");
  // 600 / -10 * 36 = -2160 -> -216000000 + 10000000 = -206000000
  EXPECT_EQ(PaceSpeed(shorter), "6000000");
  EXPECT_FALSE(PaceHasNoTime(shorter));
}

TEST(SpeedTexts, TextForms) {
  EXPECT_EQ(SpeedText(0.0f), "0000000");
  EXPECT_EQ(SpeedText(60.0f), "6000000");
  EXPECT_EQ(SpeedText(100.0f), "0000000");  // 10000000 + 10000000: last seven
  EXPECT_EQ(SpeedText(123.45678f), "2345677");  // the single is 123.456779...
  // The single 59.8 is 59.7999992...: the sum's product is taken in double.
  EXPECT_EQ(SumText(59.8f), "5979999");
  EXPECT_EQ(SumText(0.0f), "0000000");
  EXPECT_EQ(SumText(-1.0f), "9000000");  // 99000000: characters 2 to 8
  // 2100 km/h no longer fits the original's 32-bit integer; 64 bits keep the digits.
  EXPECT_EQ(SumText(2100.0f), "2000000");  // 2200000000
  EXPECT_EQ(CountText(0), "0000000");
  EXPECT_EQ(CountText(1234), "0001234");
}

}  // namespace
}  // namespace kov
