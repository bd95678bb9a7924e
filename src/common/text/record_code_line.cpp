#include "common/text/record_code_line.h"

#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace kov {

// Room for a usual line at once: the line grows without copies as cells come.
RecordCodeLine::RecordCodeLine() { line_.reserve(256); }

RecordCodeLine::RecordCodeLine(std::string_view code) : RecordCodeLine() { Text(code); }

std::string& RecordCodeLine::NextCell() {
  if (!empty_) line_ += ',';
  empty_ = false;
  return line_;
}

RecordCodeLine& RecordCodeLine::Text(std::string_view cp932) {
  // A double quote would end the cell early and split the line's cells; the
  // text keeps its mark as the closing full-width quote ” (CP932 81 68). No
  // trail byte of CP932 is 0x22, so every 0x22 byte is a quote of its own.
  // The text is written with the codes Windows writes (NEC-selected codes as
  // IBM ones), as every text file of the program is.
  std::string& line = NextCell();
  line += '"';
  for (std::size_t at = 0; at < cp932.size();) {
    const std::size_t quote = cp932.find('"', at);
    AppendCp932AsWindowsWrites(line, cp932.substr(at, quote - at));
    if (quote == std::string_view::npos) break;
    line.append(kCp932ClosingQuote);
    at = quote + 1;
  }
  line += '"';
  return *this;
}

RecordCodeLine& RecordCodeLine::Word(std::string_view utf8) { return Text(EncodeCp932(utf8)); }

RecordCodeLine& RecordCodeLine::TextOrNone(const std::optional<std::string>& cp932) {
  return cp932 ? Text(*cp932) : None();
}

RecordCodeLine& RecordCodeLine::None() {
  NextCell();
  return *this;
}

RecordCodeLine& RecordCodeLine::Number(std::int64_t value) {
  NextCell() += IntText(value);
  return *this;
}

RecordCodeLine& RecordCodeLine::Single(float value) {
  NextCell() += SingleText(value);
  return *this;
}

RecordCodeLine& RecordCodeLine::Double(double value) {
  NextCell() += DoubleText(value);
  return *this;
}

std::string RecordCodeLine::Bytes() const {
  std::string out;
  out.reserve(line_.size() + 2);
  AppendTo(out);
  return out;
}

void RecordCodeLine::AppendTo(std::string& out) const {
  out += line_;
  out += "\r\n";
}

}  // namespace kov
