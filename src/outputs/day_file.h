#pragma once
// A per-course-day output file that the writers fill race by race: FOLDER/
// <DayKey><base> (the results-mode base, "mmkRCM.txt" say, once the results are
// in). The first race of a day in a run starts the file anew with its start
// lines; every later race of that day in the same run adds its block, in
// whatever order the races come. The start is put down at Begin and Start,
// before the race's block is formed: from its first race on, the day's file is
// this run's even when that race's block cannot be written, so a day whose
// every race fails has its start lines and no race block, never an earlier
// run's file. The file is always written whole: during a
// run (which stages its outputs) the day's blocks are kept and the file is
// written once when the run commits; outside a run each block replaces the
// file with its earlier content and the block. It is never cut and appended
// to in place, so a run that fails or is killed midway leaves the previous
// file as it was.
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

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
  // this run: it is then begun anew at once, empty, and the writer puts its
  // start lines down with Start before anything of the race that may fail. A
  // day key that is not 14 digits throws std::invalid_argument and nothing is
  // written; a file that cannot be begun throws std::runtime_error naming it.
  bool Begin(std::string_view day_key, bool results_mode);
  // As Begin, for a file that is kept per date rather than per course-day:
  // FOLDER/<file_name> as the writer names it ("HR20230716.csv"). A name unfit
  // for a file throws std::invalid_argument and nothing is written.
  bool BeginNamed(std::string_view file_name);
  // Puts `bytes` down at once after what the day's file holds: the start lines
  // of a file that Begin has just begun. Throws std::logic_error for a file
  // begun by an earlier race.
  void Start(std::string_view bytes);
  void Start(const RecordCodeLine& line) { Start(line.Bytes()); }
  void Add(const RecordCodeLine& line) { line.AppendTo(block_); }
  // A line the writer formed itself (plain fields joined by commas, CR LF).
  void AddBytes(std::string_view bytes) { block_ += bytes; }
  // Adds the race's block to the day's file. Throws std::runtime_error naming
  // the file when it cannot be written.
  void Commit();
  // The lines added so far, taken out: for lines formed ahead of the race's
  // turn on a day file that is never begun, to be added (AddBytes) in the
  // race's turn to the file begun then.
  std::string TakeBlock() { return std::exchange(block_, {}); }

  const std::filesystem::path& Path() const { return path_; }

 private:
  // Adds `bytes` to the day's file; `fresh` begins it anew.
  void Put(std::string_view bytes, bool fresh);
  // Begins the file at path_ anew when it is new in this run.
  bool BeginFile();

  std::string folder_, plain_base_, results_base_;
  std::filesystem::path path_;
  bool is_new_ = false;
  std::string block_;
  std::set<std::filesystem::path>& created_;
};

// A race's lines formed ahead of its turn, on a day file of `folder` that is
// never begun: the lines, or the failure forming them met, to be told in the
// race's turn once the day's files are begun there.
struct LinesAhead {
  std::string lines;
  std::exception_ptr failure;
};
LinesAhead FormLinesAhead(const std::string& folder, const std::function<void(DayFile&)>& form);

}  // namespace kov
