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

struct ScratchPassReport {
  bool completed = false;
  std::size_t races_cancelled = 0;    // unfiltered race records replaced
  std::size_t runners_cancelled = 0;  // unfiltered runner records replaced
  std::size_t races_kept = 0;         // records of the rebuilt race file
  std::size_t runners_kept = 0;       // records of the rebuilt runner file
  // What went wrong (UTF-8 lines); a failure before the sorted files were put in
  // place leaves them as they were.
  std::vector<std::string> problems;
  // The real-time records left out (damaged records of the fetch or of the
  // real-time files; they never overwrite a sorted record) and the fetch's
  // sessions that failed, each naming its file and record.
  StepNotes realtime_notes;
};

// Runs the pass under AppFolder. `process_events` (may be empty) is called once
// per runner record of the refill. Never throws; a lost data service has been
// shown to the operator, other failures are in the report.
ScratchPassReport ChusiShori(DataService& jv_link, const std::function<void()>& process_events);

}  // namespace kov
