#pragma once
// The bet CSVs of a race: one file per bet type and race, named
// <folder>/<YYMMDD><course name><RR>R.csv, each line
//   YYYYMMDD,<course code>,<RR>,<bet code>,<horse codes joined by ->,100
// ended by CR LF. Only points that exist are written: a field too small for
// the usual number of bets gives fewer lines, never a fragment of one.
#include <string>
#include <string_view>
#include <vector>

#include "extended/code_table.h"

namespace kov {

enum class BetCsvKind { kUmaren, kWide, kUmatan, kSanrenpuku, kSanrentan };

struct BetCsvRule {
  std::string_view folder;    // "UMAREN" ...
  std::string_view bet_code;  // "04" ...
  int points_taken;           // positions 1..n of the sorted list
};
const BetCsvRule& RuleOf(BetCsvKind kind);

// The file's path relative to the application folder. The course name (UTF-8,
// as the file system takes it) is column 4 of the code table's row
// "2001"/<course code>, made safe for a file name (SafeFileNamePart); a course
// the table does not name leaves nothing between the date and the race
// number. Throws std::invalid_argument for a text that is no race key.
std::string BetCsvPath(std::string_view folder, std::string_view race_key, const CodeTable& codes);

// One line of the form above; `horse_codes` are two-digit codes. Throws
// std::invalid_argument for a text that is no race key.
std::string BetCsvLine(std::string_view race_key, std::string_view bet_code,
                       const std::vector<std::string>& horse_codes);

// All lines of one CSV.
//  kUmaren, kWide: pair codes before the 馬単 ordering, smaller number first;
//  kUmatan: pair codes after it, each as stored and then reversed;
//  kSanrenpuku: trio codes in ascending order;
//  kSanrentan: trio codes fastest first, each in its six orders ABC ACB BAC
//  BCA CAB CBA.
// `points` holds positions 1..count (element 0 unused).
std::string BetCsvText(BetCsvKind kind, std::string_view race_key, const std::vector<std::string>& points,
                       int count);

}  // namespace kov
