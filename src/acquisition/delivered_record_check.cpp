#include "acquisition/delivered_record_check.h"

#include "acquisition/replay_record_lines.h"
#include "common/text/numbers.h"

namespace kov {
namespace {

bool IsCodeChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool HasKind(std::string_view record) { return record.size() >= 2 && IsCodeChar(record[0]) && IsCodeChar(record[1]); }

std::string Place(std::size_t offset) { return IntText(static_cast<long long>(offset + 1)) + " バイト目"; }

}  // namespace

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
  if (const std::size_t inside = body.find('\r'); inside != std::string_view::npos)
    return "途中（" + Place(inside) + "）に CR があります";
  if (body.size() < 3 || !HasKind(body)) return "先頭にレコード種別（英大文字か数字の 2 文字）がありません";
  return "";
}

std::string DeliveredRecordLabel(std::string_view record) {
  if (!HasKind(record)) return "レコード";
  return " " + std::string(record.substr(0, 2)) + " レコード";
}

}  // namespace kov
