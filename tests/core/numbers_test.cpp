#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace kov {
namespace {

TEST(Numbers, IntIsFloorAndConversionRoundsHalfToEven) {
  EXPECT_EQ(IntFloor(2.7), 2);
  EXPECT_EQ(IntFloor(-2.1), -3);
  struct Case { double in; int out; };
  for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.51, 3}})
    EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
  EXPECT_THROW(ToInt16(32767.6), NumberOverflow);
  EXPECT_EQ(ToInt32(40000.5), 40000);
}

TEST(Numbers, WholePartCutsTowardsZeroAndRefusesWhatNoWholeNumberHolds) {
  struct Case { double in; long long out; };
  for (Case c : {Case{2.7, 2}, {-2.7, -2}, {123456789.0, 123456789}, {9.0e18, 9000000000000000000LL}})
    EXPECT_EQ(WholePart(c.in), c.out) << c.in;
  EXPECT_EQ(WholePart32(-2147483648.5), -2147483647 - 1);
  // A damaged payout field "1e300" and the like: an overflow, not a wrapped number.
  for (double v : {1e300, -1e300, 9.3e18, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_THROW(WholePart(v), NumberOverflow) << v;
  EXPECT_THROW(WholePart32(2147483648.0), NumberOverflow);
  EXPECT_THROW(WholePart32(Val("9e99")), NumberOverflow);
}

TEST(Numbers, ValReadsTheLeadingNumber) {
  struct Case { const char* in; double out; };
  for (Case c : {Case{"", 0}, {"  12 3", 123}, {"1.5abc", 1.5}, {"-0042", -42}, {"abc", 0},
                 {"1e3", 1000}, {"1D2", 100}, {"&H1F", 31}, {"+7", 7}, {" 0.25.5", 0.25}})
    EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
  EXPECT_TRUE(IsNumeric(" 12.5 "));
  EXPECT_FALSE(IsNumeric("12a"));
  EXPECT_FALSE(IsNumeric("   "));
}

// Val and IsNumeric agree on texts beyond the range of a double: no number.
// Below the range the value is 0 and still a number.
TEST(Numbers, NumbersBeyondTheRangeAreNoNumbers) {
  for (const char* text : {"1e999", "-1e999", "1D400", "0.5e310", "123456789e305"}) {
    EXPECT_FALSE(IsNumeric(text)) << text;
    EXPECT_EQ(Val(text), 0.0) << text;
  }
  for (const char* text : {"1e-999", "0e999", "0.000e500", "1e308", "0.01e310"}) EXPECT_TRUE(IsNumeric(text)) << text;
  EXPECT_EQ(Val("1e-999"), 0.0);
  EXPECT_DOUBLE_EQ(Val("0.01e310"), 1e308);
}

// Switches the C locale to German (comma as decimal separator) for one test.
// When the machine has no German locale compiled, one is compiled into a
// temporary folder from the locale sources (package "locales").
class CommaLocale {
 public:
  CommaLocale() {
    if (Use()) return;
    char pattern[] = "/tmp/kovalta-locale-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    std::string command = "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1) return;
    setenv("LOCPATH", folder_.c_str(), 1);
    Use();
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    if (!folder_.empty()) {
      unsetenv("LOCPATH");
      std::filesystem::remove_all(folder_);
    }
  }
  bool active() const { return active_; }

 private:
  bool Use() {
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr && std::string(std::localeconv()->decimal_point) == ",";
    return active_;
  }
  std::string folder_;
  bool active_ = false;
};

TEST(Numbers, TextHasSevenOrFifteenSignificantDigitsAndAPeriod) {
  CommaLocale comma;  // a comma locale must not change the output
  ASSERT_TRUE(comma.active()) << "no German locale: install the package \"locales\"";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  ASSERT_STREQ(printed, "0,5");  // the locale is in force
  struct SingleCase { float in; const char* out; };
  for (SingleCase c : {SingleCase{0.5f, "0.5"}, {100.f, "100"}, {0.1f, "0.1"}, {-3.25f, "-3.25"},
                       {1234567.8f, "1234568"}, {62.34567f, "62.34567"}, {12345678.f, "1.234568E+07"},
                       {0.f, "0"}})
    EXPECT_EQ(SingleText(c.in), c.out) << c.in;
  EXPECT_EQ(DoubleText(0.1 + 0.2), "0.3");
  EXPECT_EQ(DoubleText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(IntText(-12), "-12");
  EXPECT_DOUBLE_EQ(Val("62.5"), 62.5);  // and numbers are read with the period too
  EXPECT_DOUBLE_EQ(Val("62,5"), 62);
  EXPECT_TRUE(IsNumeric("0.25"));
}

// The text of a single: its exact value rounded once to seven significant
// digits, ties to even, as printf's "%.6e" rounds it; then trailing zeros
// dropped, fixed notation for exponents -5 to 6, else d.ddddddE+xx.
std::string SevenDigitsByPrintf(float value) {
  char sci[40];
  std::snprintf(sci, sizeof sci, "%.6e", static_cast<double>(value));
  std::string s = sci;
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const std::size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent < -5 || exponent >= 7) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int places = std::abs(exponent);
    return out + "E" + (exponent < 0 ? "-" : "+") + (places < 10 ? "0" : "") + std::to_string(places);
  }
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto whole = static_cast<std::size_t>(exponent + 1);
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

TEST(Numbers, SingleTextIsTheExactValueRoundedOnce) {
  std::vector<float> values;
  // Singles of every order of magnitude from 1e-8 to 1e18 by their bits.
  for (std::uint32_t bits = 0x32000000u; bits < 0x5E000000u; bits += 4999u) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    values.push_back(f);
  }
  // Exact ties (to even: 1234568, 4882812), values that round up to the next
  // power of ten, and the neighbours of powers of ten.
  for (float f : {12345685.f, 12345675.f, 16777215.f, 0.00048828125f, 0.000244140625f, 9999999.5f, 99999995.f,
                  0.99999997f, 1e-5f, 1e7f, 1e15f, 1e-6f, 0.1f, 3.4e38f, 1.2e-38f})
    for (float n : {std::nextafter(f, 0.f), f, std::nextafter(f, 1e38f)}) values.push_back(n);
  for (int k = 1; k <= 40; ++k) values.push_back(std::ldexp(1.f, -k));
  for (int i = 1; i <= 2000; ++i) values.push_back(static_cast<float>(i) / 64.f + 10000000.f * static_cast<float>(i % 3));
  for (float f : values) {
    ASSERT_EQ(SingleText(f), SevenDigitsByPrintf(f)) << f;
    ASSERT_EQ(SingleText(-f), SevenDigitsByPrintf(-f)) << -f;
  }
}

TEST(Numbers, WholeDigitTextsAreNumbers) {
  for (const char* text : {"7", " 07 ", "-12", "+3", "0000", "123456789012345678901234567890"})
    EXPECT_TRUE(IsNumeric(text)) << text;
  for (const char* text : {"+", "-", "1 2", "--1", "1-", "", "0x1"}) EXPECT_FALSE(IsNumeric(text)) << text;
  EXPECT_FALSE(IsNumeric(std::string(400, '9')));   // beyond the range of a double
  EXPECT_TRUE(IsNumeric(std::string(300, '9')));
}

TEST(Cp932, NamesRoundTripIncludingExtensionRows) {
  for (const char* name : {"髙橋", "山﨑", "～", "①Ⅳ", "サクラバクシンオー", "ｱｲﾈｽﾌｳｼﾞﾝ", "\\~"}) {
    std::string bytes = EncodeCp932(name);
    EXPECT_EQ(DecodeCp932(bytes), name);
  }
  EXPECT_EQ(EncodeCp932("～"), "\x81\x60");  // U+FF5E is the CP932 wave dash
  EXPECT_EQ(EncodeCp932("髙"), "\xFB\xFC");
  EXPECT_EQ(EncodeCp932("\\"), "\\");  // 0x5C stays the backslash
  EXPECT_EQ(Cp932CharCount(EncodeCp932("髙橋A")), 3u);
  EXPECT_EQ(Cp932LeftChars(EncodeCp932("髙橋A"), 1), EncodeCp932("髙"));
  EXPECT_EQ(DecodeCp932("A\x82"), "A\xEF\xBF\xBD");  // a cut lead byte does not throw
}

// The system's CP932 converter is the rule for every character: each byte
// pair and single byte, between ASCII letters and twice over, decodes as the
// converter gives it, and what it cannot read (a pair it does not know, a cut
// lead byte) becomes U+FFFD for one byte, the reading going on after it.
std::string ByTheConverter(std::string_view cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out;
  const char* src = cp932.data();
  std::size_t left = cp932.size();
  while (left > 0) {
    char buffer[64];
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t r = iconv(cd, const_cast<char**>(&src), &left, &dst, &room);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";
      ++src;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

TEST(Cp932, EveryCharacterDecodesAsTheConverterReadsIt) {
  std::vector<std::string> texts;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    texts.push_back(std::string("A") + static_cast<char>(lead) + "B");
    texts.push_back(std::string("A") + static_cast<char>(lead));  // cut at the end
    for (int trail = 0x20; trail <= 0xFF; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      texts.push_back("A" + pair + "B" + pair);
    }
  }
  for (const std::string& text : texts) ASSERT_EQ(DecodeCp932(text), ByTheConverter(text)) << text;
}

// Encoding follows the converter alike: every character of the basic plane,
// between ASCII letters, encodes as the converter gives it, and one it has no
// CP932 form for, or a sequence that is no UTF-8, becomes "?".
TEST(Cp932, EveryCharacterEncodesAsTheConverterWritesIt) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  auto single = [&](const std::string& utf8) {
    std::string out(16, '\0');
    char* src = const_cast<char*>(utf8.data());
    std::size_t left = utf8.size(), room = out.size();
    char* dst = out.data();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1)) return std::string("?");
    out.resize(out.size() - room);
    return out;
  };
  for (char32_t point = 0x80; point <= 0xFFFF; ++point) {
    if (point >= 0xD800 && point <= 0xDFFF) continue;
    std::string utf8;
    if (point < 0x800) {
      utf8 = {static_cast<char>(0xC0 | point >> 6), static_cast<char>(0x80 | (point & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | point >> 12), static_cast<char>(0x80 | (point >> 6 & 0x3F)),
              static_cast<char>(0x80 | (point & 0x3F))};
    }
    const std::string one = single(utf8);
    ASSERT_EQ(EncodeCp932("A" + utf8 + "B" + utf8), "A" + one + "B" + one) << static_cast<unsigned>(point);
  }
  iconv_close(cd);
  EXPECT_EQ(EncodeCp932("A\xE6\x9D"), "A?");           // a cut sequence
  EXPECT_EQ(EncodeCp932("\xC0\xAF\xE6\x9D\xB1"), "?" + EncodeCp932("東"));  // an overlong one, as one sequence
  EXPECT_EQ(EncodeCp932("\xF0\x9F\x98\x80x"), "?x");  // beyond the basic plane
}

}  // namespace
}  // namespace kov
