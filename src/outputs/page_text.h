#pragma once
// The lines of one web text being formed in memory: the page's own literals
// (written in this program as UTF-8) and values from the prediction state
// (CP932 bytes), which are HTML-escaped so that a name from the editable code
// table can never break the markup. Every line ends with CR LF. The whole text
// is kept in the encoding of its file: UTF-8 for the HTML pages, which declare
// it, CP932 for the WordPress text, like the program's other text files.
#include <string>
#include <string_view>

namespace kov {

enum class PageEncoding { kUtf8, kCp932 };

class PageText {
 public:
  // Room for a race's whole page at once: the text grows by a few hundred
  // small pieces, and growing it step by step copied it over and over.
  explicit PageText(PageEncoding encoding) : encoding_(encoding) { bytes_.reserve(1 << 14); }

  // A literal of the page, as it stands (UTF-8 in the source).
  PageText& Lit(std::string_view utf8);
  // A value of the state (CP932), HTML-escaped.
  PageText& Value(std::string_view cp932);
  // Ends the current line.
  PageText& End();
  // A line of one literal.
  PageText& Line(std::string_view utf8) { return Lit(utf8).End(); }
  // An empty line.
  PageText& EmptyLine() { return End(); }

  PageEncoding Encoding() const { return encoding_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  PageEncoding encoding_;
  std::string bytes_;
};

// "&", "<", ">" and the double quote as HTML character references. Works on
// CP932 bytes as well as UTF-8: none of the four bytes is ever the second byte
// of a CP932 character.
std::string HtmlEscaped(std::string_view text);

}  // namespace kov
