#pragma once
// Writes the real-time results into the runner files "RACE/<RaceKey>.dat" that
// the prediction wrote: slot 0 of the runner record whose number is the horse
// number gets NyusenJuni, TanshoNinki, TanshoOdds, SohaTime and Kohan3F of each
// runner record of "SERIALTIME.dat" (in record order), then TanshoNinki and
// TanshoOdds of each win entry of each line of "O1RIALTIME.dat" (in line
// order), so that for a horse in both the O1 line's popularity and odds stand
// last. Values are copied as they stand, at their widths.
//
// What it reads is checked first (realtime_record_check.h): a record of
// "SERIALTIME.dat" or a line of "O1RIALTIME.dat" that is not whole, not of its
// kind, without its CR LF, with letters in its race id or a race date that is
// no date of the calendar is left out and named. A field that is no number
// (realtime_record_check.h: IsRunnerFieldValue) is never written: the record
// is named, and the field gets the value an earlier record gave it in this
// patch or keeps its bytes; the record's other fields are written.
//
// Runner files are only updated, never created or lengthened: a race without a
// runner file, a horse number that is not a record of its file (zero, blank,
// beyond the last record) and a race key that is not a safe file-name part are
// skipped. A runner file that is not a whole number of records (cut short or
// padded), or no regular file, is not patched at all and is named. Only the
// bytes of the five fields change.
#include <cstddef>

#include "presentation/step_notes.h"

namespace kov {

struct RunnerPatchReport {
  std::size_t runners_patched = 0;   // runner records written
  std::size_t files_patched = 0;
  std::size_t skipped_no_file = 0;   // horses of races without a runner file
  std::size_t skipped_no_record = 0; // horse numbers outside their file
  std::size_t skipped_bad_key = 0;   // horses whose race key cannot name a file
  // Notices: records left out, fields that are no number. Failures: a
  // real-time file that cannot be read (the results read before an unreadable
  // O1 file are still patched), a runner file that is not whole records, no
  // regular file or cannot be written (the others are still patched).
  StepNotes notes;
};

// Without `with_win_odds` (this run's win-odds fetch failed, so the O1 file
// holds an earlier fetch's odds) only the results are patched.
RunnerPatchReport PatchRunnerFiles(bool with_win_odds = true);

}  // namespace kov
