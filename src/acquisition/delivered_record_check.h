#pragma once
// What the fetches check of every record the data service delivers before
// they keep it: that it is one line of a record at all. A record the service
// could not frame (a CR inside, a line feed without its CR, no kind in front,
// the end of a file whose lines end in CR alone) is a damaged record: the
// fetch leaves it out and names it, and the rest of the week is kept.
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// What is wrong with the framing of a delivered record, as the end of a
// sentence about it ("途中（301 バイト目）に CR があります", and so for an LF
// inside); empty when it is one line ending in CR LF with a kind of two
// letters or digits in front. A line cut to the longest record
// (kLongestRecordLine) without a CR inside is left to the caller's length
// check, which names it.
std::string DeliveredLineFault(std::string_view record);

// The line ends of its file that a record the service could not frame shows,
// as a sentence names them: "改行が CR だけ" when it runs past a CR to the
// file's end or the longest record (the file's lines end in CR alone),
// "改行が LF だけ" when its line feed has no CR before it; empty otherwise.
std::string DeliveredLineEnds(std::string_view record);
inline constexpr std::string_view kCrOnlyLineEnds = "改行が CR だけ";

// Text that will show damaged: for each text field of a delivered RA, SE or
// UM record (names, conditions, colours) that holds a byte that is no CP932
// character (0x80, 0xA0, 0xFD..0xFF, a lead byte without its trail byte) or a
// control character (NUL, TAB, ESC ...), what and where the first one is, as
// "馬名の 5 バイト目（0xFF）は CP932 の文字ではありません". The record is kept as
// delivered: these name it, so that the operator knows which names will show
// damaged. Empty when every text field is clean, and for other kinds.
std::vector<std::string> DamagedTextFields(std::string_view record);

// How a sentence names a delivered record: " SE レコード" when it begins with a
// kind, else "レコード" ("… の 3 件目の SE レコードは …").
std::string DeliveredRecordLabel(std::string_view record);

}  // namespace kov
