#include "viewers/external_index_export.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <set>

#include "common/files/app_folder.h"
#include "common/files/read_whole_file.h"
#include "common/files/regular_file.h"
#include "common/files/replaced_file.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "records/working_files.h"
#include "viewers/past_day_search.h"
#include "viewers/token_reader.h"
#include "viewers/whole_file.h"

namespace kov {
namespace {

constexpr const char* kExportStart = "RURの外部指数作成開始";
constexpr const char* kExportRace = "RURの外部指数作成中";
constexpr int kMaxPasses = 1000;  // records read per race before it is given up
constexpr int kSlots = 20;        // horse numbers 0..19; 0 is never written

class IndexBuilder {
 public:
  IndexBuilder(ExternalIndex& index, StatusBoard& board, StepNotes& notes) : index_(index), board_(board), notes_(notes) {}

  void Day(const keys::DayKey& day_key) {
    const std::string name = "TEKICHU/" + day_key.Text() + "lupRCM.txt";
    std::error_code ec;
    if (std::filesystem::exists(AppFile(name), ec))
      if (const std::string why = WhyNotARegularFile(AppFile(name)); !why.empty()) {
        notes_.Notice(name + " は" + why + "。読まずに飛ばしました。");
        return;
      }
    std::string unreadable;
    TokenReader in = TokenReader::Open(AppFile(name), unreadable);
    if (!unreadable.empty()) {
      notes_.Failure(UnreadableText(name, unreadable) + "。");
      index_.unread_days.push_back(day_key);
      return;
    }
    bool at_race = false;  // the last token read was an "RC" that ended the race before
    while (at_race || !in.AtEnd()) {
      if (at_race || in.Next() == "RC") at_race = Race(day_key, in);
    }
  }

 private:
  // After the "RC" cell; true when the race ended at the next race's "RC".
  bool Race(const keys::DayKey& day_key, TokenReader& in) {
    std::array<std::string_view, 9> cells;
    for (std::string_view& cell : cells) cell = in.Next();
    // The race number cell as the file has it: the export copies it.
    const std::string race_id = day_key.Text() + std::string(cells[2]);
    const std::optional<int16_t> distance = TextToInt16(cells[8]);
    index_.race_ids.push_back(race_id);
    board_.SetStatusText(kPastDayStatusBox, DecodeCp932(race_id) + kExportRace);
    const std::string date = day_key.Date().Text();
    if (index_.sokudo_files.empty() || index_.sokudo_files.back().first != date)
      index_.sokudo_files.emplace_back(date, std::string());

    std::array<std::optional<std::string>, kSlots> slots;
    bool next_race = false;
    for (int pass = 0; pass < kMaxPasses && !in.AtEnd(); ++pass) {
      const std::string_view code = in.Next();
      if (code == "Q1") break;
      if (code == "RC") {
        next_race = true;
        break;
      }
      if (code != "HS") continue;
      in.Skip(2);
      const std::string_view horse = in.Next();
      const std::string_view rank = in.Next();
      in.Skip(8);
      const std::string_view time = in.Next();
      const std::optional<int16_t> number = TextToInt16(horse);
      if (!number || *number < 0 || *number >= kSlots) continue;
      if (auto piece = SokudoPiece(distance, rank, time)) slots[static_cast<std::size_t>(*number)] = std::move(piece);
    }
    std::string line;
    for (int k = 1; k < kSlots && slots[static_cast<std::size_t>(k)]; ++k)
      line += "," + *slots[static_cast<std::size_t>(k)];
    if (!line.empty()) index_.sokudo_files.back().second += race_id + line + "\r\n";
    return next_race;
  }

  ExternalIndex& index_;
  StatusBoard& board_;
  StepNotes& notes_;
};

}  // namespace

std::optional<std::string> SokudoPiece(std::optional<int16_t> distance, std::string_view rank,
                                       std::string_view time) {
  if (!distance || time.empty()) return std::nullopt;
  const std::string_view minutes_text = time.substr(0, 1);
  const std::string_view seconds_text = time.size() > 5 ? time.substr(time.size() - 5) : time;
  if (!IsNumeric(minutes_text) || !IsNumeric(seconds_text)) return std::nullopt;
  const std::optional<int16_t> predicted = TextToInt16(rank);
  if (!predicted) return std::nullopt;
  const float minutes = static_cast<float>(Val(minutes_text) * 60);
  const float seconds = static_cast<float>(static_cast<double>(minutes) + Val(seconds_text));
  if (!(seconds > 0)) return std::nullopt;
  const double speed =
      std::floor(static_cast<double>(static_cast<float>(*distance)) * 3600.0 / static_cast<double>(seconds));
  if (speed < 0) return std::nullopt;
  return IntText(static_cast<long long>(speed)) + "," + RightChars(IntText(static_cast<long long>(*predicted) + 100), 2);
}

ExternalIndex BuildExternalIndex(const std::vector<keys::DayKey>& day_keys, StatusBoard& board, StepNotes& notes) {
  ExternalIndex index;
  board.SetStatusText(kPastDayStatusBox, kExportStart);
  IndexBuilder builder(index, board, notes);
  for (const keys::DayKey& key : day_keys) builder.Day(key);
  return index;
}

std::string RaceIdFileContent(std::string_view old_content, const std::vector<keys::DayKey>& day_keys,
                              const std::vector<std::string>& race_ids) {
  std::set<std::string_view> listed;
  for (const keys::DayKey& key : day_keys) listed.insert(key.Text());
  std::string content;
  while (!old_content.empty()) {
    const std::size_t end = old_content.find('\n');
    std::string_view line = old_content.substr(0, end);
    old_content.remove_prefix(end == std::string_view::npos ? old_content.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || listed.count(line.substr(0, keys::DayKey::kWidth))) continue;
    content.append(line).append("\r\n");
  }
  for (const std::string& id : race_ids) content += id + "\r\n";
  return content;
}

StepNotes ExportExternalIndex(const std::vector<keys::DayKey>& day_keys, StatusBoard& board,
                              const std::vector<keys::DayKey>& unread_days) {
  StepNotes problems;
  const ExternalIndex index = BuildExternalIndex(day_keys, board, problems);
  std::set<std::string> unread_dates;
  for (const auto* days : {&unread_days, &index.unread_days})
    for (const keys::DayKey& day : *days) unread_dates.insert(day.Date().Text());
  std::error_code ec;
  std::filesystem::create_directories(AppFile("SOKUDO"), ec);  // made at start-up; a removed one comes back
  std::vector<std::filesystem::path> targets{AppFile(wf::kRaceIdList)};
  for (const auto& [date, content] : index.sokudo_files) targets.push_back(AppFile("SOKUDO/HR" + date + ".csv"));
  RemoveLeftoverTempsOf(targets);
  // A day that could not be read would lose its races from what is written now: those files stay as they were.
  if (!unread_dates.empty()) {
    problems.Failure(std::string(wf::kRaceIdList) + " は読めない日があるため、前回のままにしました。");
  } else {
    std::string previous;
    // Missing: no earlier lines. Anything but a regular file is never opened.
    if (WhyNotARegularFile(AppFile(wf::kRaceIdList)).empty()) ReadWholeFile(AppFile(wf::kRaceIdList), previous);
    ReplaceWholeFile(wf::kRaceIdList, RaceIdFileContent(previous, day_keys, index.race_ids), problems);
  }
  for (const auto& [date, content] : index.sokudo_files) {
    const std::string name = "SOKUDO/HR" + date + ".csv";
    if (unread_dates.count(date))
      problems.Failure(name + " は読めない日があるため、前回のままにしました。");
    else
      ReplaceWholeFile(name, content, problems);
  }
  return problems;
}

}  // namespace kov
