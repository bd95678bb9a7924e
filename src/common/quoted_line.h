#pragma once
// One line of comma-separated cells as the program's text outputs write them:
// text cells in double quotes, numeric cells bare (period as decimal
// separator), CR LF at the end. Texts are CP932 bytes and go in unchanged.
#include <string>
#include <string_view>

#include "common/numbers.h"

namespace kov {

class QuotedLine {
 public:
  QuotedLine& Text(std::string_view cp932) { return Cell("\"" + std::string(cp932) + "\""); }
  QuotedLine& Single(float value) { return Cell(SingleText(value)); }
  QuotedLine& Double(double value) { return Cell(DoubleText(value)); }
  QuotedLine& Whole(long long value) { return Cell(IntText(value)); }
  // The line with its CR LF.
  std::string Line() const { return cells_ + "\r\n"; }

 private:
  QuotedLine& Cell(const std::string& cell) {
    if (!first_) cells_ += ',';
    cells_ += cell;
    first_ = false;
    return *this;
  }
  std::string cells_;
  bool first_ = true;
};

}  // namespace kov
