#include "outputs/page_text.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "common/text/cp932.h"

namespace kov {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The page's literals in CP932, each converted once per thread: the same few
// dozen literals stand in every race's text.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

const std::string& EncodedLiteral(std::string_view utf8) {
  thread_local std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> encoded;
  auto known = encoded.find(utf8);
  if (known == encoded.end()) known = encoded.emplace(std::string(utf8), EncodeCp932(utf8)).first;
  return known->second;
}

bool IsMarkup(char c) { return c == '&' || c == '<' || c == '>' || c == '"'; }

// Runs of plain characters are added whole, each of the four markup
// characters as its reference.
void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsMarkup(text[i])) continue;
    out.append(text.substr(run, i - run));
    switch (text[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += "&quot;"; break;
    }
    run = i + 1;
  }
  out.append(text.substr(run));
}

}  // namespace

PageText& PageText::Lit(std::string_view utf8) {
  if (encoding_ == PageEncoding::kUtf8 || IsAscii(utf8))
    bytes_ += utf8;
  else
    bytes_ += EncodedLiteral(utf8);
  return *this;
}

PageText& PageText::Value(std::string_view cp932) {
  // The escapes are ASCII and none of the four bytes is a second byte of
  // CP932: escaping before or after the conversion gives the same text.
  if (IsAscii(cp932))
    AppendEscaped(bytes_, cp932);
  else if (encoding_ == PageEncoding::kCp932)
    AppendEscaped(bytes_, Cp932AsWindowsWrites(cp932));
  else
    AppendEscaped(bytes_, DecodeCp932(cp932));
  return *this;
}

PageText& PageText::End() {
  bytes_ += "\r\n";
  return *this;
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

}  // namespace kov
