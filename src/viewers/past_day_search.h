#pragma once
// The search for past meeting days that the past-record window and the
// big-payout list share: every day whose results-mode run left the file
// TEKICHU/<DayKey><suffix>, newest date first and, within a date, by course
// code, meeting number and meeting day ascending.
//
// The days searched are those a DayKey can name from 1 January 2020 to the end
// of the current year: course codes 01-10, meeting numbers 01-07, meeting days
// 01-12 and any day 01-31 of a month (a 30 February too; no calendar test).
// The folder is listed once; no file is probed by name. Only regular files
// are read: a folder, a FIFO or a device named like a day file is passed over
// and named (opening a FIFO would wait for a writer for good).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/status_board.h"
#include "presentation/step_notes.h"
#include "records/race_keys.h"

namespace kov {

inline constexpr int kOldestPastYear = 2020;
inline constexpr int kPastDayStatusBox = 6;  // the main window's Text6

// The keys of the searched days that have TEKICHU/<key><suffix> under
// AppFolder as a regular file, in search order. A missing TEKICHU folder gives
// none. Each searched day's name that is no regular file is a notice in `notes`.
std::vector<keys::DayKey> FindPastDays(std::string_view suffix, int newest_year, StepNotes& notes);

// "2024年03月09日検索中": the progress text of a date.
std::string SearchProgressText(const keys::RaceDate& date);

// The search as the windows run it: before the first day of each date that has
// days, that date's progress text goes into Text6 (then, with
// `process_events`, the user interface may process pending events once); each
// day found is handed to `visit`. The search ends on the progress text of the
// oldest searched date, 1 January 2020.
void SearchPastDays(std::string_view suffix, int newest_year, StatusBoard& board, bool process_events,
                    const std::function<void(const keys::DayKey& day_key)>& visit, StepNotes& notes);

}  // namespace kov
