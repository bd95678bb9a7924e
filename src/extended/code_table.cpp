#include "extended/code_table.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "extended/package_file.h"
#include "extended/value_stream.h"

namespace kov {

LoadStatus LoadCodeTable(CodeTable& table) {
  table = CodeTable{};
  LoadStatus status;
  const std::string name = AppFile(kCodeTableFile);
  std::string bytes;
  std::optional<std::filesystem::path> path = FindPackageFile(kCodeTableFile);
  if (!path) {
    status.Add(name + " がありません。");
    return status;
  }
  // A table that is there but cannot be read is no missing one: names read as empty would be written out.
  if (const std::string why = ReadWholeFileOrReason(*path, bytes); !why.empty()) {
    status.AddDamage(UnreadableText(name, why) + "。");
    return status;
  }
  ValueStream stream(bytes);
  const auto at_line = [&name](std::size_t line) { return name + " の " + IntText(static_cast<long long>(line)) + " 行目"; };
  if (stream.HadByteOrderMark())
    status.Add(at_line(1) + "の先頭に BOM（UTF-8 の印）があります。読み飛ばしました。CP932 で保存して下さい。");
  if (stream.AtEnd()) {
    status.Add(name + " は空です。");
    return status;
  }
  // Read as CP932, a file saved as UTF-8 would give other names without a
  // word; it is told, and read as what it is.
  const bool utf8 = IsUtf8Text(std::string_view(bytes).substr(stream.HadByteOrderMark() ? 3 : 0));
  if (utf8) status.Add(name + " は UTF-8 で保存されています（CP932 ではありません）。UTF-8 として読みました。CP932 で保存して下さい。");
  constexpr std::string_view kNotDecoded = "\xEF\xBF\xBD";  // U+FFFD, what DecodeCp932 gives for a byte that is not CP932
  // A row is the values of one line; a row that is short or long, or whose
  // quotes or bytes are wrong, is reported with its line, so that the fault is
  // found where it is, and the rows after it stay in step.
  long long rows_in_file = 0;
  // A file whose last line has no line end was cut while it was written or
  // copied: that line's last value may be a name cut short, so it is not kept.
  std::size_t cut_line = 0;
  if (!bytes.empty() && bytes.back() != '\n') cut_line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::string value;
  bool more = stream.Next(value);
  while (more) {
    const std::size_t line = stream.Line();
    std::array<std::string, CodeTable::kFields> row;
    int fields = 0;
    bool unclosed = false, stray = false, not_cp932 = false;
    while (more && stream.Line() == line) {
      if (fields < CodeTable::kFields) {
        row[fields] = utf8 ? value : DecodeCp932(value);
        not_cp932 = not_cp932 || row[fields].find(kNotDecoded) != std::string::npos;
      }
      ++fields;
      unclosed = unclosed || stream.UnclosedQuote();
      stray = stray || stream.StrayQuote();
      more = stream.Next(value);
    }
    if (line == cut_line) {
      status.Add(at_line(line) + "は行末に改行（CR LF）がなく、途中で切れています。この行は使いません。");
      continue;
    }
    if (unclosed) {
      status.Add(at_line(line) + "の引用符 \" が行末までに閉じていません。この行は使いません。");
      continue;
    }
    if (stray) {
      status.Add(at_line(line) + "の値の中に引用符 \" があります。この行は使いません。");
      continue;
    }
    if (not_cp932) {
      status.Add(at_line(line) + "に CP932 の文字ではないバイトがあります。この行は使いません。");
      continue;
    }
    if (fields < CodeTable::kFields) {
      status.Add(at_line(line) + "は値が " + IntText(fields) + " 個しかありません（8 個必要）。この行は使いません。");
      continue;
    }
    if (fields > CodeTable::kFields)
      status.Add(at_line(line) + "は値が " + IntText(fields) + " 個あります（8 個まで）。9 個目からは使いません。");
    if (rows_in_file < CodeTable::kRows) table.rows[rows_in_file] = row;
    ++rows_in_file;
  }
  table.rows_read = static_cast<int>(std::min<long long>(rows_in_file, CodeTable::kRows));
  if (rows_in_file > CodeTable::kRows)
    status.Add(name + " は " + IntText(rows_in_file) + " 行あり、上限の " + IntText(CodeTable::kRows) +
               " 行を超えています。" + IntText(CodeTable::kRows + 1) + " 行目からは使いません。");
  return status;
}

std::optional<std::string> FindCodeTable(const CodeTable& table, std::string_view table_number,
                                         std::string_view code, int column) {
  if (column < 0 || column >= CodeTable::kFields)
    throw std::out_of_range("code table column " + std::to_string(column) + " is outside 0..7");
  // From the last row backwards: the first match found is the last one in the file.
  for (int r = CodeTable::kRows - 1; r >= 0; --r) {
    const auto& row = table.rows[r];
    if (row[0] == table_number && row[1] == code) return row[column];
  }
  return std::nullopt;
}

std::string LookupCodeTable(const CodeTable& table, std::string_view table_number, std::string_view code,
                            int column) {
  return FindCodeTable(table, table_number, code, column).value_or(std::string());
}

}  // namespace kov
