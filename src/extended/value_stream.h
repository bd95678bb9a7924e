#pragma once
// The text form of the model files and the code table: values separated by
// commas or line ends, read one at a time from the start. A value in double
// quotes keeps its blanks (category codes rely on that); an unquoted value loses
// the blanks around it. Blanks and line ends before a value are skipped, so
// blank lines hold no value; but a text value read after a comma that ends a
// line (or the text) is the empty value between them, so that a row whose last
// cells are empty ("2007,000,,,,,,") keeps the rows after it in step. A number
// skips line ends even there, as a comma before a line end adds no number.
// Works on CP932 bytes: neither a comma, a quote nor a line end can be the
// second byte of a double-byte character.
#include <cstddef>
#include <string>
#include <string_view>

namespace kov {

class ValueStream {
 public:
  // A UTF-8 byte-order mark at the start (an editor's addition, never part of
  // a value) is skipped; HadByteOrderMark() tells.
  explicit ValueStream(std::string_view bytes);

  // The next value, as bytes; false when the text has no further value.
  bool Next(std::string& value);
  // The text of the next value that is to be read as a number.
  bool NextNumberText(std::string& value);
  // True when nothing but blanks and line ends is left.
  bool AtEnd();

  bool HadByteOrderMark() const { return had_bom_; }
  // The line (from 1) on which the value last read starts. A line ends with
  // CR LF, CR or LF.
  std::size_t Line();
  // The value last read opened a quote that its line never closes: it ends
  // at the line end, so that the next line is still read as its own.
  bool UnclosedQuote() const { return unclosed_quote_; }
  // The value last read has a quote where none can stand: text after its
  // closing quote (""12", whose value is the empty text between the first
  // two quotes) or a quote inside an unquoted value (ab"c).
  bool StrayQuote() const { return stray_quote_; }

 private:
  void SkipToValue();
  void SkipDelimiter();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool empty_value_due_ = false;  // the last comma was followed by a line end or the end
  bool had_bom_ = false;
  bool unclosed_quote_ = false;
  bool stray_quote_ = false;
  std::size_t value_start_ = 0;
  std::size_t counted_to_ = 0;  // line ends before this position are counted in line_
  std::size_t line_ = 1;
};

}  // namespace kov
