#pragma once
// The program's number rules, kept in one place:
//  - Int: the largest whole number not above the value (floor, also for negatives);
//  - Val: the leading number of a text, blanks ignored, 0 when there is none;
//  - conversion to a whole number rounds half to even (2.5 -> 2, 3.5 -> 4);
//  - number to text: period as decimal separator whatever the locale, no leading
//    blank, at most 7 significant digits for single and 15 for double precision.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kov {

class NumberOverflow : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// Int(): floor. Kept as a double so that large values are not cut.
double IntFloor(double value);

// Val(): blanks, tabs and line feeds anywhere are skipped; then an optional sign,
// digits with at most one period and an optional exponent (E or D) are read up
// to the first other character. "&H" and "&O" prefixes read hex and octal.
// A number beyond the range of a double ("1e999") is no number and reads 0;
// one too small to hold ("1e-999") reads 0 and is a number.
double Val(std::string_view text);

// True when the whole text (blanks around it allowed) is one number that a
// double can hold.
bool IsNumeric(std::string_view text);

// Round half to even to a whole number.
double RoundHalfEven(double value);

// CInt / CLng: round half to even, then range-check; out of range throws NumberOverflow.
int16_t ToInt16(double value);
int32_t ToInt32(double value);
// The whole part (towards zero) of a number read from a field of whole
// numbers; throws NumberOverflow beyond the range of the result, which only a
// damaged field can give ("1e300" fits in a payout field).
long long WholePart(double value);
int32_t WholePart32(double value);
// CInt / CLng of a text: the text is one number (IsNumeric), rounded half to
// even; none for a text that is no number or out of range ("", "1.2.3", "70000" for 16 bits).
std::optional<int16_t> TextToInt16(std::string_view text);
std::optional<int32_t> TextToInt32(std::string_view text);

// Text of a number, as the program writes numbers into files and boxes.
std::string SingleText(float value);
std::string DoubleText(double value);
std::string IntText(long long value);
// A whole number that keeps a place for its sign: a leading blank for 0 and
// above (" 12"), the minus sign below ("-12"). Captions that line up counts use it.
std::string SignedIntText(long long value);
// The last n characters (bytes) of a text, the whole text when it is shorter:
// with a pad in front it right-aligns a number in a fixed width and keeps only
// the last digits of a longer one (RightChars(" " + IntText(101), 2) is "01").
std::string RightChars(std::string_view text, std::size_t n);
// A whole number right-aligned in two characters: " 3", "12" (last two digits of a longer one).
std::string RightAligned2(long long value);
// Range tests on code texts compare texts, both bounds included ("2" to "6", "00" to "49").
bool TextInRange(std::string_view text, std::string_view low, std::string_view high);
// True for a non-empty text of the digits 0-9 only.
bool AllDigits(std::string_view text);
// A single-precision value cut down (towards minus infinity) to `decimals`
// places, then written as the text of the nearest single-precision number:
// 1.9999 -> "1.999", -0.0004 -> "-0.001" with 3 places. The cut works on the
// exact value, so a value held just below 1.005 shows as "1.004".
std::string FlooredSingleText(float value, int decimals);

}  // namespace kov
