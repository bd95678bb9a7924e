#pragma once
// Text conversion between the UTF-8 used inside the program and CP932, the
// Windows code page for Japanese in which every record and output file is kept.
//
// glibc's "CP932" converter is used on purpose: "SHIFT_JIS" maps 0x5C/0x7E to
// the yen sign and overline and rejects the NEC and IBM extension rows
// (髙, 﨑, ①, Ⅳ ...) that horse, jockey and trainer names do contain.
#include <string>
#include <string_view>

namespace kov {

// CP932 bytes -> UTF-8. A byte sequence that is not valid CP932 (for example
// a lead byte cut off at a field boundary) becomes U+FFFD; decoding never fails.
std::string DecodeCp932(std::string_view cp932);

// UTF-8 -> CP932 bytes. A character with no CP932 form becomes '?', as the
// Windows conversion does; encoding never fails.
std::string EncodeCp932(std::string_view utf8);

// CP932 bytes as Windows' conversion writes them. A character of the
// NEC-selected IBM extension rows (lead bytes 0xED and 0xEE), as the data
// service may deliver it, is written with the code Windows' encoder gives its
// Unicode character: the IBM extension's (髙 0xEE 0xE0 -> 0xFB 0xFC, ⅰ 0xEE 0xEF
// -> 0xFA 0x40) or JIS X 0208's (￢ 0xEE 0xF9 -> 0x81 0xCA). Every other byte,
// a code of those rows that names no character among them, stays as it is.
// The text files written from delivered text pass their text through it; the
// working files keep the delivered bytes.
std::string Cp932AsWindowsWrites(std::string_view cp932);
// The same, added to the end of `out`.
void AppendCp932AsWindowsWrites(std::string& out, std::string_view cp932);

// True when the bytes hold characters beyond ASCII and every one of them is
// well-formed UTF-8: a text saved as UTF-8, which read as CP932 gives other
// characters (東京 becomes 譚ｱ莠ｬ). Japanese text in CP932 is next to never
// well-formed UTF-8: its second bytes are mostly ASCII letters and kana.
bool IsUtf8Text(std::string_view bytes);

// Number of characters (not bytes) of a CP932 byte string.
std::size_t Cp932CharCount(std::string_view cp932);

// The first n characters of a CP932 byte string, as bytes.
std::string Cp932LeftChars(std::string_view cp932, std::size_t n);

}  // namespace kov
