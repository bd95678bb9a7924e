// The number rules and the CP932 text rules over any bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  const std::string_view text = fuzz::AsText(data, size);
  const double value = Val(text);
  // A text that is one number reads as that number; Val never gives more than a double holds.
  if (IsNumeric(text) && std::isnan(value)) std::abort();
  IntFloor(value);
  try {
    ToInt16(value);
  } catch (const NumberOverflow&) {
  }
  try {
    ToInt32(value);
  } catch (const NumberOverflow&) {
  }
  // Numbers written as text read back as numbers.
  const std::string single = SingleText(static_cast<float>(value));
  const std::string dbl = DoubleText(value);
  if (std::isfinite(static_cast<float>(value)) && !IsNumeric(single)) std::abort();
  if (std::isfinite(value) && !IsNumeric(dbl)) std::abort();
  SignedIntText(static_cast<long long>(size));
  const std::string utf8 = DecodeCp932(text);
  EncodeCp932(utf8);
  Cp932CharCount(text);
  Cp932LeftChars(text, size % 17);
  return 0;
}
