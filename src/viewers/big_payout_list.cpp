#include "viewers/big_payout_list.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/read_whole_file.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/record_code_line.h"
#include "extended/code_table.h"
#include "viewers/past_day_search.h"
#include "viewers/token_reader.h"
#include "viewers/whole_file.h"
#include "common/files/replaced_file.h"

namespace kov {
namespace {

constexpr const char* kLupSuffix = "lupRCM.txt";
constexpr long long kBigPayout = 10000;  // yen; a payout above it is a 万馬券

struct Heading {
  const char* text;
  int width;  // twips
};
constexpr std::array<Heading, 20> kHeadings{{{"年  本数", 1700},
                                             {"月", 600},
                                             {"日", 600},
                                             {"場所", 600},
                                             {"回次", 600},
                                             {"日次", 600},
                                             {"R", 600},
                                             {"レース名", 2200},
                                             {"券種", kDefaultSize},
                                             {"配当(円)", kDefaultSize},
                                             {"的中状況", 1700},
                                             {"当たり目", 1700},
                                             {"馬齢条件", 1700},
                                             {"収得条件", 1700},
                                             {"G", 600},
                                             {"芝ダ", 600},
                                             {"距離(m)", kDefaultSize},
                                             {"SD", 600},
                                             {"天場", 600},
                                             {"本数", kDefaultSize}}};

// The bet names of the hit lines' bet codes "1".."7".
constexpr std::array<const char*, 7> kBetNames{"馬連", "ワイド1", "ワイド2", "ワイド3", "馬単", "３連複", "３連単"};

// What the walk knows when it writes a line; texts are CP932. The bet name
// and the race's fields carry over from one day to the next, as read last.
struct HitFields {
  std::string year, month, day, course, meeting, meeting_day;  // of the day
  std::string race_number, race_name;
  std::array<std::string, 11> race_cells;  // [4]..[10] used
  std::optional<std::string> bet_name;     // unset until the first hit names one
  std::string label, combination, payout;
  std::string payout_kind, payout_combination, payout_amount;
};

void AddHitFields(RecordCodeLine& line, const HitFields& f) {
  line.Text(f.year).Text(f.month).Text(f.day).Text(f.course).Text(f.meeting).Text(f.meeting_day);
  line.Text(f.race_number).Text(f.race_name);
  for (int c = 4; c <= 10; ++c) line.Text(f.race_cells[static_cast<std::size_t>(c)]);
  line.TextOrNone(f.bet_name).Text(f.label).Text(f.combination).Text(f.payout);
}

class HitWalk {
 public:
  explicit HitWalk(const CodeTable& codes) : codes_(codes) {}

  void Day(const keys::DayKey& key) {
    const keys::RaceDate date = key.Date();
    f_.year = date.Year() + EncodeCp932("年");
    f_.month = date.Month() + EncodeCp932("月");
    f_.day = date.Day() + EncodeCp932("日");
    f_.course = EncodeCp932(LookupCodeTable(codes_, "2001", key.JyoCD(), 4));
    f_.meeting = key.Kaiji() + EncodeCp932("回");
    f_.meeting_day = key.Nichiji() + EncodeCp932("日");
    umaren_hit_ = false;
    const std::string name = "TEKICHU/" + key.Text() + kLupSuffix;
    std::string unreadable;
    TokenReader in = TokenReader::Open(AppFile(name), unreadable);
    if (!unreadable.empty()) unread.push_back(UnreadableText(name, unreadable) + "。");
    std::string_view current;
    while (!in.AtEnd()) {
      if (current == "RC") current = RaceLine(in);
      if (current == "AT") current = HitLine(in);
      if (current == "KK" && umaren_hit_) current = PayoutLine(in);
      current = in.Next();
    }
  }

  std::vector<std::string> unread;             // the days' files that could not be read, told
  std::string list_file;                       // ATARILIST.txt
  std::vector<std::array<std::string, 20>> rows;  // grid rows of the big payouts, UTF-8

 private:
  // Each returns the cell read last, which becomes the current cell.
  std::string_view RaceLine(TokenReader& in) {
    std::string_view cell = in.Next();
    if (cell.empty()) return cell;
    in.Next();  // start time
    for (int c = 2; c <= 10; ++c) {
      cell = in.Next();
      if (c == 2) f_.race_number = std::string(cell) + "R";
      else if (c == 3) f_.race_name = cell;
      else f_.race_cells[static_cast<std::size_t>(c)] = cell;
      if (c == 4 && f_.race_name.empty()) f_.race_name = cell;
    }
    return cell;
  }

  std::string_view HitLine(TokenReader& in) {
    std::string_view cell = in.Next();
    if (cell.empty()) return cell;  // no hit number: no hit to write
    const std::string_view code = in.Next();
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '7') {
      f_.bet_name = EncodeCp932(kBetNames[static_cast<std::size_t>(code[0] - '1')]);
      if (code[0] == '1') umaren_hit_ = true;
    }
    f_.label = in.Next();
    f_.combination = in.Next();
    cell = in.Next();
    f_.payout = cell;
    RecordCodeLine line;
    AddHitFields(line, f_);
    list_file += line.Bytes();
    const std::optional<int32_t> yen = TextToInt32(f_.payout);
    if (yen && *yen > kBigPayout) AddRow();
    return cell;
  }

  std::string_view PayoutLine(TokenReader& in) {
    std::string_view cell = in.Next();
    if (cell.empty()) return cell;
    if (cell == "1") f_.payout_kind = EncodeCp932("単勝");
    else if (cell == "2") f_.payout_kind = EncodeCp932("複勝");
    else if (cell == "3") {
      f_.payout_kind = EncodeCp932("枠連");
      umaren_hit_ = false;
    }
    f_.payout_combination = in.Next();
    cell = in.Next();
    f_.payout_amount = cell;
    RecordCodeLine line;
    AddHitFields(line, f_);
    line.Text(f_.payout_kind).Text(f_.payout_combination).Text(f_.payout_amount);
    list_file += line.Bytes();
    return cell;
  }

  void AddRow() {
    const std::string number = IntText(static_cast<long long>(rows.size()) + 1);
    std::array<std::string, 20>& row = rows.emplace_back();
    row[0] = " " + DecodeCp932(f_.year) + " " + number;
    row[1] = DecodeCp932(f_.month);
    row[2] = DecodeCp932(f_.day);
    row[3] = DecodeCp932(f_.course);
    row[4] = DecodeCp932(f_.meeting);
    row[5] = DecodeCp932(f_.meeting_day);
    row[6] = DecodeCp932(f_.race_number);
    row[7] = DecodeCp932(f_.race_name);
    row[8] = DecodeCp932(f_.bet_name.value_or(""));
    row[9] = DecodeCp932(f_.payout);
    row[10] = DecodeCp932(f_.label);
    row[11] = " " + DecodeCp932(f_.combination);
    for (int c = 4; c <= 10; ++c) row[static_cast<std::size_t>(c + 8)] = DecodeCp932(f_.race_cells[static_cast<std::size_t>(c)]);
    row[19] = number;
  }

  const CodeTable& codes_;
  HitFields f_;
  bool umaren_hit_ = false;
};

}  // namespace

GridCells BigPayoutDesign() {
  GridCells cells(1, static_cast<int>(kHeadings.size()), 1, 1);
  for (std::size_t c = 0; c < kHeadings.size(); ++c) {
    cells.SetText(0, static_cast<int>(c), kHeadings[c].text);
    if (kHeadings[c].width != kDefaultSize) cells.SetColWidth(static_cast<int>(c), kHeadings[c].width);
  }
  return cells;
}

BigPayoutList BuildBigPayoutList(int newest_year, StatusBoard& board) {
  BigPayoutList list{BigPayoutDesign(), {}};
  auto codes = std::make_unique<CodeTable>();
  // A missing table leaves the course names empty; one that cannot be read is told.
  const LoadStatus code_status = LoadCodeTable(*codes);
  if (code_status.damaged) list.notes.AddFailures(code_status.problems);
  HitWalk walk(*codes);
  SearchPastDays(kLupSuffix, newest_year, board, true, [&](const keys::DayKey& key) { walk.Day(key); }, list.notes);
  list.notes.AddFailures(walk.unread);
  list.cells.SetRows(1 + static_cast<int>(walk.rows.size()));
  for (std::size_t r = 0; r < walk.rows.size(); ++r)
    for (std::size_t c = 0; c < walk.rows[r].size(); ++c)
      list.cells.SetText(static_cast<int>(r + 1), static_cast<int>(c), std::move(walk.rows[r][c]));
  std::error_code ec;
  if (!walk.unread.empty() || code_status.damaged) {
    // Written now, the list would lack that day's hits, or the course names.
    list.notes.Failure(std::string(kAtariListFile) + " は読めないファイルがあるため、前回のままにしました。");
  } else if (std::filesystem::is_directory(AppFile("TEKICHU"), ec)) {
    RemoveLeftoverTempsOf({AppFile(kAtariListFile)});
    ReplaceWholeFile(kAtariListFile, walk.list_file, list.notes);
  }
  return list;
}

std::string BigPayoutListMessage(const StepNotes& notes) {
  return notes.OutcomeMessage(
      notes.HasFailures()
          ? "万馬券リストは読めたファイルだけで作りました。読めなかったファイルと、前回のままにしたファイルは次のとおりです。"
          : "万馬券リストを作りました。読まずに飛ばした名前があります。");
}

}  // namespace kov
