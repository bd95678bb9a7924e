#pragma once
// A per-course-day output file that the writers fill race by race: FOLDER/
// <DayKey><base> (the results-mode base, "mmkRCM.txt" say, once the results are
// in). The first race of a day in a run starts the file anew with its start
// lines; every later race of that day in the same run adds its block, in
// whatever order the races come. The file is always written whole: during a
// run (which stages its outputs) the day's blocks are kept and the file is
// written once when the run commits; outside a run each block replaces the
// file with its earlier content and the block. It is never cut and appended
// to in place, so a run that fails or is killed midway leaves the previous
// file as it was.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "common/text/record_code_line.h"

namespace kov {

class DayFile {
 public:
  // folder: "SHUTSUBAHYO"; plain_base: "mmk.txt"; results_base: "mmkRCM.txt".
  // `created` is the run's memory of the files it has created; every per-day
  // writer of one run shares it (the prediction state holds it).
  DayFile(std::string folder, std::string plain_base, std::string results_base,
          std::set<std::filesystem::path>& created);

  // Starts the block of one race. Returns true when the day's file is new in
  // this run (the writer then adds its start lines first). A day key that is
  // not 14 digits throws std::invalid_argument and nothing is written.
  bool Begin(std::string_view day_key, bool results_mode);
  // As Begin, for a file that is kept per date rather than per course-day:
  // FOLDER/<file_name> as the writer names it ("HR20230716.csv"). A name unfit
  // for a file throws std::invalid_argument and nothing is written.
  bool BeginNamed(std::string_view file_name);
  void Add(const RecordCodeLine& line) { line.AppendTo(block_); }
  // A line the writer formed itself (plain fields joined by commas, CR LF).
  void AddBytes(std::string_view bytes) { block_ += bytes; }
  // Adds the block to the day's file (starting it anew for a new day); the day
  // counts as created only once its start lines are taken.
  // Throws std::runtime_error naming the file when it cannot be written.
  void Commit();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::string folder_, plain_base_, results_base_;
  std::filesystem::path path_;
  bool is_new_ = false;
  std::string block_;
  std::set<std::filesystem::path>& created_;
};

}  // namespace kov
