#include "prediction/kaime_csv.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/files/safe_file_name.h"
#include "records/working_files.h"

namespace kov {
namespace {

void CheckRaceKey(std::string_view race_key) {
  bool digits = std::all_of(race_key.begin(), race_key.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (race_key.size() != 12 || !digits) {
    throw std::invalid_argument("レースキーが 12 桁の数字ではありません: " + std::string(race_key));
  }
}

std::vector<std::string> Split(std::string_view code) {
  std::vector<std::string> horses;
  for (std::size_t i = 0; i + 2 <= code.size(); i += 2) horses.emplace_back(code.substr(i, 2));
  return horses;
}

}  // namespace

const BetCsvRule& RuleOf(BetCsvKind kind) {
  static const std::array<BetCsvRule, 5> rules{{
      {"UMAREN", "04", 7},
      {"WIDE", "05", 3},
      {"UMATAN", "06", 7},
      {"SANRENPUKU", "07", 10},
      {"SANRENTAN", "08", 10},
  }};
  return rules.at(static_cast<std::size_t>(kind));
}

std::string BetCsvPath(std::string_view folder, std::string_view race_key, const CodeTable& codes) {
  CheckRaceKey(race_key);
  std::string_view course = race_key.substr(8, 2);
  // The name comes from the editable code table: made safe, never refused, so
  // a bad edit costs no bets; a course the table does not name has no name.
  std::string name = SafeFileNamePart(LookupCodeTable(codes, "2001", course, 4));
  std::string file = std::string(race_key.substr(2, 6)) + name + std::string(race_key.substr(10, 2)) + "R.csv";
  CheckedFileNamePart(file);
  return std::string(folder) + "/" + file;
}

std::string BetCsvLine(std::string_view race_key, std::string_view bet_code,
                       const std::vector<std::string>& horse_codes) {
  std::string line;
  line.reserve(40);
  line.append(race_key.substr(0, 8)).append(",");
  line.append(race_key.substr(8, 2)).append(",");
  line.append(race_key.substr(10, 2)).append(",");
  line.append(bet_code).append(",");
  for (std::size_t i = 0; i < horse_codes.size(); ++i) {
    if (i > 0) line += '-';
    line += horse_codes[i];
  }
  line += ",100\r\n";
  return line;
}

std::string BetCsvText(BetCsvKind kind, std::string_view race_key, const std::vector<std::string>& points,
                       int count) {
  const BetCsvRule& rule = RuleOf(kind);
  std::string text;
  int taken = std::min(rule.points_taken, count);
  for (int k = 1; k <= taken; ++k) {
    std::vector<std::string> h = Split(points.at(static_cast<std::size_t>(k)));
    switch (kind) {
      case BetCsvKind::kUmaren:
      case BetCsvKind::kWide:
      case BetCsvKind::kSanrenpuku:
        text += BetCsvLine(race_key, rule.bet_code, h);
        break;
      case BetCsvKind::kUmatan:
        text += BetCsvLine(race_key, rule.bet_code, {h.at(0), h.at(1)});
        text += BetCsvLine(race_key, rule.bet_code, {h.at(1), h.at(0)});
        break;
      case BetCsvKind::kSanrentan: {
        const std::string &a = h.at(0), &b = h.at(1), &c = h.at(2);
        for (const auto& order : {std::vector{a, b, c}, std::vector{a, c, b}, std::vector{b, a, c},
                                  std::vector{b, c, a}, std::vector{c, a, b}, std::vector{c, b, a}}) {
          text += BetCsvLine(race_key, rule.bet_code, order);
        }
        break;
      }
    }
  }
  return text;
}

}  // namespace kov
