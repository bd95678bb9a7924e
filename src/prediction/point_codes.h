#pragma once
// Point codes: the keys of pairs and trios of one race. A horse number is two
// digits with a leading zero ("01".."18"); a pair code joins two of them
// ("0105"), a trio code three ("010507").
#include <string>
#include <string_view>

namespace kov {

// The two-digit code of horse number n: the last two digits of n + 100.
std::string HorseCode(int n);
std::string PairCode(int j, int k);
std::string TrioCode(int j, int k, int l);
// The horse number of the two-character code at `position` (0-based, in
// characters) of a point code. Throws std::invalid_argument when the point
// code is too short or the two characters are not digits.
int HorseAt(std::string_view point_code, std::size_t position);

}  // namespace kov
