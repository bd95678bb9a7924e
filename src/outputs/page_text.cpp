#include "outputs/page_text.h"

#include "common/text/cp932.h"

namespace kov {

PageText& PageText::Lit(std::string_view utf8) {
  bytes_ += encoding_ == PageEncoding::kUtf8 ? std::string(utf8) : EncodeCp932(utf8);
  return *this;
}

PageText& PageText::Value(std::string_view cp932) {
  const std::string escaped = HtmlEscaped(cp932);
  bytes_ += encoding_ == PageEncoding::kUtf8 ? DecodeCp932(escaped) : escaped;
  return *this;
}

PageText& PageText::End() {
  bytes_ += "\r\n";
  return *this;
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace kov
