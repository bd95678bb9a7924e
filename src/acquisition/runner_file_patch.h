#pragma once
// Writes the real-time results into the runner files "RACE/<RaceKey>.dat" that
// the prediction wrote: slot 0 of the runner record whose number is the horse
// number gets NyusenJuni, TanshoNinki, TanshoOdds, SohaTime and Kohan3F of each
// runner record of "SERIALTIME.dat" (in record order), then TanshoNinki and
// TanshoOdds of each win entry of each line of "O1RIALTIME.dat" (in line
// order), so that for a horse in both the O1 line's popularity and odds stand
// last. Values are copied as they stand, at their widths.
//
// Runner files are only updated, never created or lengthened: a race without a
// runner file, a horse number that is not a record of its file (zero, blank,
// beyond the last record) and a race key that is not a safe file-name part are
// skipped. Only the bytes of the five fields change.
#include <cstddef>

namespace kov {

struct RunnerPatchReport {
  std::size_t runners_patched = 0;   // runner records written
  std::size_t files_patched = 0;
  std::size_t skipped_no_file = 0;   // horses of races without a runner file
  std::size_t skipped_no_record = 0; // horse numbers outside their file
  std::size_t skipped_bad_key = 0;   // horses whose race key cannot name a file
};

// Throws std::runtime_error when a real-time file cannot be read (the results
// read before an unreadable O1 file are still patched) or a runner file cannot
// be written (after the other files were patched; the text names each file).
// Without `with_win_odds` (this run's win-odds fetch failed, so the O1 file
// holds an earlier fetch's odds) only the results are patched.
RunnerPatchReport PatchRunnerFiles(bool with_win_odds = true);

}  // namespace kov
