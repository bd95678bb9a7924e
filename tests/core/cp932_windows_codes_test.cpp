// The codes the text files are written with: a character the data service
// delivers in the NEC-selected IBM extension rows (lead bytes 0xED, 0xEE) is
// written as Windows' CP932 encoder writes its Unicode character. Windows
// prefers, for a character with several codes, JIS X 0208 first, then the
// NEC row 13 (0x87..), then the IBM extension (0xFA..0xFC), and never writes
// the NEC-selected rows. The expected codes come from those rules and from
// the order of the two blocks, which list the same 360 kanji in one order:
// NEC-selected 0xED40..0xEEEC, IBM 0xFA5C..0xFC4B (0x7F is never a trail byte).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/record_code_line.h"
#include "outputs/page_text.h"

namespace kov {
namespace {

std::string Pair(unsigned lead, unsigned trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// Every code from `first` to `last` (lead byte, trail byte), trail bytes
// 0x40..0xFC without 0x7F.
std::vector<std::string> Codes(unsigned first, unsigned last) {
  std::vector<std::string> codes;
  for (unsigned code = first; code <= last; ++code) {
    const unsigned trail = code & 0xFF;
    if (trail < 0x40 || trail > 0xFC || trail == 0x7F) continue;
    codes.push_back(Pair(code >> 8, trail));
  }
  return codes;
}

std::string Hex(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    static const char digits[] = "0123456789ABCDEF";
    text += digits[c >> 4];
    text += digits[c & 0xF];
  }
  return text;
}

TEST(Cp932WindowsCodes, TheNecSelectedKanjiAreWrittenWithTheirIbmCodes) {
  const std::vector<std::string> nec = Codes(0xED40, 0xEEEC), ibm = Codes(0xFA5C, 0xFC4B);
  ASSERT_EQ(nec.size(), 360u);
  ASSERT_EQ(ibm.size(), 360u);
  for (std::size_t k = 0; k < nec.size(); ++k) {
    EXPECT_EQ(Hex(Cp932AsWindowsWrites(nec[k])), Hex(ibm[k])) << Hex(nec[k]);
    EXPECT_EQ(DecodeCp932(nec[k]), DecodeCp932(ibm[k])) << "the same character: " << Hex(nec[k]);
  }
}

TEST(Cp932WindowsCodes, TheNecSelectedSignsTakeTheCodeWindowsPrefers) {
  struct Case {
    const char* what;
    std::string delivered, written;
  };
  std::vector<Case> cases = {
      {"髙 (the issue's trainer)", Pair(0xEE, 0xE0), Pair(0xFB, 0xFC)},
      {"纊, the block's first kanji", Pair(0xED, 0x40), Pair(0xFA, 0x5C)},
      {"黑, the block's last kanji", Pair(0xEE, 0xEC), Pair(0xFC, 0x4B)},
      {"￢ (JIS X 0208 has it)", Pair(0xEE, 0xF9), Pair(0x81, 0xCA)},
      {"￤", Pair(0xEE, 0xFA), Pair(0xFA, 0x55)},
      {"＇", Pair(0xEE, 0xFB), Pair(0xFA, 0x56)},
      {"＂", Pair(0xEE, 0xFC), Pair(0xFA, 0x57)},
  };
  // The small roman numerals ⅰ..ⅹ: 0xEEEF.. in the NEC-selected rows, 0xFA40.. in the IBM ones.
  for (unsigned k = 0; k < 10; ++k) cases.push_back({"a small roman numeral", Pair(0xEE, 0xEF + k), Pair(0xFA, 0x40 + k)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(Cp932AsWindowsWrites(c.delivered)), Hex(c.written));
    EXPECT_EQ(DecodeCp932(c.delivered), DecodeCp932(c.written));
  }
}

TEST(Cp932WindowsCodes, EveryOtherByteStaysAsDelivered) {
  struct Case {
    const char* what;
    std::string delivered, written;
  };
  const std::string taka = Pair(0xEE, 0xE0), ibm_taka = Pair(0xFB, 0xFC);
  const std::vector<Case> cases = {
      {"ASCII and kana", "AB 1\xB1\xB2", "AB 1\xB1\xB2"},
      {"0xED and 0xEE as trail bytes", "\x88\xED\x88\xEE", "\x88\xED\x88\xEE"},
      {"the IBM code itself", ibm_taka, ibm_taka},
      {"JIS X 0208's ￢ and the NEC row 13's Ⅰ", "\x81\xCA\x87\x54", "\x81\xCA\x87\x54"},
      {"a code of the rows that names no character", Pair(0xEE, 0xED) + Pair(0xEE, 0xEE), Pair(0xEE, 0xED) + Pair(0xEE, 0xEE)},
      {"a lead byte at the end, without its trail byte", "A\xEE", "A\xEE"},
      {"in a name between other characters", "\x8D\x82" + taka + "\x8E\x52", "\x8D\x82" + ibm_taka + "\x8E\x52"},
      {"after a two-byte character whose trail byte is 0xEE", "\x88\xEE" + taka, "\x88\xEE" + ibm_taka},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(Cp932AsWindowsWrites(c.delivered)), Hex(c.written));
  }
}

// The two places the text files take delivered text: a text cell of a
// record-code line, and a value of a CP932 web text. A UTF-8 page shows the
// same character either way.
TEST(Cp932WindowsCodes, TheWritersCellsAndPageValuesCarryTheWindowsCodes) {
  const std::string delivered = "\x8D\x82" + Pair(0xEE, 0xE0) + "\"A";
  EXPECT_EQ(Hex(RecordCodeLine("HS").Text(delivered).Bytes()),
            Hex("\"HS\",\"\x8D\x82" + Pair(0xFB, 0xFC) + "\x81\x68" + "A\"\r\n"));
  EXPECT_EQ(Hex(PageText(PageEncoding::kCp932).Value(delivered).Bytes()),
            Hex("\x8D\x82" + Pair(0xFB, 0xFC) + "&quot;A"));
  EXPECT_EQ(PageText(PageEncoding::kUtf8).Value(delivered).Bytes(), "高髙&quot;A");
}

}  // namespace
}  // namespace kov
