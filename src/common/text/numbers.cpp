#include "common/text/numbers.h"

#include <cmath>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <algorithm>

namespace kov {

double IntFloor(double value) { return std::floor(value); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Collects the characters Val looks at: the text without blanks.
std::string WithoutBlanks(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) s.push_back(c);
  return s;
}

// True when the number text s (digits, period, exponent) names a value beyond
// the range of a double, told from its decimal exponent: the exponent given
// plus the place of the first non-zero digit.
bool TooLarge(const std::string& s) {
  std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  long long place = 0;  // decimal exponent of the first non-zero digit
  bool seen_digit = false, after_period = false;
  long long integer_digits = 0, leading_fraction_zeros = 0;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] == '.') {
      after_period = true;
    } else if (!after_period) {
      if (seen_digit || s[i] != '0') ++integer_digits, seen_digit = true;
    } else if (!seen_digit) {
      if (s[i] == '0') ++leading_fraction_zeros;
      else seen_digit = true;
    }
  }
  if (!seen_digit) return false;  // zero times anything is zero
  place = integer_digits > 0 ? integer_digits - 1 : -(leading_fraction_zeros + 1);
  long long exponent = 0;
  if (i < s.size()) {
    std::size_t j = i + 1;
    bool negative = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    for (; j < s.size(); ++j) exponent = std::min<long long>(exponent * 10 + (s[j] - '0'), 1000000000LL);
    if (negative) exponent = -exponent;
  }
  return place + exponent > 0;  // out of range and above 1: beyond the largest double
}

// Length of the longest number at the start of s (sign, digits, period, exponent).
std::size_t NumberPrefixLength(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  bool period = false;
  while (i < s.size()) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++digits;
    } else if (s[i] == '.' && !period) {
      period = true;
    } else {
      break;
    }
    ++i;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t exp_digits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++exp_digits;
    if (exp_digits > 0) i = j;
  }
  return i;
}

// The value of the number s[0, length); nothing when it lies beyond the range
// of a double ("1e999"). A value too small to hold reads as 0.
std::optional<double> ParsePrefix(std::string s, std::size_t length) {
  s.resize(length);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'e';
  const char* begin = s.c_str();
  if (*begin == '+') ++begin;  // from_chars takes no plus sign
  double value = 0.0;
  auto result = std::from_chars(begin, s.c_str() + s.size(), value);  // locale-independent, unlike strtod
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched both above and below the range;
    // only above it is the text no number.
    if (TooLarge(s)) return std::nullopt;
    return 0.0;
  }
  return value;
}

// The value of a text of whole digits (blanks anywhere, a sign first), as
// the general reading below gives it; nothing for any other text. Fields of
// records are mostly such texts, read by the million.
std::optional<double> WholeDigits(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  int digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // Beyond 15 digits a value may not be held exactly: the general reading rounds it.
      if (++digits > 15) return std::nullopt;
      value = value * 10 + (c - '0');
    } else if (!IsBlank(c)) {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  const double whole = static_cast<double>(value);
  return negative ? -whole : whole;
}

}  // namespace

double Val(std::string_view text) {
  if (const std::optional<double> whole = WholeDigits(text)) return *whole;
  std::string s = WithoutBlanks(text);
  if (s.size() >= 2 && s[0] == '&') {
    int base = (s[1] == 'H' || s[1] == 'h') ? 16 : (s[1] == 'O' || s[1] == 'o') ? 8 : 0;
    if (base != 0) return static_cast<double>(std::strtoll(s.c_str() + 2, nullptr, base));
  }
  std::size_t n = NumberPrefixLength(s);
  return n == 0 ? 0.0 : ParsePrefix(s, n).value_or(0.0);
}

bool IsNumeric(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  if (b == e) return false;
  // A sign and whole digits, the usual field, is a number without reading it;
  // a few hundred digits still lie inside the range of a double.
  std::size_t d = b + (text[b] == '+' || text[b] == '-' ? 1 : 0);
  if (d < e && e - d <= 300 &&
      std::all_of(text.begin() + static_cast<std::ptrdiff_t>(d), text.begin() + static_cast<std::ptrdiff_t>(e),
                  [](char c) { return c >= '0' && c <= '9'; }))
    return true;
  std::string s(text.substr(b, e - b));
  return NumberPrefixLength(s) == s.size() && ParsePrefix(s, s.size()).has_value();
}

double RoundHalfEven(double value) { return std::nearbyint(value); }  // default mode: to nearest even

int16_t ToInt16(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -32768.0 && r <= 32767.0)) throw NumberOverflow("overflow converting to a 16-bit whole number");
  return static_cast<int16_t>(r);
}

int32_t ToInt32(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw NumberOverflow("overflow converting to a 32-bit whole number");
  return static_cast<int32_t>(r);
}

long long WholePart(double value) {
  const double whole = std::trunc(value);
  if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0))
    throw NumberOverflow("overflow converting to a 64-bit whole number");
  return static_cast<long long>(whole);
}

int32_t WholePart32(double value) {
  const double whole = std::trunc(value);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) throw NumberOverflow("overflow converting to a 32-bit whole number");
  return static_cast<int32_t>(whole);
}

std::optional<int16_t> TextToInt16(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  try {
    return ToInt16(Val(text));
  } catch (const NumberOverflow&) {
    return std::nullopt;
  }
}

std::optional<int32_t> TextToInt32(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  try {
    return ToInt32(Val(text));
  } catch (const NumberOverflow&) {
    return std::nullopt;
  }
}

namespace {

// Formats with `digits` significant digits, fixed notation where the exponent
// allows, trailing zeros and a trailing period removed, exponent as E+nn. The
// digits are those of the value rounded once, in scientific notation; fixed
// notation places the same digits around the period.
// The value rounded once to `digits` significant digits: the digits, without
// sign and period (the first never zero), and the decimal exponent of the first.
struct RoundedDigits {
  char significant[32];
  int count = 0;
  int exponent = 0;
};

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL};

// Seven digits of a single, as to_chars rounds them, worked out in whole
// numbers: the single is m * 2^e exactly, so m * 2^e * 10^k is a fraction
// whose quotient and remainder give the digits and the rounding. Singles from
// 1e-5 up to 1e15 only (the fraction's parts then fit in 128 bits), and no
// exact tie: a value exactly halfway is left to to_chars and its tie rule.
// Numbers are formatted by the million in the prediction run; to_chars with
// a precision spends most of that time.
bool SingleDigits(float magnitude, RoundedDigits& out) {
  if (!(magnitude >= 1e-5f && magnitude < 1e15f)) return false;
  int e = 0;
  const float fraction = std::frexp(magnitude, &e);  // magnitude = fraction * 2^e, fraction in [0.5, 1)
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
  e -= 24;
  int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude))));
  using Wide = unsigned __int128;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = 6 - exponent;  // the scale that puts seven digits before the period
    if (k > 12 || k < -12) return false;
    Wide numerator = m, denominator = 1;
    if (e >= 0) numerator <<= e; else denominator <<= -e;
    if (k >= 0) numerator *= kPowersOfTen[k]; else denominator *= kPowersOfTen[-k];
    std::uint64_t quotient = static_cast<std::uint64_t>(numerator / denominator);
    const Wide twice_remainder = 2 * (numerator % denominator);
    if (quotient >= 10000000ULL) { ++exponent; continue; }
    if (quotient < 1000000ULL) { --exponent; continue; }
    if (twice_remainder == denominator) return false;
    if (twice_remainder > denominator && ++quotient == 10000000ULL) quotient = 1000000ULL, ++exponent;
    for (int i = 6; i >= 0; --i, quotient /= 10) out.significant[i] = static_cast<char>('0' + quotient % 10);
    out.count = 7;
    out.exponent = exponent;
    return true;
  }
  return false;
}

RoundedDigits ToCharsDigits(double magnitude, int digits) {
  // to_chars, unlike printf, never uses the locale's decimal separator.
  char buf[64];
  const auto sci = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1);
  // buf: d.ddddde[+-]xx ; the exponent after rounding decides the notation.
  const char* e = std::find(buf, sci.ptr, 'e');
  RoundedDigits out;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), sci.ptr, out.exponent);
  for (const char* c = buf; c < e; ++c)
    if (*c != '.') out.significant[out.count++] = *c;
  return out;
}

std::string FormatSignificant(double value, int digits) {
  if (value == 0.0 || std::isnan(value)) return "0";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  const bool negative = value < 0;
  const double magnitude = negative ? -value : value;
  RoundedDigits rounded;
  const bool single = digits == 7 && static_cast<double>(static_cast<float>(magnitude)) == magnitude;
  if (!single || !SingleDigits(static_cast<float>(magnitude), rounded)) rounded = ToCharsDigits(magnitude, digits);
  const char* significant = rounded.significant;
  const int exponent = rounded.exponent;
  // Trailing zeros dropped.
  int count = rounded.count;
  while (count > 1 && significant[count - 1] == '0') --count;
  std::string text;
  text.reserve(32);
  if (negative) text += '-';
  if (exponent < -5 || exponent >= digits) {
    text += significant[0];
    if (count > 1) {
      text += '.';
      text.append(significant + 1, static_cast<std::size_t>(count - 1));
    }
    // Two exponent digits at least: "E+05", "E-123".
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int places = exponent < 0 ? -exponent : exponent;
    if (places < 10) text += '0';
    char exp[8];
    const auto written = std::to_chars(exp, exp + sizeof exp, places);
    text.append(exp, written.ptr);
    return text;
  }
  if (exponent < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text.append(significant, static_cast<std::size_t>(count));
    return text;
  }
  const int whole = exponent + 1;  // digits before the period
  for (int i = 0; i < whole; ++i) text += i < count ? significant[i] : '0';
  if (count > whole) {
    text += '.';
    text.append(significant + whole, static_cast<std::size_t>(count - whole));
  }
  return text;
}

}  // namespace

std::string SingleText(float value) { return FormatSignificant(static_cast<double>(value), 7); }
std::string DoubleText(double value) { return FormatSignificant(value, 15); }
std::string IntText(long long value) { return std::to_string(value); }
std::string RightChars(std::string_view text, std::size_t n) {
  return std::string(text.size() > n ? text.substr(text.size() - n) : text);
}
std::string RightAligned2(long long value) { return RightChars(" " + IntText(value), 2); }
bool TextInRange(std::string_view text, std::string_view low, std::string_view high) {
  return low <= text && text <= high;
}
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
std::string SignedIntText(long long value) { return value < 0 ? IntText(value) : " " + IntText(value); }

std::string FlooredSingleText(float value, int decimals) {
  // A float times a power of ten up to 10^4 is exact in double, so the floor
  // sees the value itself; + 0.0 turns a -0 into 0.
  const double scale = std::pow(10.0, decimals);
  const double floored = std::floor(static_cast<double>(value) * scale) + 0.0;
  return SingleText(static_cast<float>(floored / scale));
}

}  // namespace kov
