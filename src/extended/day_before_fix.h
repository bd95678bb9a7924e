#pragma once
// Step ④, the day-before fix: what is not yet known about this week's races
// before the computation copies them. Each horse's entry of this week takes the
// body weight of its previous run (440 for a first run), loses its time
// difference and takes the jockey and weight carried of its before-change
// fields when those are set; the week's races get weather and going "1". When
// the sorted race file carries the results, the race keys of the payouts are
// listed in RACETHISWEEKN.dat and only the races with payouts are set.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "presentation/step_notes.h"

namespace kov {

inline constexpr const char* kDayBeforeFixEndText = "前日固定終了";
inline constexpr const char* kDayBeforeFixIncompleteText = "前日固定は一部を行えませんでした。";
inline constexpr const char* kDayBeforeFixStoppedText = "前日固定を中止しました。ファイルは何も書き換えていません。";
inline constexpr const char* kDayBeforeFixNotWrittenText = "前日固定の結果を書き込めませんでした。";

// The entry in hand of a per-horse file (a SeRecord image), fixed in place:
// `previous` is the entry before it, or nullptr for a horse's first race (its
// body weight is then "440").
void FixZenjitsuEntry(std::string& entry, const std::string* previous);

struct FixUmagotoReport {
  bool list_missing = false;
  std::size_t horses = 0;        // ids of the list
  std::size_t files_fixed = 0;   // per-horse files with an entry that were rewritten
  // Horses whose per-horse file was left as it is: not a file, not whole SE
  // records of this horse with CR LF, or an id that cannot name a file.
  std::vector<std::string> skipped_ids;
  StepNotes notes;
};

// Every horse of KETTONUMTHISWEEKN.dat: its per-horse file's last entry fixed
// and the file replaced whole. A missing per-horse file is read as empty and
// not created. A per-horse file that is not a regular file (it is never
// opened) or not whole SE records of its horse with CR LF, and an unsafe id,
// are failures: the file keeps its bytes and the other horses go on.
FixUmagotoReport FixZenjitsuUmagoto();

// The race inputs of the fix, read and checked before anything is written.
struct DayBeforeRaceInputs {
  bool race_file_missing = false;   // RATHISWEEKNNEW.dat missing or without a record
  bool results_mode = false;        // the last race record carries the results
  std::vector<std::string> races;   // RaRecord images, file order
  std::vector<std::string> payouts; // HrRecord images of HRTHISWEEKN.dat, in results mode
  // A race or payout file that is not whole records of its kind with CR LF and
  // digit keys, or that cannot be read: the fix must not write anything.
  bool damaged = false;
  StepNotes notes;
};
DayBeforeRaceInputs ReadDayBeforeRaceInputs();

struct FixRaceReport {
  bool ran = false;                // the fixed files were put in place
  bool race_file_missing = false;  // RATHISWEEKNNEW.dat missing or without a record
  bool damaged = false;            // a damaged input: nothing was written
  bool results_mode = false;
  std::size_t races_fixed = 0;     // race records whose codes were set
  std::size_t race_keys = 0;       // lines written to RACETHISWEEKN.dat
  StepNotes notes;
};

// The week's races in RATHISWEEKNNEW.dat (replaced whole, once) and, in results
// mode, RACETHISWEEKN.dat (replaced whole, once), from inputs read by
// ReadDayBeforeRaceInputs; damaged inputs write nothing. `progress` gets 0..100.
FixRaceReport FixZenjitsuRace(const DayBeforeRaceInputs& inputs, const std::function<void(int)>& progress);
// The same, reading the inputs first.
FixRaceReport FixZenjitsuRace(const std::function<void(int)>& progress);

struct DayBeforeFixReport {
  // A damaged race or payout file: the step stopped before it wrote anything.
  bool stopped = false;
  // Fixed, but nothing could be put in place: every file is as before the step.
  bool not_written = false;
  FixUmagotoReport horses;
  FixRaceReport races;
  // Both parts' notes, the horses' first.
  StepNotes notes;

  // Text1 at the end: the end text only when nothing was skipped; the
  // stopped text, or the incomplete text when a part failed.
  std::string EndText() const;
  // How the step ended, the first line of its message: stopped with nothing
  // written, or the horses (counted) and races left as they were and what was
  // fixed all the same.
  std::string OutcomeLine() const;
  // One message for the operator, empty when there is nothing to tell: the
  // outcome line, then what could not be done.
  std::string Message() const;
};

// The whole step: the race inputs read and checked first (damaged: stop),
// then every horse's file, then the races.
DayBeforeFixReport RunDayBeforeFix(const std::function<void(int)>& progress);

}  // namespace kov
