#pragma once
// One line of the race-card, result, second-scheme and short-text files: cells
// separated by single commas, the first cell a record code, ended by CR LF, in
// CP932. A cell is one of three kinds, and the files depend on telling them
// apart:
//   - a text, written in double quotes, unchanged (nothing escaped);
//   - the empty text, written as "";
//   - no cell at all (an unset value), written as nothing between two commas.
// Numbers, where a file has them, are bare: whole numbers in decimal, singles
// by the numbers module's rule.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

class RecordCodeLine {
 public:
  // The record code ("DY", "RC", "ATQ1" ...), itself a text cell.
  explicit RecordCodeLine(std::string_view code);
  // A quoted line of the same form without a record code (the sort files and
  // the hit-rate totals), its cells all added by the caller.
  RecordCodeLine() = default;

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

 private:
  std::vector<std::optional<std::string>> cells_;  // quoted text, or nullopt for no cell
  std::vector<bool> bare_;                          // numeric cells go unquoted
};

}  // namespace kov
