#pragma once
// What every race selection needs of the whole week, read once and kept: the
// sorted race file (which races are still entries, each race's entry count,
// its last record) and the two payout files (each race's last payout record).
// A file is read again only when it changed on disk since it was read, so a
// selection costs the same for a week of any size. A file that cannot be read
// is not kept: the next selection tries again and tells it again.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_stamp.h"
#include "records/jv_fields.h"

namespace kov {

struct RaceListRecords {
  FileStamp stamp;
  std::vector<std::string> entry_keys;              // keys of races with data kind "2", in file order
  std::map<std::string, std::string> entry_counts;  // TorokuTosu of each key's last record
  std::vector<std::string> problems;                // records left out, told at every selection
};

struct PayoutRecords {
  FileStamp stamp;
  std::map<std::string, HrFields> by_key;  // each key's last record
  std::optional<std::string> last_image;   // the file's last record
  std::vector<std::string> problems;       // records left out, told at every selection
};

struct RaceDisplayWeek {
  std::optional<RaceListRecords> races;
  std::optional<PayoutRecords> realtime_payouts;   // HRRIALTIME.dat
  std::optional<PayoutRecords> thisweek_payouts;   // HRTHISWEEKN.dat
  // RACETHISWEEKN.dat as the display last wrote it.
  FileStamp entry_keys_stamp;
  std::string entry_keys_bytes;
};

// The sorted race file, from `week` when it has not changed (nullptr and a
// note in `notes` when it cannot be read).
const RaceListRecords* KeptRaceList(RaceDisplayWeek& week, std::vector<std::string>& notes);
// The payout file `name` (HRRIALTIME.dat or HRTHISWEEKN.dat), the same way.
const PayoutRecords* KeptPayouts(RaceDisplayWeek& week, std::string_view name, std::vector<std::string>& notes);

}  // namespace kov
