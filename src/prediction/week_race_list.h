#pragma once
// The week's race list of the prediction run: which races are predicted, in
// which order, with their detail cells, and the three week files that list
// them (RACETHISWEEKN.dat, RACETHISWEEKNSYOSAI.dat, SOKUDO/RACEID.txt).
//
// Before the results the races are the race records of data kind "2".."6" of
// the sorted race file, in file order, each race key once (the first record
// stays). Once the results are in, the races are the payout records in file
// order, and each race takes its details from the last race record (of any
// kind) with its key, so that detail row r always describes race r.
//
// A race is listed by its ids as values (records/race_keys.h): a record whose
// race id is not 16 digits names no race and no file, and is left out of the
// list and told.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "extended/code_table.h"
#include "records/race_keys.h"

namespace kov {

inline constexpr int kDetailCells = 12;

struct WeekRace {
  keys::RaceId id;        // the line of SOKUDO/RACEID.txt
  keys::RaceKey key;      // the stem of the race's file names
  std::string course_name;// CP932: the course name of the race's course code
  std::string list_item;  // UTF-8: the race's item of the race list, ending with its key
  // CP932 cells of the race's details line; all but cell 1 empty when no race
  // record describes the race.
  std::array<std::string, kDetailCells> details;
  // The race's own record for its identity: the race record when there is
  // one, else the payout record (its TrackCD then blank).
  std::string track_cd;   // 2
  std::string entry_count;// 2: TorokuTosu
};

struct WeekRaceList {
  int16_t results_confirmed = 0;
  std::vector<WeekRace> races;
  // UTF-8, one line per record left out because its race id is no race id.
  std::vector<std::string> left_out;
};

// Results mode: the last race record whose data kind is "1".."7" has kind "7".
// Records of kind "0", "9", "A" and "B" (cancellations and the like) are passed over.
int16_t DecideResultsMode(const std::vector<RaRecord>& ra_records);

WeekRaceList BuildWeekRaceList(const CodeTable& codes, const std::vector<RaRecord>& ra_records,
                               const std::vector<HrRecord>& hr_records);

// The details line of a race record (12 CP932 cells).
std::array<std::string, kDetailCells> RaceDetailCells(const CodeTable& codes, const RaFields& ra);

// File contents (CP932 bytes, CR LF).
std::string RaceKeyListText(const WeekRaceList& list);    // RACETHISWEEKN.dat: quoted keys
std::string RaceDetailsText(const WeekRaceList& list);    // RACETHISWEEKNSYOSAI.dat: 12 quoted cells
std::string RaceIdListText(const WeekRaceList& list);     // SOKUDO/RACEID.txt: bare race ids


}  // namespace kov
