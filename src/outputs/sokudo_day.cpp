#include "outputs/sokudo_day.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/files/app_folder.h"
#include "common/files/read_whole_file.h"
#include "common/text/numbers.h"
#include "outputs/day_file.h"
#include "outputs/pick_search.h"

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

namespace {

constexpr const char* kFolder = "SOKUDO";

std::string DateFileName(const RaceInHand& race) { return "HR" + race.race_id.Date().Text() + ".csv"; }

}  // namespace

std::string SokudoLineOf(std::string_view file_bytes, std::string_view race_id) {
  for (std::size_t at = 0; at < file_bytes.size();) {
    const std::size_t end = file_bytes.find('\n', at);
    if (end == std::string_view::npos) break;  // a cut last line is no line of the export
    const std::string_view line = file_bytes.substr(at, end + 1 - at);
    if (line.size() > race_id.size() + 2 && line.starts_with(race_id) && line[race_id.size()] == ',' &&
        line.ends_with("\r\n"))
      return std::string(line);
    at = end + 1;
  }
  return {};
}

void KeepSokudoDayLine(const RaceInHand& race, PredictionState& s) {
  const std::string name = DateFileName(race);
  const std::filesystem::path previous_path = AppFile(std::string(kFolder) + "/" + name);
  std::error_code ec;
  if (!std::filesystem::exists(previous_path, ec) && !ec) return;  // none before this run
  std::string previous;
  if (const std::string why = ReadWholeFileOrReason(previous_path, previous); !why.empty())
    throw std::runtime_error(UnreadableText(previous_path.string(), why) +
                             "。予想しなかったこのレースの前回の行を残せませんでした");
  const std::string line = SokudoLineOf(previous, race.race_id.Text());
  if (line.empty()) return;
  DayFile file(kFolder, "", "", s.CreatedDayFiles);
  file.BeginNamed(name);
  file.AddBytes(line);
  file.Commit();
}

void WriteSokudoDay(const RaceInHand& race, PredictionState& s) {
  const std::string& race_id = race.race_id.Text();
  DayFile file(kFolder, "", "", s.CreatedDayFiles);
  file.BeginNamed(DateFileName(race));
  std::vector<int> ranks(static_cast<std::size_t>(std::max(s.Tousu, 0)) + 1, 0);
  for (int h = 1; h <= s.Tousu; ++h) ranks[static_cast<std::size_t>(h)] = PredictedRank(s, h);
  file.AddBytes(SokudoLine(race_id, s.SuiteiJisoku, ranks));
  file.Commit();
}

}  // namespace kov
