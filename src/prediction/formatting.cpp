#include "prediction/formatting.h"

#include <stdexcept>

#include "common/text/numbers.h"

namespace kov {
namespace {

constexpr std::string_view kArrow = "\x81\xa8";  // "→" in CP932

bool IsBlankForm(std::string_view field, std::size_t width) {
  return field.size() == width && field.find_first_not_of(' ') == std::string_view::npos;
}

long long PartValue(std::string_view part) {
  if (part.empty() || !IsNumeric(part)) throw std::invalid_argument("数字ではありません: " + std::string(part));
  return static_cast<long long>(ToInt32(Val(part)));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A horse number right-aligned in two columns, added to `out`. Two digits, or
// a digit beside a blank, are the usual part and are placed as they stand;
// any other part goes through the number rules.
void AddHorse(std::string& out, std::string_view part) {
  if (part.size() == 2) {
    const char a = part[0], b = part[1];
    if (IsDigit(a) && IsDigit(b)) {
      if (a == '0') out += ' ';
      else out += a;
      out += b;
      return;
    }
    if ((a == ' ' && IsDigit(b)) || (IsDigit(a) && b == ' ')) {
      out += ' ';
      out += a == ' ' ? b : a;
      return;
    }
  }
  out += RightAligned2(PartValue(part));
}

std::string Horse(std::string_view part) {
  std::string out;
  AddHorse(out, part);
  return out;
}

void AddPart(std::string& out, std::string_view code, std::size_t index) {
  if (code.size() < 2 * index + 2) throw std::invalid_argument("組番が短すぎます: " + std::string(code));
  AddHorse(out, code.substr(2 * index, 2));
}

std::string JoinParts(std::string_view code, std::initializer_list<std::size_t> order, std::string_view sep) {
  std::string out;
  bool first = true;
  for (std::size_t i : order) {
    if (!first) out += sep;
    first = false;
    AddPart(out, code, i);
  }
  return out;
}


}  // namespace

std::string FormatSanpuku(std::string_view kumi6) {
  if (IsBlankForm(kumi6, 6)) return "";
  return JoinParts(kumi6, {0, 1, 2}, "-");
}

std::string FormatSantan(std::string_view kumi6) {
  if (IsBlankForm(kumi6, 6)) return "";
  return JoinParts(kumi6, {0, 1, 2}, kArrow);
}

std::string FormatUmaren(std::string_view kumi4) {
  if (IsBlankForm(kumi4, 4)) return "";
  return JoinParts(kumi4, {0, 1}, "-");
}

std::string FormatUmatan(std::string_view kumi4) {
  if (IsBlankForm(kumi4, 4)) return "";
  return JoinParts(kumi4, {0, 1}, kArrow);
}

std::string FormatUmaban(std::string_view umaban2) {
  if (IsBlankForm(umaban2, 2)) return "";
  return Horse(umaban2);
}

std::string FormatPay(std::string_view pay9) {
  if (IsBlankForm(pay9, 9)) return "";
  if (pay9.empty() || !IsNumeric(pay9)) throw std::invalid_argument("払戻金ではありません: " + std::string(pay9));
  return IntText(WholePart(Val(pay9)));
}

std::string FormatWakuren(std::string_view kumi2) {
  if (IsBlankForm(kumi2, 2)) return "";
  if (kumi2.size() < 2) throw std::invalid_argument("枠番の組が短すぎます");
  return IntText(PartValue(kumi2.substr(0, 1))) + "-" + IntText(PartValue(kumi2.substr(1, 1)));
}

std::string FormatSantanJun(std::string_view trio6, int order) {
  switch (order) {
    case 1: return JoinParts(trio6, {0, 1, 2}, kArrow);
    case 2: return JoinParts(trio6, {0, 2, 1}, kArrow);
    case 3: return JoinParts(trio6, {1, 0, 2}, kArrow);
    case 4: return JoinParts(trio6, {1, 2, 0}, kArrow);
    case 5: return JoinParts(trio6, {2, 0, 1}, kArrow);
    case 6: return JoinParts(trio6, {2, 1, 0}, kArrow);
  }
  throw std::out_of_range("trio order " + std::to_string(order));
}

std::string FormatSanpukuPoint(std::string_view trio6) { return JoinParts(trio6, {0, 1, 2}, "-"); }

}  // namespace kov
