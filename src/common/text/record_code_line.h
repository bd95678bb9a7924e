#pragma once
// One line of the race-card, result, second-scheme and short-text files: cells
// separated by single commas, the first cell a record code, ended by CR LF, in
// CP932. A cell is one of three kinds, and the files depend on telling them
// apart:
//   - a text, written in double quotes; a double quote inside it is written
//     as the full-width closing quote ” (CP932 81 68), so that every reader,
//     the history viewers' and any CSV reader, sees the line's own cells;
//   - the empty text, written as "";
//   - no cell at all (an unset value), written as nothing between two commas.
// Numbers, where a file has them, are bare: whole numbers in decimal, singles
// by the numbers module's rule.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kov {

// ” (U+201D) in CP932: what a double quote inside a text cell becomes.
inline constexpr std::string_view kCp932ClosingQuote = "\x81\x68";

class RecordCodeLine {
 public:
  // The record code ("DY", "RC", "ATQ1" ...), itself a text cell.
  explicit RecordCodeLine(std::string_view code);
  // A quoted line of the same form without a record code (the sort files and
  // the hit-rate totals), its cells all added by the caller.
  RecordCodeLine();

  // A text cell from CP932 bytes (fields of records, texts built from them).
  RecordCodeLine& Text(std::string_view cp932);
  // A text cell from UTF-8 (the program's own words: "本線", "的中" ...).
  RecordCodeLine& Word(std::string_view utf8);
  // A text cell, or no cell when the value is unset.
  RecordCodeLine& TextOrNone(const std::optional<std::string>& cp932);
  // No cell.
  RecordCodeLine& None();
  RecordCodeLine& Number(std::int64_t value);
  RecordCodeLine& Single(float value);
  RecordCodeLine& Double(double value);

  // The encoded line with its CR LF.
  std::string Bytes() const;
  // The same, added to the end of `out`.
  void AppendTo(std::string& out) const;

 private:
  // Starts the next cell: every cell after the first follows a comma.
  std::string& NextCell();

  std::string line_;  // the cells so far, encoded
  bool empty_ = true;
};

}  // namespace kov
