#include "common/text/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kov {
namespace {

// One converter per direction and thread; iconv descriptors are stateful.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; on an invalid or unconvertible sequence appends `replacement`
  // and skips `skip_bytes(in)` input bytes.
  template <class Skip>
  std::string Run(std::string_view in, std::string_view replacement, Skip skip_bytes) {
    std::string out;
    out.reserve(in.size() * 3 / 2 + 8);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[4096];
    const char* src = in.data();
    std::size_t left = in.size();
    while (left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      std::size_t r = iconv(cd_, const_cast<char**>(&src), &left, &dst, &room);
      out.append(buffer, dst - buffer);
      if (r == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        out.append(replacement);
        std::size_t n = std::min(left, skip_bytes(std::string_view(src, left)));
        src += n;
        left -= n;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

std::size_t Utf8SequenceLength(std::string_view s) {
  unsigned char c = static_cast<unsigned char>(s[0]);
  std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::max<std::size_t>(1, std::min(n, s.size()));
}

bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string DecodeCp932(std::string_view cp932) {
  bool ascii = true;
  for (char c : cp932)
    if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
  if (ascii) return std::string(cp932);
  thread_local Converter to_utf8("UTF-8", "CP932");
  return to_utf8.Run(cp932, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

std::string EncodeCp932(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
  if (ascii) return std::string(utf8);
  thread_local Converter to_cp932("CP932", "UTF-8");
  return to_cp932.Run(utf8, "?", Utf8SequenceLength);
}

std::size_t Cp932CharCount(std::string_view cp932) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < cp932.size(); ++count)
    i += (IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size()) ? 2 : 1;
  return count;
}

std::string Cp932LeftChars(std::string_view cp932, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < cp932.size(); ++k)
    i += (IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size()) ? 2 : 1;
  return std::string(cp932.substr(0, i));
}

bool IsUtf8Text(std::string_view bytes) {
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes C2..F4 with one to three continuation bytes 80..BF.
    const std::size_t more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    if (more == 0 || i + more >= bytes.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto t = static_cast<unsigned char>(bytes[i + k]);
      if (t < 0x80 || t > 0xBF) return false;
    }
    beyond_ascii = true;
    i += more + 1;
  }
  return beyond_ascii;
}

}  // namespace kov
