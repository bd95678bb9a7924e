#pragma once
// One fetch session with the data service, as every fetch runs it:
// initialise, open, wait for the downloads (progress dialog), read every
// record, close. The fetch supplies what it does with each record and how the
// progress dialog is shown; the result says whether the session read to its
// end, so that the fetch can put its new files in place or keep the old ones.
// What the session has to tell (the service's messages) goes into the fetch's
// StepNotes, which its window shows: the session itself opens no message box.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/data_service.h"
#include "presentation/step_notes.h"

namespace kov {

inline constexpr char kFromTimeAll[] = "00000000000000";
inline constexpr int32_t kOpenOptionThisWeek = 2;
inline constexpr int32_t kReadBufferSize = 128000;

// The window that runs a fetch: its own data service and its two public
// members, through which the progress dialog reports back.
struct FetchOpener {
  DataService& jv_link;
  int32_t& download_count;  // DownloadCount: files still to download, written by each open
  bool& dialog_result;      // DialogResult: True = the operator cancelled the download
};

struct FetchPlan {
  std::string software_id;
  std::string dataspec;
  std::string from_time = kFromTimeAll;
  int32_t option = kOpenOptionThisWeek;
  // Read results that mean "this downloaded file is damaged": the file is
  // deleted and the session opened again, and reading goes on.
  std::vector<int32_t> reopen_codes;
  // A file still reported damaged after this many re-opens ends the session
  // with a read error; the total bound covers a service naming ever new files.
  int max_reopens_per_file = 3;
  int max_reopens = 100;
};

enum class FetchOutcome {
  kComplete,            // read to the service's end (read result 0)
  kOpenFailed,          // the open (or a re-open) returned an error
  kNoData,              // nothing to read
  kCancelled,           // the operator cancelled the download
  kReadFailed,          // a read error, or a damaged file that stayed damaged
  kWriteFailed,         // the fetch could not keep a record (its handler threw)
  kServiceUnavailable,  // a call failed without a code
};

struct FetchResult {
  FetchOutcome outcome = FetchOutcome::kComplete;
  int64_t records = 0;  // records handed to the handler
  int reopens = 0;
  bool Complete() const { return outcome == FetchOutcome::kComplete; }
};

struct FetchHooks {
  // Gets every record the service delivers: its CP932 bytes with the closing
  // CR LF. Throwing a std::exception ends the session as kWriteFailed, the
  // exception's text a failure of the fetch.
  std::function<void(const std::string& record)> on_record;
  // As on_record, with the file the service named for the record (empty when
  // it named none), so that a record left out can be named; when set, it is
  // called instead of on_record.
  std::function<void(const std::string& record, const std::string& file_name)> on_record_from;
  // Shows the download-progress dialog modally for the opener and returns when
  // it has closed (the opener's dialog_result then tells a cancel); what the
  // dialog has to tell (a failed download) goes into the notes it is given.
  // Called only when the open reports files to download; may be empty.
  std::function<void(StepNotes& notes)> show_progress;
};

// Runs the session on opener.jv_link. The service's messages go into `notes`:
// a JVInit error as a notice (the session goes on), the others ("JVOpenエラー。
// RC=…", "該当するデータがありません。", "JVReadエラー。 RC=…", a call without a
// code, a record the fetch could not keep) as failures, each followed by what
// the service said it met (ErrorDetail). Every path that reached the open
// ends with a close.
FetchResult RunFetchSession(const FetchOpener& opener, const FetchPlan& plan, const FetchHooks& hooks,
                            StepNotes& notes);

// The record kind: the first two characters of a record ("RA", "O2" ...).
std::string_view RecordKind(std::string_view record);

// The plans of the three fetches of this week's data.
FetchPlan RaceFetchPlan();          // "TOKURACETCVNRCVN", re-opens on -402 and -403
FetchPlan OddsFetchPlan();          // "TOKURACETCOVRCOV", re-opens on -403 only
FetchPlan TrifectaOddsFetchPlan();  // as OddsFetchPlan, initialised with "UNKNOWN"

}  // namespace kov
