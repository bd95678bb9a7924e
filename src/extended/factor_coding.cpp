#include "extended/factor_coding.h"

namespace kov {

// Placeholders until the coders are in: every code is empty, nothing is found.
std::string FactorCode(std::size_t, FactorCoderContext&) { return {}; }
int FindSurfaceCategory(const WindowModelSets&, const KakudaiKouzoutai&, int, std::string_view) { return 0; }
void PrevRunCategories(const WindowModelSets&, const KakudaiKouzoutai&, PrevRunLookups&) {}
void PrevRunAgariSum(const WindowModelSets&, const KakudaiKouzoutai&, PrevRunLookups&) {}
void PrevRunPaceSum(const WindowModelSets&, const KakudaiKouzoutai&, PrevRunLookups&) {}

}  // namespace kov
