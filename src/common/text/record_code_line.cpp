#include "common/text/record_code_line.h"

#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace kov {

RecordCodeLine::RecordCodeLine(std::string_view code) { Text(code); }

RecordCodeLine& RecordCodeLine::Text(std::string_view cp932) {
  // A double quote would end the cell early and split the line's cells; the
  // text keeps its mark as the closing full-width quote ” (CP932 81 68). No
  // trail byte of CP932 is 0x22, so every 0x22 byte is a quote of its own.
  std::string text;
  text.reserve(cp932.size());
  for (char c : cp932) {
    if (c == '"') text += kCp932ClosingQuote;
    else text += c;
  }
  cells_.emplace_back(std::move(text));
  bare_.push_back(false);
  return *this;
}

RecordCodeLine& RecordCodeLine::Word(std::string_view utf8) { return Text(EncodeCp932(utf8)); }

RecordCodeLine& RecordCodeLine::TextOrNone(const std::optional<std::string>& cp932) {
  return cp932 ? Text(*cp932) : None();
}

RecordCodeLine& RecordCodeLine::None() {
  cells_.emplace_back(std::nullopt);
  bare_.push_back(false);
  return *this;
}

RecordCodeLine& RecordCodeLine::Number(std::int64_t value) {
  cells_.emplace_back(IntText(value));
  bare_.push_back(true);
  return *this;
}

RecordCodeLine& RecordCodeLine::Single(float value) {
  cells_.emplace_back(SingleText(value));
  bare_.push_back(true);
  return *this;
}

RecordCodeLine& RecordCodeLine::Double(double value) {
  cells_.emplace_back(DoubleText(value));
  bare_.push_back(true);
  return *this;
}

std::string RecordCodeLine::Bytes() const {
  std::string out;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (i > 0) out += ',';
    if (!cells_[i]) continue;
    if (bare_[i]) {
      out += *cells_[i];
    } else {
      out += '"';
      out += *cells_[i];
      out += '"';
    }
  }
  out += "\r\n";
  return out;
}

}  // namespace kov
