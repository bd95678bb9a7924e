#include "common/text/cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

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

  // The whole of a short `in` converted into `out`; false when any of it
  // cannot be converted (nothing is then replaced).
  bool Exact(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[32];
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    const char* src = in.data();
    std::size_t left = in.size();
    if (iconv(cd_, const_cast<char**>(&src), &left, &dst, &room) == static_cast<std::size_t>(-1) || left != 0)
      return false;
    out.assign(buffer, static_cast<std::size_t>(dst - buffer));
    return true;
  }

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

// Characters converted through a table learnt from the converter: each
// character is converted by the converter when first met and looked up after.
// Names and words are converted by the thousand, and the same few hundred
// characters make them up. A text with a character the converter does not
// take whole (a cut or unknown sequence) is left to the converter, which
// replaces what it cannot read.
//
// An entry: the converted bytes in the low three bytes, their count in the top one.
constexpr std::uint32_t kUnknown = 0, kInvalid = 0xFFFFFFFF;

std::uint32_t Learn(Converter& converter, std::string_view character) {
  std::string converted;
  if (!converter.Exact(character, converted) || converted.empty() || converted.size() > 3) return kInvalid;
  std::uint32_t entry = static_cast<std::uint32_t>(converted.size()) << 24;
  for (std::size_t k = 0; k < converted.size(); ++k)
    entry |= static_cast<std::uint32_t>(static_cast<unsigned char>(converted[k])) << (8 * k);
  return entry;
}

void AppendEntry(std::string& out, std::uint32_t entry) {
  const std::size_t length = entry >> 24;
  for (std::size_t k = 0; k < length; ++k) out += static_cast<char>(entry >> (8 * k));
}

// CP932 to UTF-8: a table per byte pair (lead byte first) and per single byte.
class DecodeTable {
 public:
  explicit DecodeTable(Converter& converter) : converter_(converter), pairs_(1 << 16, kUnknown) {
    singles_.fill(kUnknown);
  }

  // False when the text has a character the table cannot give.
  bool Decode(std::string_view cp932, std::string& out) {
    out.reserve(cp932.size() * 3 / 2 + 8);
    for (std::size_t i = 0; i < cp932.size();) {
      const auto b = static_cast<unsigned char>(cp932[i]);
      if (b < 0x80) {  // ASCII stands as it is, as the converter leaves it
        out += static_cast<char>(b);
        ++i;
        continue;
      }
      std::uint32_t* entry = &singles_[b];
      std::size_t width = 1;
      if (IsCp932LeadByte(b)) {
        if (i + 1 >= cp932.size()) return false;
        width = 2;
        entry = &pairs_[static_cast<std::size_t>(b) << 8 | static_cast<unsigned char>(cp932[i + 1])];
      }
      if (*entry == kUnknown) *entry = Learn(converter_, cp932.substr(i, width));
      if (*entry == kInvalid) return false;
      AppendEntry(out, *entry);
      i += width;
    }
    return true;
  }

 private:
  Converter& converter_;
  std::array<std::uint32_t, 256> singles_;
  std::vector<std::uint32_t> pairs_;
};

// UTF-8 to CP932: a table per character of the basic plane, read from its
// well-formed two- or three-byte sequence.
class EncodeTable {
 public:
  explicit EncodeTable(Converter& converter) : converter_(converter), points_(1 << 16, kUnknown) {}

  // False when the text has a sequence the table cannot give.
  bool Encode(std::string_view utf8, std::string& out) {
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      if (b < 0x80) {
        out += static_cast<char>(b);
        ++i;
        continue;
      }
      std::size_t width = 0;
      std::uint32_t point = 0;
      if (b >= 0xC2 && b <= 0xDF) width = 2, point = b & 0x1Fu;
      else if (b >= 0xE0 && b <= 0xEF) width = 3, point = b & 0x0Fu;
      else return false;
      if (i + width > utf8.size()) return false;
      for (std::size_t k = 1; k < width; ++k) {
        const auto c = static_cast<unsigned char>(utf8[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        point = point << 6 | (c & 0x3Fu);
      }
      if (width == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) return false;
      std::uint32_t& entry = points_[point];
      if (entry == kUnknown) entry = Learn(converter_, utf8.substr(i, width));
      if (entry == kInvalid) return false;
      AppendEntry(out, entry);
      i += width;
    }
    return true;
  }

 private:
  Converter& converter_;
  std::vector<std::uint32_t> points_;
};

}  // namespace

std::string DecodeCp932(std::string_view cp932) {
  bool ascii = true;
  for (char c : cp932)
    if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
  if (ascii) return std::string(cp932);
  thread_local Converter to_utf8("UTF-8", "CP932");
  thread_local DecodeTable table(to_utf8);
  std::string out;
  if (table.Decode(cp932, out)) return out;
  return to_utf8.Run(cp932, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

std::string EncodeCp932(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
  if (ascii) return std::string(utf8);
  thread_local Converter to_cp932("CP932", "UTF-8");
  thread_local EncodeTable table(to_cp932);
  std::string out;
  if (table.Encode(utf8, out)) return out;
  return to_cp932.Run(utf8, "?", Utf8SequenceLength);
}

namespace {

constexpr unsigned char kNecSelectedFirstLead = 0xED, kNecSelectedLastLead = 0xEE;

// The code Windows writes for each code of the NEC-selected rows, learnt once
// from the converters (glibc's CP932 encoder gives a character with several
// codes the one Windows gives); an empty entry keeps the delivered code.
class WindowsCodes {
 public:
  WindowsCodes() {
    for (unsigned lead = kNecSelectedFirstLead; lead <= kNecSelectedLastLead; ++lead)
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::string unicode = DecodeCp932(std::string_view(pair, 2));
        if (unicode.find("\xEF\xBF\xBD") != std::string::npos) continue;
        std::string written = EncodeCp932(unicode);
        if (written.size() == 2 && written != std::string_view(pair, 2)) At(lead, trail) = std::move(written);
      }
  }
  // The code to write for the pair; empty when it stays.
  const std::string& Of(unsigned char lead, unsigned char trail) const { return codes_[Index(lead, trail)]; }

 private:
  static std::size_t Index(unsigned lead, unsigned trail) { return (lead - kNecSelectedFirstLead) << 8 | trail; }
  std::string& At(unsigned lead, unsigned trail) { return codes_[Index(lead, trail)]; }
  std::array<std::string, 2 * 256> codes_;
};

}  // namespace

void AppendCp932AsWindowsWrites(std::string& out, std::string_view cp932) {
  // Nearly every text holds none of these bytes, as lead or trail byte.
  if (cp932.find_first_of("\xED\xEE") == std::string_view::npos) {
    out.append(cp932);
    return;
  }
  static const WindowsCodes codes;
  std::size_t run = 0;
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    if (!IsCp932LeadByte(b) || i + 1 >= cp932.size()) {
      ++i;
      continue;
    }
    if (b >= kNecSelectedFirstLead && b <= kNecSelectedLastLead) {
      const std::string& code = codes.Of(b, static_cast<unsigned char>(cp932[i + 1]));
      if (!code.empty()) {
        out.append(cp932.substr(run, i - run));
        out.append(code);
        run = i + 2;
      }
    }
    i += 2;
  }
  out.append(cp932.substr(run));
}

std::string Cp932AsWindowsWrites(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size());
  AppendCp932AsWindowsWrites(out, cp932);
  return out;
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
