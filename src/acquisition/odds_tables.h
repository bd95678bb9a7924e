#pragma once
// The per-race odds tables in "KAIME": for every odds record of the chosen
// source, one text file per race and bet type with one value per line,
//   trios (3連単, 3連複): 6859 lines, line first*361 + second*19 + third;
//   pairs (馬単, 馬連):   361 lines,  line first*19 + second;
// each value the record's odds for that combination divided by 10 (a 32-bit
// float, written as the program writes single-precision numbers), or 0 where
// the record gives no odds. Horse numbers run 0..18; 0 is never a runner.
//
// Every table starts from zeros for each record, so a file holds the values of
// its own race and bet type only: a 3連複 file has zeros outside the ascending
// combinations its record lists, and a race whose record comes twice gets the
// second record's table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/step_notes.h"

namespace kov {

// Which odds line files the tables are built from: this week's fetch files
// ("O6THISWEEKN.dat" ...) or the real-time ones ("O6RIALTIME.dat" ...). The
// button that starts the odds processing decides it.
enum class OddsSource { kThisWeek, kRealTime };

// In the order the tables are built.
enum class OddsBetType { kSanrentan, kSanrenpuku, kUmatan, kUmaren };

inline constexpr std::size_t kHorseNumberCount = 19;  // 0..18
inline constexpr std::size_t kTrioTableLines = kHorseNumberCount * kHorseNumberCount * kHorseNumberCount;  // 6859
inline constexpr std::size_t kPairTableLines = kHorseNumberCount * kHorseNumberCount;                      // 361

// "KAIME/" + race key + "SANRENTANODDS.dat" / "SANRENODDS.dat" / "UMATANODDS.dat" / "UMARENODDS.dat".
std::string KaimeOddsTable(std::string_view race_key, OddsBetType type);
// True for the name of an odds table in KAIME/ (the other files there are the prediction's).
bool IsOddsTableName(std::string_view name);

// The odds line file of a bet type in `source`.
std::string_view OddsLineFile(OddsBetType type, OddsSource source);

// The table value of an odds text: 0 for the no-odds forms (all zeros, all
// hyphens, all asterisks, all blanks), else the number it spells divided by 10
// ("0000123" -> 12.3). Nothing for a text that is no number (or a negative one).
std::optional<float> OddsValue(std::string_view odds);

struct OddsTablesReport {
  std::size_t tables_written = 0;
  // Line files of the source that were there to read.
  std::size_t line_files_read = 0;
  // Combinations left at 0 because a horse number was beyond 18 or the odds text was no number.
  std::size_t entries_skipped = 0;
  // Failures: a line file that is there but cannot be read (a folder, a FIFO,
  // a read error), a table that cannot be written. Notices: a line that holds
  // no record of its file's kind (another kind, or a length that is no such
  // record: its values would be misread), a record with combinations left at
  // 0. Each names its file, and the line where there is one.
  StepNotes notes;

  // No line file of the source was there: nothing was built, nothing failed.
  bool NothingToRead() const { return line_files_read == 0 && notes.Failures().empty(); }
  bool HasNotes() const { return !notes.Clean(); }
  // Every line was read and every table written.
  bool Clean() const { return notes.Clean() && !NothingToRead(); }
  // A message for the operator short enough for one screen: how the tables
  // ended (how many were made again, the others kept as they were), then the
  // failures and the notices, the first few lines of each list.
  std::string NoticeText() const;
  // Every failure and notice, for the details of the message; empty when
  // NoticeText() already holds them all.
  std::string NoticeDetails() const;
  // The status box's text at the end: `end_text` when the tables were built
  // cleanly, with the count of notices when lines or combinations were left
  // out; the failure text naming the first failure when something could not
  // be read or written.
  std::string BoardText(const std::string& end_text) const;
};

// Status text of an odds processing that found no odds file of its source.
inline constexpr const char* kOddsNothingToReadText = "オッズファイルがないため、オッズ表を作成していません。";
// The lead of the failure text: "オッズ処理で3件の処理に失敗しました".
inline constexpr const char* kOddsFailureLead = "オッズ処理で";

// Builds the tables of every record of the four line files of the source, in
// the order 3連単, 3連複, 馬単, 馬連. A line file that does not exist (odds never
// fetched) reads as empty; one that is there but is no regular file (a
// folder, a FIFO, a device) is a failure and is never opened, so that nothing
// waits on it. A line that is no record of its file's kind is skipped and
// reported; it never replaces a table. Each table file is replaced
// whole; one that cannot be written is reported and the others are still
// built. Temporary table files that a killed run left in KAIME are removed first.
OddsTablesReport BuildOddsTables(OddsSource source);

}  // namespace kov
