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

namespace kov {

// In the order the tables are built.
enum class OddsBetType { kSanrentan, kSanrenpuku, kUmatan, kUmaren };

inline constexpr std::size_t kHorseNumberCount = 19;  // 0..18
inline constexpr std::size_t kTrioTableLines = kHorseNumberCount * kHorseNumberCount * kHorseNumberCount;  // 6859
inline constexpr std::size_t kPairTableLines = kHorseNumberCount * kHorseNumberCount;                      // 361

// "KAIME/" + race key + "SANRENTANODDS.dat" / "SANRENODDS.dat" / "UMATANODDS.dat" / "UMARENODDS.dat".
std::string KaimeOddsTable(std::string_view race_key, OddsBetType type);

// The odds line file a bet type reads: OddsSourceFlag 0 this week's fetch
// ("O6THISWEEKN.dat" ...), 1 the real-time fetch ("O6RIALTIME.dat" ...).
std::string_view OddsLineFile(OddsBetType type, int16_t odds_source_flag);

// The table value of an odds text: 0 for the no-odds forms (all zeros, all
// hyphens, all asterisks, all blanks), else the number it spells divided by 10
// ("0000123" -> 12.3). Nothing for a text that is no number (or a negative one).
std::optional<float> OddsValue(std::string_view odds);

struct OddsTablesReport {
  std::size_t tables_written = 0;
  // Combinations left at 0 because a horse number was beyond 18 or the odds text was no number.
  std::size_t entries_skipped = 0;
  // Tables that could not be written, records that name no usable race (UTF-8 lines).
  std::vector<std::string> failures;

  bool HasNotes() const { return entries_skipped > 0 || !failures.empty(); }
  // A message for the operator about the failures and skipped combinations.
  std::string NoticeText() const;
};

// Builds the tables of every record of the four line files of the source, in
// the order 3連単, 3連複, 馬単, 馬連. A line file that does not exist (odds never
// fetched) reads as empty. Each table file is replaced whole; one that cannot
// be written is reported and the others are still built.
OddsTablesReport BuildOddsTables(int16_t odds_source_flag);

}  // namespace kov
