#include "prediction/race_selection.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/files/jv_record_file.h"
#include "common/text/numbers.h"
#include "common/text/record_code_line.h"
#include "common/files/replaced_file.h"
#include "records/race_keys.h"
#include "records/working_files.h"

namespace kov {
namespace {

int32_t WholeOrZero(const std::string& text) { return IsNumeric(text) ? ToInt32(Val(text)) : 0; }

// The file is written again only when its bytes would change or it was
// changed or removed by someone else since the display wrote it.
void WriteEntryRaceKeys(const std::vector<std::string>& keys, RaceDisplay& display) {
  std::string bytes;
  for (const std::string& key : keys) bytes += RecordCodeLine().Text(key).Bytes();
  RaceDisplayWeek& week = display.week;
  const auto path = AppFile(wf::kRaceKeyList);
  if (week.entry_keys_stamp.exists && bytes == week.entry_keys_bytes && FileStamp::Of(path) == week.entry_keys_stamp)
    return;
  try {
    ReplacedFile out(path);
    out.Write(bytes);
    out.Commit();
    week.entry_keys_bytes = std::move(bytes);
    week.entry_keys_stamp = FileStamp::Of(path);
  } catch (const std::exception&) {
    week.entry_keys_stamp = {};
    display.notes.push_back(std::string(wf::kRaceKeyList) + " を書き込めませんでした。");
  }
}

}  // namespace

std::string RaceDescription(const PredictionState& state, const std::string& item_text, int position) {
  std::string text = item_text;
  if (position < 1 || static_cast<std::size_t>(position) >= state.RaceSyosai.size()) return text;
  const auto& row = state.RaceSyosai[static_cast<std::size_t>(position)];
  for (int c = 4; c <= 9; ++c) text += DecodeCp932(row[static_cast<std::size_t>(c)]);
  return text + "m " + "SD=" + DecodeCp932(row[10]) + " " + DecodeCp932(row[11]);
}

void SelectRace(RaceDisplay& display, PredictionState& state, const std::string& item_text, int position) {
  display.notes.clear();
  display.grid_entry_count = 0;
  // The item ends with the race's key.
  const std::size_t width = keys::RaceKey::kWidth;
  const std::string key = item_text.size() >= width ? item_text.substr(item_text.size() - width) : item_text;
  display.text1 = RaceDescription(state, item_text, position);
  display.text1_colour = kText1Selected;
  FrameHaitoGrid(display.haito);
  state.RaceIndex = position;

  // The week's races: which are still entries, and this race's entry record.
  std::vector<std::string> entry_keys;
  if (const RaceListRecords* races = KeptRaceList(display.week, display.notes)) {
    entry_keys = races->entry_keys;
    if (auto count = races->entry_counts.find(key); count != races->entry_counts.end())
      display.grid_entry_count = WholeOrZero(count->second);
  }
  WriteEntryRaceKeys(entry_keys, display);

  // Once the run has found the results, they are what the operator looks for:
  // the week's entry records may still stand beside the result records in the
  // sorted file, and would otherwise keep the results' payouts from showing.
  const bool entries = !entry_keys.empty() && state.ResultsConfirmed != 1;
  std::optional<HrFields> payout;
  if (const PayoutRecords* payouts =
          KeptPayouts(display.week, entries ? wf::kHrRealTime : wf::kHrThisWeek, display.notes)) {
    if (auto found = payouts->by_key.find(key); found != payouts->by_key.end()) payout = found->second;
    if (payouts->last_image) state.HrRec = *payouts->last_image;
  }
  if (payout) {
    if (entries) display.text1_colour = kText1RealTimePay;
    ShowHaitoGrid(display.haito, *payout);
    display.grid_entry_count = WholeOrZero(payout->TorokuTosu);
  }

  if (!keys::RaceKey::Parse(key)) {
    // No file can be named after it: the grids are shown empty rather than
    // keep the race shown before.
    display.notes.push_back("レースキーが正しくありません: " + key);
    display.bets = BetGridsDesign();
    display.details = DetailGrids();
    return;
  }
  ShowKaimeGrids(display.bets, key, payout ? &*payout : nullptr);
  const DetailReport detail = ShowRaceDetail(display.details, state, key);
  for (const std::string& failure : detail.notes.Failures())
    display.notes.push_back("出走馬ファイルを読めませんでした: " + failure);
}

}  // namespace kov
