#include "prediction/kaime_csv.h"

#include <algorithm>
#include <array>

#include "common/files/safe_file_name.h"
#include "records/race_keys.h"
#include "records/working_files.h"

namespace kov {
namespace {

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
  const keys::RaceKey key = keys::RaceKey::Checked(race_key);
  // The name comes from the editable code table: made safe, never refused, so
  // a bad edit costs no bets; a course the table does not name has no name.
  std::string name = SafeFileNamePart(LookupCodeTable(codes, "2001", key.JyoCD(), 4));
  const keys::RaceDate date = key.Date();
  std::string file = date.YearInCentury() + date.MonthDay() + name + key.RaceNum() + "R.csv";
  CheckedFileNamePart(file);
  return std::string(folder) + "/" + file;
}

std::string BetCsvLine(std::string_view race_key, std::string_view bet_code,
                       const std::vector<std::string>& horse_codes) {
  const keys::RaceKey key = keys::RaceKey::Checked(race_key);
  std::string line;
  line.reserve(40);
  line.append(key.Date().Text()).append(",");
  line.append(key.JyoCD()).append(",");
  line.append(key.RaceNum()).append(",");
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
