#include "viewers/past_day_search.h"

#include <algorithm>
#include <filesystem>

#include "common/files/app_folder.h"
#include "common/files/regular_file.h"
#include "common/text/numbers.h"

namespace kov {
namespace {

// The two-digit part at `at` of a key, as a number (the key is all digits).
int Part(std::string_view key, std::size_t at) { return (key[at] - '0') * 10 + (key[at + 1] - '0'); }

bool IsSearchedDay(std::string_view key, int newest_year) {
  if (key.size() != 14 || !AllDigits(key)) return false;
  const int year = std::stoi(std::string(key.substr(0, 4)));
  return year >= kOldestPastYear && year <= newest_year && Part(key, 4) >= 1 && Part(key, 4) <= 12 &&
         Part(key, 6) >= 1 && Part(key, 6) <= 31 && Part(key, 8) >= 1 && Part(key, 8) <= 10 &&
         Part(key, 10) >= 1 && Part(key, 10) <= 7 && Part(key, 12) >= 1 && Part(key, 12) <= 12;
}

// Search order: the date (first eight digits) descending, the rest ascending.
bool SearchesBefore(const std::string& a, const std::string& b) {
  const int date = a.compare(0, 8, b, 0, 8);
  if (date != 0) return date > 0;
  return a.compare(8, 6, b, 8, 6) < 0;
}

}  // namespace

std::vector<std::string> FindPastDays(std::string_view suffix, int newest_year, StepNotes& notes) {
  std::vector<std::string> keys;
  std::error_code ec;
  std::filesystem::directory_iterator it(AppFile("TEKICHU"), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != 14 + suffix.size() || name.compare(14, std::string::npos, suffix) != 0) continue;
    std::string key = name.substr(0, 14);
    if (!IsSearchedDay(key, newest_year)) continue;
    if (const std::string why = WhyNotARegularFile(it->path()); !why.empty()) {
      notes.Notice("TEKICHU/" + name + " は" + why + "。読まずに飛ばしました。");
      continue;
    }
    keys.push_back(std::move(key));
  }
  std::sort(keys.begin(), keys.end(), SearchesBefore);
  return keys;
}

std::string SearchProgressText(std::string_view day_key) {
  return std::string(day_key.substr(0, 4)) + "年" + std::string(day_key.substr(4, 2)) + "月" +
         std::string(day_key.substr(6, 2)) + "日検索中";
}

void SearchPastDays(std::string_view suffix, int newest_year, StatusBoard& board, bool process_events,
                    const std::function<void(const std::string& day_key)>& visit, StepNotes& notes) {
  std::string date;
  for (const std::string& key : FindPastDays(suffix, newest_year, notes)) {
    if (key.compare(0, 8, date) != 0) {
      date = key.substr(0, 8);
      board.SetStatusText(kPastDayStatusBox, SearchProgressText(key));
      if (process_events) board.ProcessEvents();
    }
    visit(key);
  }
  if (date != "20200101") {
    board.SetStatusText(kPastDayStatusBox, SearchProgressText("20200101"));
    if (process_events) board.ProcessEvents();
  }
}

}  // namespace kov
