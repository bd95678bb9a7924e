#pragma once
// The two lines that start every race-card and result file of a course-day:
//   "DY","1","<YYYYMMDD>"
//   "PL","1","<meeting>","<course name>","<day>","11"
// The course name is column 4 of the code table's row "2001"/<course code>; a
// course the table does not know gives no cell at all.
#include <string_view>

#include "extended/code_table.h"
#include "common/text/record_code_line.h"
#include "outputs/day_file.h"
#include "records/race_keys.h"

namespace kov {

RecordCodeLine DayLine(const keys::DayKey& day_key);
RecordCodeLine PlaceLine(const keys::DayKey& day_key, const CodeTable& codes);

// Starts the race's block in its day file; a file new in this run is begun
// anew at once with the DY and PL lines. A text that is no day key throws std::invalid_argument
// (DayFile::Begin) and nothing is written.
void BeginDayBlock(DayFile& file, std::string_view day_key, bool results_mode, const CodeTable& codes);

}  // namespace kov
