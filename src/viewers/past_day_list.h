#pragma once
// The day list of the past-record window KakoSeiseki: every past meeting day
// with a results-mode hit table TEKICHU/<DayKey>tekichu.txt, newest first (see
// past_day_search.h), each shown as the six cells of the table's first line,
// 18 blanks and the DayKey, and kept for the external index in
// TEKICHU/RACEIDYMDLKN.txt.
#include <string>
#include <string_view>
#include <vector>

#include "presentation/step_notes.h"
#include "presentation/status_board.h"
#include "records/race_keys.h"

namespace kov {

inline constexpr const char* kDayKeyListFile = "TEKICHU/RACEIDYMDLKN.txt";
inline constexpr const char* kTekichuSuffix = "tekichu.txt";

struct PastDay {
  keys::DayKey day_key;
  std::string item;  // UTF-8: the List1 item text
};

struct PastDayList {
  std::vector<PastDay> days;
  // Days whose hit table is there but could not be read: not listed, and
  // their lines are in no export this opening rewrites.
  std::vector<keys::DayKey> unread_days;
  // Failures: the day list file that could not be written, the hit tables
  // that could not be read (and the list kept for them). Notices: names of day
  // files that are no regular file, passed over.
  StepNotes notes;
};

// The six header cells (CP932) joined, 18 half-width blanks and the key; UTF-8.
std::string PastDayItemText(const std::vector<std::string>& header_cells, const keys::DayKey& day_key);

// The message of the past-record viewer's opening: how it ended (the days
// shown and the files kept as they were), then the files it could not read
// or write (failures) and the names it passed over (notices); empty when
// clean. `notes` are the day list's and the external index's.
std::string PastRecordViewerMessage(const StepNotes& notes);

// The DayKey of a List1 item: its last 14 characters.
std::string DayKeyOfItem(std::string_view item);

// Load steps 3 and 4 of KakoSeiseki: searches the days (progress in Text6),
// lists every day whose hit table has a non-empty first cell and replaces
// RACEIDYMDLKN.txt with their keys, one per line, CR LF. Without a TEKICHU
// folder the list is empty and nothing is written or told. A hit table that
// cannot be read is named, and RACEIDYMDLKN.txt is then kept as it was: a
// list without that day would drop it from the index.
PastDayList ListPastDays(int newest_year, StatusBoard& board);

}  // namespace kov
