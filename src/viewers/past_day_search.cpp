#include "viewers/past_day_search.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "common/files/app_folder.h"
#include "common/files/regular_file.h"

namespace kov {
namespace {

// A part of a key as a number (the key is all digits).
bool PartIn(const std::string& part, int low, int high) {
  const int n = std::stoi(part);
  return n >= low && n <= high;
}

std::optional<keys::DayKey> SearchedDay(std::string_view text, int newest_year) {
  std::optional<keys::DayKey> key = keys::DayKey::Parse(text);
  if (!key) return std::nullopt;
  const keys::RaceDate date = key->Date();
  const bool searched = PartIn(date.Year(), kOldestPastYear, newest_year) && PartIn(date.Month(), 1, 12) &&
                        PartIn(date.Day(), 1, 31) && PartIn(key->JyoCD(), 1, 10) && PartIn(key->Kaiji(), 1, 7) &&
                        PartIn(key->Nichiji(), 1, 12);
  if (!searched) return std::nullopt;
  return key;
}

// Search order: the date descending, then course, meeting and day ascending.
bool SearchesBefore(const keys::DayKey& a, const keys::DayKey& b) {
  if (a.Date() != b.Date()) return b.Date() < a.Date();
  return a < b;
}

}  // namespace

std::vector<keys::DayKey> FindPastDays(std::string_view suffix, int newest_year, StepNotes& notes) {
  std::vector<keys::DayKey> days;
  std::error_code ec;
  std::filesystem::directory_iterator it(AppFile("TEKICHU"), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t width = keys::DayKey::kWidth;
    if (name.size() != width + suffix.size() || name.compare(width, std::string::npos, suffix) != 0) continue;
    auto key = SearchedDay(std::string_view(name).substr(0, keys::DayKey::kWidth), newest_year);
    if (!key) continue;
    if (const std::string why = WhyNotARegularFile(it->path()); !why.empty()) {
      notes.Notice("TEKICHU/" + name + " は" + why + "。読まずに飛ばしました。");
      continue;
    }
    days.push_back(std::move(*key));
  }
  std::sort(days.begin(), days.end(), SearchesBefore);
  return days;
}

std::string SearchProgressText(const keys::RaceDate& date) {
  return date.Year() + "年" + date.Month() + "月" + date.Day() + "日検索中";
}

void SearchPastDays(std::string_view suffix, int newest_year, StatusBoard& board, bool process_events,
                    const std::function<void(const keys::DayKey& day_key)>& visit, StepNotes& notes) {
  const keys::RaceDate oldest = keys::RaceDate::Checked("20200101");
  std::optional<keys::RaceDate> date;
  for (const keys::DayKey& key : FindPastDays(suffix, newest_year, notes)) {
    if (key.Date() != date) {
      date = key.Date();
      board.SetStatusText(kPastDayStatusBox, SearchProgressText(*date));
      if (process_events) board.ProcessEvents();
    }
    visit(key);
  }
  if (date != oldest) {
    board.SetStatusText(kPastDayStatusBox, SearchProgressText(oldest));
    if (process_events) board.ProcessEvents();
  }
}

}  // namespace kov
