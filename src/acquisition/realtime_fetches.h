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
// the previous ones, and so does a walk that kept no record at all (every
// race without data, its part missing, empty or unreadable): nothing to read
// is no data, and it throws RealTimeNoData. The record files only ever gain
// whole records (realtime_appends.h).
//
// A session the service cannot open for the same reason as the one before
// (ErrorDetail: a part's folder it cannot read) ends the fetch with
// RealTimeStepStopped: the other races or dates would only fail the same way.
//
// Each fetch fills `counts` as it goes, so that what it had to tell before a
// failure stays with the caller. A failure that ends the fetch is thrown:
// RealTimeServiceLost for a lost service, RealTimeStepStopped for a record
// file that cannot take a record, std::runtime_error naming a file otherwise.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/data_service.h"
#include "common/files/replaced_file.h"
#include "presentation/step_notes.h"

namespace kov {

struct RealTimeFetchCounts {
  std::size_t sessions = 0;
  std::size_t records_kept = 0;  // lines written or records appended
  StepNotes notes;               // records left out, sessions that failed
};

void FetchRealTimeOdds(DataService& jv_link, RealTimeFetchCounts& counts);
void FetchRealtimeWinOdds(DataService& jv_link, RealTimeFetchCounts& counts);
void FetchRealtimeResults(DataService& jv_link, RealTimeFetchCounts& counts);
// New line files built beside the old ones, to be put in place together.
using RealTimeLineFiles = std::vector<std::unique_ptr<ReplacedFile>>;
// The win-odds fetch with its O1 file left aside: the results window puts it
// in place only once the results came (PutRealTimeLineFilesInPlace).
RealTimeLineFiles FetchRealtimeWinOddsAside(DataService& jv_link, RealTimeFetchCounts& counts);
void PutRealTimeLineFilesInPlace(const RealTimeLineFiles& files);
// "データサービスの速報（0B12）に該当するデータがありません。"
std::string RealTimeResultsNoDataText();

// The same, for a caller that keeps nothing of a fetch that failed.
RealTimeFetchCounts FetchRealTimeOdds(DataService& jv_link);
RealTimeFetchCounts FetchRealtimeWinOdds(DataService& jv_link);
RealTimeFetchCounts FetchRealtimeResults(DataService& jv_link);

inline constexpr char kRealTimeOddsEndText[] = "速報オッズ取得完了";
inline constexpr char kRealTimeOddsKeptText[] = "速報オッズ取得中断。前回のファイルはそのままです。";

// The menu's real-time odds (Ⅱ) as one step: the fetch, everything it had to
// tell, the failure that ended it among them, and the status text. A fetch
// that fails (no data among them) says what became of the odds files: kept as
// the last fetch left them (kRealTimeOddsKeptText), none there yet (start-up
// removes the previous run's), or only some of them new.
struct RealTimeOddsStep {
  bool done = false;
  RealTimeFetchCounts counts;
  std::string status;

  // How the step ended, the first line of its box: the odds files replaced
  // by this fetch (with the races it could not fetch), or the status text of
  // a fetch that failed, which says what became of them.
  std::string OutcomeLine() const;
  // Its box: the outcome line, then what it had to tell; empty when clean.
  std::string Message() const { return counts.notes.OutcomeMessage(OutcomeLine()); }
};
RealTimeOddsStep RunRealTimeOddsStep(DataService& jv_link);

// How each of the results window's parts (Ⅲ) went: whether it ran to its end
// and whether it failed at something on the way (a session, a file).
struct RealTimeResultsPart {
  bool ended = false;
  bool failed = false;
};
struct RealTimeResultsParts {
  RealTimeResultsPart win_odds;  // the win odds fetched into their line file
  RealTimeResultsPart results;   // the results sessions appended to the record files
  RealTimeResultsPart patch;     // the runner files patched
};
// The first line of Ⅲ's box: done, or what became of the win odds, the
// results and the runner files when it could not be done. `notes` are the
// whole window's.
std::string RealTimeResultsOutcome(const RealTimeResultsParts& parts, const StepNotes& notes);

}  // namespace kov
