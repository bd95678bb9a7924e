#include "acquisition/delivered_record_check.h"

#include <cstdio>
#include <utility>

#include "acquisition/jv_parse.h"
#include "acquisition/replay_record_lines.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "records/jv_fields.h"

namespace kov {
namespace {

bool IsCodeChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool HasKind(std::string_view record) { return record.size() >= 2 && IsCodeChar(record[0]) && IsCodeChar(record[1]); }

std::string Place(std::size_t offset) { return IntText(static_cast<long long>(offset + 1)) + " バイト目"; }

std::string Hex(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

const char* ControlName(unsigned char c) {
  switch (c) {
    case 0x00: return " NUL";
    case 0x09: return " タブ";
    case 0x0A: return " LF";
    case 0x0D: return " CR";
    case 0x1B: return " ESC";
    default: return "";
  }
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // what a byte that is no character shows as

// The first byte of `field` that will show damaged, said as the end of a
// sentence about the field; empty when there is none.
std::string TextFault(std::string_view field) {
  bool plain = true;
  for (char c : field) plain = plain && c >= 0x20 && c <= 0x7E;
  if (plain) return "";
  const std::string shown = DecodeCp932(field);
  bool clean = shown.find(kReplacement) == std::string::npos;
  for (char c : shown) clean = clean && !IsControl(static_cast<unsigned char>(c));
  if (clean) return "";
  for (std::size_t at = 0; at < field.size();) {
    const auto c = static_cast<unsigned char>(field[at]);
    const std::string place = "の " + IntText(static_cast<long long>(at + 1)) + " バイト目（";
    if (IsControl(c)) return place + Hex(c) + ControlName(c) + "）は制御文字です";
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
      ++at;
      continue;
    }
    if (!IsLeadByte(c)) return place + Hex(c) + "）は CP932 の文字ではありません";
    if (at + 1 == field.size()) return place + Hex(c) + "）は 2 バイト文字の前半だけで欄が終わっています";
    const auto trail = static_cast<unsigned char>(field[at + 1]);
    if (!IsTrailByte(trail) || DecodeCp932(field.substr(at, 2)) == kReplacement)
      return place + Hex(c) + " " + Hex(trail) + "）は CP932 の文字ではありません";
    at += 2;
  }
  return "";
}

using NamedField = std::pair<std::string, const std::string*>;

std::vector<NamedField> TextFieldsOf(std::string_view record, RaFields& ra, SeFields& se, UmFields& um) {
  const std::string_view kind = record.substr(0, 2);
  std::vector<NamedField> fields;
  if (kind == "RA") {
    ParseRA(record, ra);
    fields = {{"競走名本題", &ra.Hondai}, {"競走条件名称", &ra.JokenName}};
  } else if (kind == "SE") {
    ParseSE(record, se);
    fields = {{"馬名", &se.Bamei},           {"調教師名略称", &se.ChokyoName},
              {"馬主名", &se.BanusiName},    {"服色標示", &se.Fukushoku},
              {"騎手名略称", &se.KishuName}, {"変更前騎手名略称", &se.KishuNameBefore}};
    for (std::size_t i = 0; i < se.AiteUma.size(); ++i)
      fields.push_back({"相手馬 " + IntText(static_cast<long long>(i + 1)) + " の馬名", &se.AiteUma[i].Bamei});
  } else if (kind == "UM") {
    ParseUM(record, um);
    fields = {{"馬名", &um.Bamei}};
    for (std::size_t i = 0; i < um.Ketto3.size(); ++i)
      fields.push_back({"3代血統 " + IntText(static_cast<long long>(i + 1)) + " の馬名", &um.Ketto3[i].Bamei});
    for (NamedField field : std::vector<NamedField>{{"調教師名略称", &um.ChokyoName},
                                                    {"招待地域名", &um.ShotaiChiku},
                                                    {"生産者名", &um.BreederName},
                                                    {"産地名", &um.Sanchi},
                                                    {"馬主名", &um.BanusiName}})
      fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace

std::vector<std::string> DamagedTextFields(std::string_view record) {
  RaFields ra;
  SeFields se;
  UmFields um;
  std::vector<std::string> faults;
  for (const auto& [name, field] : TextFieldsOf(record, ra, se, um))
    if (std::string fault = TextFault(*field); !fault.empty()) faults.push_back(name + fault);
  return faults;
}

std::string DeliveredLineFault(std::string_view record) {
  const bool ends_in_lf = !record.empty() && record.back() == '\n';
  const std::size_t cr = record.find('\r');
  if (!ends_in_lf) {
    // A file whose lines end in CR alone comes as one line: the file's end or
    // the longest record cuts it.
    if (cr != std::string_view::npos && cr + 1 < record.size())
      return "行の終わりが CR だけで LF がありません（" + Place(cr) + "に CR。改行が CR だけのファイルです）";
    if (record.size() >= kLongestRecordLine) return "";
    return "ファイルの終わりで切れていて、末尾に CR LF がありません";
  }
  if (record.size() < 2 || record[record.size() - 2] != '\r')
    return "行が途中の LF で切れています（LF の前に CR がありません）";
  const std::string_view body = record.substr(0, record.size() - 2);
  // A line feed inside is told as a CR inside is: either splits the record
  // for every reader that takes the file line by line.
  if (const std::size_t inside = body.find_first_of("\r\n"); inside != std::string_view::npos)
    return "途中（" + Place(inside) + "）に " + (body[inside] == '\r' ? "CR" : "LF") + " があります";
  if (body.size() < 3 || !HasKind(body)) return "先頭にレコード種別（英大文字か数字の 2 文字）がありません";
  return "";
}

std::string DeliveredLineEnds(std::string_view record) {
  const bool ends_in_lf = !record.empty() && record.back() == '\n';
  if (!ends_in_lf) {
    const std::size_t cr = record.find('\r');
    return cr != std::string_view::npos && cr + 1 < record.size() ? std::string(kCrOnlyLineEnds) : "";
  }
  return record.size() < 2 || record[record.size() - 2] != '\r' ? "改行が LF だけ" : "";
}

std::string DeliveredRecordLabel(std::string_view record) {
  if (!HasKind(record)) return "レコード";
  return " " + std::string(record.substr(0, 2)) + " レコード";
}

}  // namespace kov
