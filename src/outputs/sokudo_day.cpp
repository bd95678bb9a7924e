#include "outputs/sokudo_day.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/text/numbers.h"
#include "outputs/day_file.h"
#include "outputs/pick_search.h"
#include "records/race_keys.h"

namespace kov {

long long SpeedPerHour(float suitei_jisoku) {
  // The product stays single: in double 60.001f x 1000 is 60000.9994..., which
  // the outside program has never been given.
  const float product = suitei_jisoku * 1000.0f;
  const double whole = IntFloor(static_cast<double>(product));
  if (!std::isfinite(whole) || std::fabs(whole) > 1e15)
    throw std::invalid_argument("推定時速が数値ではありません");
  return static_cast<long long>(whole);
}

std::string SokudoLine(std::string_view race_id, const std::vector<float>& speeds, const std::vector<int>& ranks) {
  if (ranks.size() < 2) return {};
  std::string line(race_id);
  for (std::size_t h = 1; h < ranks.size(); ++h) {
    line += ',';
    line += IntText(SpeedPerHour(speeds.at(h)));
    line += ',';
    line += TwoDigitCode(ranks[h]);
  }
  line += "\r\n";
  return line;
}

void WriteSokudoDay(const RaceInHand& race, PredictionState& s) {
  const std::string& race_id = race.race_id;
  const std::optional<keys::RaceDate> date = keys::RaceDate::Parse(FieldBytes(race_id, keys::id_part::Date));
  if (!date) throw std::invalid_argument("レースIDの日付が正しくありません: \"" + race_id + "\"");
  DayFile file("SOKUDO", "", "", s.CreatedDayFiles);
  file.BeginNamed("HR" + date->Text() + ".csv");
  std::vector<int> ranks(static_cast<std::size_t>(std::max(s.Tousu, 0)) + 1, 0);
  for (int h = 1; h <= s.Tousu; ++h) ranks[static_cast<std::size_t>(h)] = PredictedRank(s, h);
  file.AddBytes(SokudoLine(race_id, s.SuiteiJisoku, ranks));
  file.Commit();
}

}  // namespace kov
