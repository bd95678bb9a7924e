#pragma once
// The code table JRACODE/CodeTable.csv: names for the data service's codes
// (course names of table "2001", weekdays of "2002", sexes of "2202", ...).
// Each window that looks codes up loads its own copy.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "extended/load_status.h"

namespace kov {

inline constexpr const char* kCodeTableFile = "JRACODE/CodeTable.csv";

struct CodeTable {
  static constexpr int kRows = 501;   // rows 0..500
  static constexpr int kFields = 8;   // 0 table number, 1 code, 2..7 names
  // UTF-8 text; rows the file does not fill stay empty.
  std::array<std::array<std::string, kFields>, kRows> rows;
  int rows_read = 0;
};

// Reads the file under AppFolder (CP932, one row of 8 comma-separated values
// per line, values optionally quoted) into `table`, emptied first. Listed in
// the result, each with the line where it starts: a missing or empty file, a
// last line without its line end (a cut file: that row not kept), a
// byte-order mark (skipped), a file saved as UTF-8 (read as UTF-8), a row of
// fewer than 8 values, a quote not closed on its line, a quote inside a value
// or a byte that is not CP932 (each such row not kept, the rows after it
// read), a row of more values (its first 8 kept) and rows beyond 501 (not kept).
LoadStatus LoadCodeTable(CodeTable& table);

// Field `column` (0..7) of the LAST row whose table number and code equal the
// given texts exactly; empty when no row does. A column outside 0..7 throws
// std::out_of_range.
std::string LookupCodeTable(const CodeTable& table, std::string_view table_number, std::string_view code,
                            int column);
// As LookupCodeTable, but tells "no such row" (nullopt) apart from an empty name.
std::optional<std::string> FindCodeTable(const CodeTable& table, std::string_view table_number,
                                         std::string_view code, int column);

}  // namespace kov
