#pragma once
// The scratch pass (中止処理), run after the structure pass when the operator
// chose it: the real-time results of the last race dates are fetched (as the
// results window does), each cancelled race and runner (data kind "9") of
// "RARIALTIME.dat" and "SERIALTIME.dat" is written over the first record of the
// same race (runner) in the unfiltered sorted files "RATHISWEEKNNEWd.dat" and
// "SETHISWEEKNNEWd.dat", the filtered "RATHISWEEKNNEW.dat" and
// "SETHISWEEKNNEW.dat" are rebuilt from them without data kinds "1" and "9",
// and the per-horse files of the horses concerned (the runners of a cancelled
// race, and each cancelled runner as it stood before and after) are refilled
// from the rebuilt runner file. The other horses' records did not change, nor
// do their files.
//
// The first record of a race is the one of its lowest data kind (the sorted
// files put the data kind before the course): a race also delivered with data
// kind "1" has that record replaced, and its other records stay listed.
//
// The four sorted files are built beside the old ones and put in place
// together only when all are complete: a failure before that leaves every one
// of them as it was.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/data_service.h"
#include "presentation/step_notes.h"

namespace kov {

// Matches of the cancelled records: race: JyoCD Year Kaiji Nichiji RaceNum;
// runner: the same and Umaban.
std::string RaceMatchKey(const std::string& ra_image);
std::string RunnerMatchKey(const std::string& se_image);

// CHUSIRIALTIME's Text1 while the pass runs, at its end, and when something
// failed.
inline constexpr char kScratchPassStartText[] = "中止処理中。。";
inline constexpr char kScratchPassEndText[] =
    "中止処理終了コマンドボタンはソフトを完全に終了する時まではクリックしないで下さい。";
inline constexpr char kScratchPassFailedText[] = "中止処理を完了できませんでした。";
// The part of the pass that fetches the real-time results and reads the
// real-time files, as its notes name it.
inline constexpr char kScratchPassFetchPart[] = "速報の取得";

struct ScratchPassReport {
  std::size_t races_cancelled = 0;    // unfiltered race records replaced
  std::size_t runners_cancelled = 0;  // unfiltered runner records replaced
  std::size_t races_kept = 0;         // records of the rebuilt race file
  std::size_t runners_kept = 0;       // records of the rebuilt runner file
  // Failures: what stopped the pass (naming the file or the data service's
  // call), the per-horse files that could not be written, the real-time
  // sessions that failed (a cancelled race may have been missed). Notices:
  // the real-time records left out (damaged records of the fetch or of the
  // real-time files; they never overwrite a sorted record), each naming its
  // file and record. The real-time fetch's notes carry kScratchPassFetchPart.
  StepNotes notes;
  // The pass stopped before the sorted files were put in place: they are all
  // as the structure pass left them.
  bool sorted_files_kept = false;
  // The sorted files could be put in place only in part: some are new, some
  // as the structure pass left them (the failure names which).
  bool sorted_files_partly = false;

  // Everything was done.
  bool Completed() const { return !notes.HasFailures(); }
  // Text1 at the end: the end text (with the count of notices), or
  // kScratchPassFailedText when anything failed.
  std::string EndText() const { return notes.BoardText(kScratchPassEndText, kScratchPassFailedText); }
  // How the pass ended, the first line of its message: whether the sorted
  // files took the cancellations, stayed as they were or changed in part.
  std::string OutcomeLine() const;
  // The message of the notes: the outcome line, then the notes. Empty when
  // there is nothing to tell.
  std::string Message() const;
};

// Runs the pass under AppFolder. `process_events` (may be empty) is called once
// per runner record of the refill. Never throws, and shows nothing: what went
// wrong (a lost data service too) is in the report.
ScratchPassReport ChusiShori(DataService& jv_link, const std::function<void()>& process_events);

}  // namespace kov
