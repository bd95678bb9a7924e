#include "viewers/past_day_list.h"

#include <filesystem>

#include "common/files/app_folder.h"
#include "common/files/read_whole_file.h"
#include "common/text/cp932.h"
#include "viewers/past_day_search.h"
#include "viewers/token_reader.h"
#include "viewers/whole_file.h"
#include "common/files/replaced_file.h"

namespace kov {

std::string PastDayItemText(const std::vector<std::string>& header_cells, const keys::DayKey& day_key) {
  std::string joined;
  for (const std::string& cell : header_cells) joined += cell;
  return DecodeCp932(joined) + std::string(18, ' ') + day_key.Text();
}

std::string PastRecordViewerMessage(const StepNotes& notes) {
  return notes.OutcomeMessage(
      notes.HasFailures()
          ? "過去の予想成績は読めた日だけを表示しました。読めなかったファイルと、前回のままにしたファイルは次のとおりです。"
          : "過去の予想成績を表示しました。読まずに飛ばした名前があります。");
}

std::string DayKeyOfItem(std::string_view item) {
  const std::size_t width = keys::DayKey::kWidth;
  return std::string(item.size() < width ? item : item.substr(item.size() - width));
}

PastDayList ListPastDays(int newest_year, StatusBoard& board) {
  PastDayList list;
  std::string key_lines;
  SearchPastDays(kTekichuSuffix, newest_year, board, false, [&](const keys::DayKey& day) {
    const std::string name = "TEKICHU/" + day.Text() + kTekichuSuffix;
    std::string unreadable;
    TokenReader table = TokenReader::Open(AppFile(name), unreadable);
    if (!unreadable.empty()) {
      list.notes.Failure(UnreadableText(name, unreadable) + "。この日は一覧に載せていません。");
      list.unread_days.push_back(day);
      return;
    }
    std::vector<std::string> header;
    for (int cell = 0; cell < 6; ++cell) header.emplace_back(table.Next());
    if (header[0].empty()) return;
    list.days.push_back({day, PastDayItemText(header, day)});
    key_lines += day.Text() + "\r\n";
  }, list.notes);
  std::error_code ec;
  if (!list.unread_days.empty()) {
    list.notes.Failure(std::string(kDayKeyListFile) + " は読めない日があるため、前回のままにしました。");
  } else if (std::filesystem::is_directory(AppFile("TEKICHU"), ec)) {
    RemoveLeftoverTempsOf({AppFile(kDayKeyListFile)});
    ReplaceWholeFile(kDayKeyListFile, key_lines, list.notes);
  }
  return list;
}

}  // namespace kov
