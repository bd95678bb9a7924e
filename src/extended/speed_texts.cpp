#include "extended/speed_texts.h"

namespace kov {

// Placeholders until the speed rules are in: every text is blank.
std::string SpeedText(float) { return std::string(7, ' '); }
std::string SumText(float) { return std::string(7, ' '); }
std::string CountText(std::int64_t) { return std::string(7, ' '); }
std::string AgariSpeed(const KakudaiKouzoutai&) { return std::string(7, ' '); }
std::string PaceSpeed(const KakudaiKouzoutai&) { return std::string(7, ' '); }
std::string SohaSpeed(const KakudaiKouzoutai&) { return std::string(7, ' '); }

}  // namespace kov
