#pragma once
// The runner files of the week's races (RACE/<RaceKey>.dat): one record per
// horse number, built in memory from this week's entries and each runner's
// extended records, and written once per race.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "extended/code_table.h"
#include "records/kakudai_kouzoutai.h"
#include "records/race_horse_record.h"

namespace kov {

inline constexpr int kHighestHorseNumber = 18;
inline constexpr std::size_t kUsedExtendedRecords = 65;  // this race and 64 earlier runs

// The entries of one race: record j-1 is horse number j; a number nobody
// entered is an all-NUL record (a gap in the file).
using RaceRunners = std::vector<RaceHorseRecord>;

// Something the build passed over, for the run's summary.
struct RunnerBuildNote {
  std::string race_key;
  std::string text;  // UTF-8
};

// SE pass: the entries of this week's sorted runner file grouped by race key
// (only keys in `race_keys`). A later record of the same race and horse number
// replaces the earlier one. Records whose horse number is not 1..18 are
// skipped and noted. A record holds slot-0 RaceId16, Wakuban, Umaban and
// KettoNum, Bamei and CrLf of the entry; every other byte is NUL.
std::map<std::string, RaceRunners> GatherEntries(const std::vector<SeRecord>& se_records,
                                                 const std::vector<std::string>& race_keys,
                                                 std::vector<RunnerBuildNote>& notes);

// GatherEntries in two halves: the entry image of each horse number of each
// race (null for a number nobody entered; images point into `se_records`),
// and a race's records made from its images.
using RaceEntryImages = std::vector<const SeRecord*>;
std::map<std::string, RaceEntryImages> GatherEntryImages(const std::vector<SeRecord>& se_records,
                                                         const std::vector<std::string>& race_keys,
                                                         std::vector<RunnerBuildNote>& notes);
RaceRunners EntryRecords(const RaceEntryImages& images);

// The runner record of an entry with its extended records folded in: record
// k of n fills slot n - k (k = n down to n - 64), the last one also the
// fields kept once.
void FoldExtendedRecords(RaceHorseRecord& runner, const std::vector<KakudaiKouzoutai>& extended);

// Reads and checks the extended records of the runner (read-only; a missing
// file is `missing`, and is not created). Throws std::invalid_argument for an
// id that is blank, NUL or not 10 digits, and FileError when the file cannot
// be read.
CheckedKakudaiFile ReadRunnerExtendedFile(const RaceHorseRecord& runner);

// Weather and going of a runner record's slot 0, for detail column 11: the
// dirt going for TrackCD "23".."49", the turf going otherwise.
std::string RunnerWeatherGoing(const CodeTable& codes, const RaceHorseRecord& runner);

}  // namespace kov
