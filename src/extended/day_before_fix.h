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

namespace kov {

inline constexpr const char* kDayBeforeFixEndText = "前日固定終了";
inline constexpr const char* kDayBeforeFixIncompleteText = "前日固定は一部を行えませんでした。";

// The entry in hand of a per-horse file (a SeRecord image), fixed in place:
// `previous` is the entry before it, or nullptr for a horse's first race (its
// body weight is then "440").
void FixZenjitsuEntry(std::string& entry, const std::string* previous);

struct FixUmagotoReport {
  bool list_missing = false;
  std::size_t horses = 0;        // ids of the list
  std::size_t files_fixed = 0;   // per-horse files with an entry that were rewritten
  std::vector<std::string> problems;
};

// Every horse of KETTONUMTHISWEEKN.dat: its per-horse file's last entry fixed
// and the file replaced whole. A missing per-horse file is read as empty and
// not created; an unsafe id is reported and skipped.
FixUmagotoReport FixZenjitsuUmagoto();

struct FixRaceReport {
  bool ran = false;                // the fixed files were put in place
  bool race_file_missing = false;  // RATHISWEEKNNEW.dat missing or without a record
  bool results_mode = false;
  std::size_t races_fixed = 0;     // race records whose codes were set
  std::size_t race_keys = 0;       // lines written to RACETHISWEEKN.dat
  std::vector<std::string> problems;
};

// The week's races in RATHISWEEKNNEW.dat (replaced whole, once) and, in results
// mode, RACETHISWEEKN.dat (replaced whole, once). `progress` gets 0..100.
FixRaceReport FixZenjitsuRace(const std::function<void(int)>& progress);

}  // namespace kov
