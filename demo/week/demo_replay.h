#pragma once
// The folder the data-service stand-in replays, in the application folder:
//
//   JVLINK/<part>/<file>     one subfolder per four-letter part of a dataspec
//                            (TOKU, RACE, TCVN, RCVN); files in name order,
//                            one record per line, each record ending in its own CR LF
//   JVLINK/RT/0B12/<YYYYMMDD>.txt   real-time results of a race day (RA, SE, HR)
//   JVLINK/RT/0B30/<RaceId16>.txt   real-time odds of a race (O1, O2, O4, O5, O6)
//
// File names start with the creation date of their records, so name order is
// delivery order.
#include <filesystem>
#include <map>
#include <string>

#include "week/demo_week.h"

namespace kov::demo {

enum class Phase {
  kEntries,  // as on Friday: entries (data kind "2"), no results
  kResults,  // as on Monday: the entries and the results, payouts, final odds
};

// The files of JVLINK, by path relative to JVLINK, held in memory until written.
class ReplayFiles {
 public:
  void Append(const std::string& relative_path, const std::string& record) { files_[relative_path] += record; }
  const std::map<std::string, std::string>& Files() const { return files_; }

  // Replaces `app_folder`/JVLINK whole with these files (creating the folder
  // when missing); nothing else in `app_folder` is touched. On failure the
  // earlier JVLINK stays as it was and std::runtime_error tells why.
  void WriteInto(const std::filesystem::path& app_folder) const;

 private:
  std::map<std::string, std::string> files_;
};

ReplayFiles ComposeReplay(const DemoWeek& week, Phase phase);

}  // namespace kov::demo
