#pragma once
// The external index (外部指数) for the outside index program, rebuilt from the
// listed past days' result files at every opening of the past-record window:
// SOKUDO/RACEID.txt, one RaceId16 per race, and SOKUDO/HR<YYYYMMDD>.csv, per
// date one line per race: the RaceId16, then for horse numbers 1, 2, ... up to
// the first without one, ",<speed in metres per hour>,<predicted rank, two
// digits>". The speed is worked out again from the estimated time m.ss.hh and
// the distance in the result file TEKICHU/<DayKey>lupRCM.txt.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presentation/step_notes.h"
#include "presentation/status_board.h"
#include "records/race_keys.h"

namespace kov {

// One horse's piece of a line, "60631,01" for 1600 m run in "1.35.00" by the
// horse predicted first: metres per hour from the seconds in single precision,
// floored. None when the distance is unknown, the time or the rank does not
// convert, or the time is no time at all (0 seconds).
std::optional<std::string> SokudoPiece(std::optional<int16_t> distance, std::string_view rank,
                                       std::string_view time);

struct ExternalIndex {
  std::vector<std::string> race_ids;  // CP932, in the order read
  // "YYYYMMDD" and the whole content of its HR file, in the order the dates were met.
  std::vector<std::pair<std::string, std::string>> sokudo_files;
  // Days whose result file is there but could not be read.
  std::vector<keys::DayKey> unread_days;
};

// Reads the days' result files (under AppFolder) in the given order; the
// progress texts go into Text6. A result file that is no regular file is
// passed over and named in `notes`; one that cannot be read is a failure in
// `notes` and its day is one of `unread_days`.
ExternalIndex BuildExternalIndex(const std::vector<keys::DayKey>& day_keys, StatusBoard& board, StepNotes& notes);

// RACEID.txt as it is to be written: the lines of `old_content` whose day is
// not one of `day_keys` (this week's races that the prediction run listed),
// then the exported race ids; CR LF.
std::string RaceIdFileContent(std::string_view old_content, const std::vector<keys::DayKey>& day_keys,
                              const std::vector<std::string>& race_ids);

// Builds the index and replaces RACEID.txt and the HR file of every date met,
// each whole. Failures: what could not be written, result files that could not
// be read; notices: result files of listed days that are no regular file,
// passed over. An export that would lack the races of a day that could not be
// read, by its result file or by its hit table (`unread_days`, not listed), is
// kept as it was: RACEID.txt, and the HR file of that day's date.
StepNotes ExportExternalIndex(const std::vector<keys::DayKey>& day_keys, StatusBoard& board,
                              const std::vector<keys::DayKey>& unread_days = {});

}  // namespace kov
