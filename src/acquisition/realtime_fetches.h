#pragma once
// The real-time fetches of race days (速報), each over the week's race files
// under AppFolder:
//
//  - FetchRealTimeOdds (menu, "Ⅱ"): for each of the last 97 races of
//    "RATHISWEEKNNEW.dat", latest first, the race's odds session; O2, O4, O5
//    and O6 records become lines of "O2RIALTIME.dat" .. "O6RIALTIME.dat".
//  - FetchRealtimeWinOdds (results window): the same walk over the unsorted
//    "RATHISWEEKN.dat"; O1 records become lines of "O1RIALTIME.dat".
//  - FetchRealtimeResults (results window and scratch pass): the results
//    session of each date of RealTimeResultDates; RA, SE and HR records are
//    appended to "RARIALTIME.dat", "SERIALTIME.dat", "HRRIALTIME.dat". These
//    files only grow within a run (start-up deletes them), so a second fetch
//    appends the same records again.
//
// Every record of a kind a fetch keeps is checked first (realtime_record_check.h):
// a record cut short, of a length that is no such record, without its CR LF,
// with letters in its race id or a race date that is no date of the calendar
// is left out and named as a notice, and so is a record whose kind is no kind
// at all. A session whose open or reads fail with a code is a failure: its
// race's or date's records may be missing.
//
// The line files hold only the last fetch: they are built beside the old ones
// and put in place together when the walk has ended; a fetch that fails keeps
// the previous ones. Failures are thrown (std::runtime_error; a lost service as
// RealTimeServiceLost, already shown).
#include <cstddef>

#include "acquisition/data_service.h"
#include "presentation/step_notes.h"

namespace kov {

struct RealTimeFetchCounts {
  std::size_t sessions = 0;
  std::size_t records_kept = 0;  // lines written or records appended
  StepNotes notes;               // records left out, sessions that failed
};

RealTimeFetchCounts FetchRealTimeOdds(DataService& jv_link);
RealTimeFetchCounts FetchRealtimeWinOdds(DataService& jv_link);
RealTimeFetchCounts FetchRealtimeResults(DataService& jv_link);

}  // namespace kov
