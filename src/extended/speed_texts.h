#pragma once
// The speeds of one run and their 7-character texts, as the computed blocks of
// the extended record hold them. Speeds are km/h in single precision.
#include <cstdint>
#include <string>

#include "records/kakudai_kouzoutai.h"

namespace kov {

// Last 7 characters of floor(v * 100000) + 10000000, the product in double
// precision from the single v: units of 0.00001 km/h with leading zeros.
std::string SpeedText(float v);
// Characters 2..8 of floor(s * 1000000) + 100000000: the sum at the scale of SpeedText.
std::string SumText(float s);
// Characters 2..8 of c + 10000000: c with leading zeros to 7 digits.
std::string CountText(std::int64_t c);

// The run's last-3F, pace and running speed as SpeedText (seven blanks where
// the run has no last-3F time).
std::string AgariSpeed(const KakudaiKouzoutai& run);
std::string PaceSpeed(const KakudaiKouzoutai& run);
std::string SohaSpeed(const KakudaiKouzoutai& run);

// True when PaceSpeed would divide by zero: a computed track code, a last-3F
// time that is not zero and a finishing time equal to it. PaceSpeed gives
// "0000000" then; the speed pass counts such runs for its closing message.
bool PaceHasNoTime(const KakudaiKouzoutai& run);

}  // namespace kov
