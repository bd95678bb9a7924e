#include "extended/speed_texts.h"

#include <cmath>
#include <limits>

#include "common/text/numbers.h"

namespace kov {
namespace {

namespace kk = kakudai;

std::string Characters2To8(long long value) {
  std::string text = IntText(value);
  return text.size() > 1 ? text.substr(1, 7) : std::string();
}


// The marker's distance from the finish (600 m on the flat, 200 m over
// hurdles), or 0 where the track code gives the run no computed speed.
float MarkerMetres(const KakudaiKouzoutai& run) {
  std::string_view track = run.Get(kk::TrackCD);
  if (TextInRange(track, "01", "29")) return 600.0f;
  if (TextInRange(track, "51", "59")) return 200.0f;
  return 0.0f;
}

bool IsBlankField(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

float Kohan3FTenths(const KakudaiKouzoutai& run) { return static_cast<float>(Val(run.Get(kk::Kohan3F))); }

// Minutes in the first character, seconds and tenths in the other three.
float SohaTimeTenths(const KakudaiKouzoutai& run) {
  std::string_view t = run.Get(kk::SohaTime);
  float minutes = static_cast<float>(Val(t.substr(0, 1)));
  float rest = static_cast<float>(Val(t.substr(1, 3)));
  return minutes * 600.0f + rest;
}

float Kyori(const KakudaiKouzoutai& run) { return static_cast<float>(Val(run.Get(kk::Kyori))); }

}  // namespace

std::string SpeedText(float v) {
  // The product is taken in double from the single, as the stored texts were.
  double scaled = std::floor(static_cast<double>(v) * 100000.0);
  // Only a speed no run can have gets here; it must not become undefined behaviour.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9e17) return std::string(7, '0');
  std::string text = IntText(static_cast<long long>(scaled) + 10000000LL);
  return text.size() > 7 ? text.substr(text.size() - 7) : text;
}

std::string SumText(float s) {
  // 64-bit, so that sums the 32-bit original could not hold still get their digits.
  double scaled = std::floor(static_cast<double>(s) * 1000000.0);
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9e17) return std::string(7, '0');
  return Characters2To8(static_cast<long long>(scaled) + 100000000LL);
}

std::string CountText(std::int64_t c) { return Characters2To8(c + 10000000LL); }

std::string AgariSpeed(const KakudaiKouzoutai& run) {
  if (run.Get(kk::Kohan3F) == "   ") return std::string(7, ' ');
  float metres = MarkerMetres(run);
  float t3 = Kohan3FTenths(run);
  float v = 0.0f;
  // metres / t3 tenths of a second, in km/h: 21600 = 600 * 36, 7200 = 200 * 36.
  if (metres != 0.0f && t3 != 0.0f) v = (metres * 36.0f) / t3;
  return SpeedText(v);
}

bool PaceHasNoTime(const KakudaiKouzoutai& run) {
  if (run.Get(kk::Kohan3F) == "   " || MarkerMetres(run) == 0.0f) return false;
  float t3 = Kohan3FTenths(run);
  return t3 != 0.0f && SohaTimeTenths(run) - t3 == 0.0f;
}

std::string PaceSpeed(const KakudaiKouzoutai& run) {
  if (run.Get(kk::Kohan3F) == "   ") return std::string(7, ' ');
  float metres = MarkerMetres(run);
  float t3 = Kohan3FTenths(run);
  float v = 0.0f;
  if (metres != 0.0f && t3 != 0.0f) {
    float tenths = SohaTimeTenths(run) - t3;
    // A finishing time equal to the last-3F time leaves the pace without a
    // time to divide by: the run gets a zero pace instead of a bogus figure.
    if (tenths == 0.0f) return std::string(7, '0');
    float per_tenth = (Kyori(run) - metres) / tenths;  // metres per tenth of a second
    v = per_tenth * 36.0f;
  }
  return SpeedText(v);
}

std::string SohaSpeed(const KakudaiKouzoutai& run) {
  std::string_view soha = run.Get(kk::SohaTime);
  float v = 0.0f;
  if (!IsBlankField(soha) && Val(soha) != 0.0) {
    float tenths = SohaTimeTenths(run);
    if (tenths != 0.0f) {
      float per_tenth = Kyori(run) / tenths;
      v = per_tenth * 36.0f;
    }
  }
  return SpeedText(v);
}

}  // namespace kov
