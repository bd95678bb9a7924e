#include "outputs/pc_tekichu_writer.h"

#include <algorithm>
#include <optional>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/day_file.h"
#include "outputs/day_start_lines.h"
#include "outputs/pc_bet_evaluation.h"
#include "outputs/pc_bet_scheme.h"
#include "outputs/race_block_lines.h"
#include "outputs/race_payout.h"
#include "prediction/kaime_files.h"

namespace kov {

namespace {

// RR: the result file's words without the trainer and the last-split words.
RecordCodeLine PcColumnWordsLine(bool results) {
  RecordCodeLine line("RR");
  line.Word("n").Word("w").Word("馬").Word("予");
  if (results) line.Word("人").Word("入");
  line.Word("性").Word("齢").Word("馬名　　　　　　　").Word("負担").Word("騎手名　").Word("推定タイム");
  if (results) line.Word("実タイム");
  return line;
}

// HS: the result file's horse lines without the trainer and the last-split
// cells.
void AddPcHorseLines(const PredictionState& s, bool results, DayFile& file) {
  for (const auto& [n, horse] : HorsesInPredictedOrder(s)) {
    const auto j = horse;  // a lambda may not name a structured binding (clang)
    static const std::string kNone;
    auto text = [&](const std::vector<std::string>& v) -> const std::string& { return j < v.size() ? v[j] : kNone; };
    RecordCodeLine line("HS");
    line.Text(IntText(n)).Text(text(s.Wakuban)).Text(RightAligned2(static_cast<long long>(j))).Text(s.YosoJuni[j]);
    if (results) line.Text(s.TanshoNinki[j]).Text(s.NyusenJuni[j]);
    line.Text(text(s.SexName))
        .Text(AgeCell(text(s.Barei)))
        .Text(Cp932LeftChars(text(s.Bamei), 9))
        .Text(text(s.Futan))
        .Text(Cp932LeftChars(text(s.KishuName), 4))
        .Text(text(s.SuiteiTime));
    if (results) line.Text(text(s.JitsuTime));
    file.Add(line);
  }
}

}  // namespace

void WritePcTekichuFiles(const RaceInHand& race, PredictionState& s) {
  const bool results = race.results;
  const std::string& day_key = race.day_key.Text();
  DayFile lup("TEKICHU", "lupPC.txt", "lupRCMPC.txt", s.CreatedDayFiles);
  BeginDayBlock(lup, day_key, results, s.Codes);
  // Both day files are begun before anything of the race that may fail.
  DayFile table("TEKICHU", "tekichuPC.txt", "tekichuPC.txt", s.CreatedDayFiles);
  if (results && table.Begin(day_key, true)) {
    std::string start;
    for (const RecordCodeLine& line : PcHitTableHeader(race.day_key, s.Codes)) start += line.Bytes();
    table.Start(start);
  }
  lup.Add(RaceRowLine(s, results));
  lup.Add(PcColumnWordsLine(results));
  AddPcHorseLines(s, results, lup);
  WritePcBetLines(race, s, lup);
  if (!results) {
    lup.Commit();
    return;
  }

  // Another race's payout record settles nothing: no rows, tallies unchanged.
  std::optional<PcBetSlotArray> settled;
  if (auto hr = CurrentRacePayout(race, s)) {
    settled = EvaluatePcBets(race, s, *hr);
    for (const RecordCodeLine& line : PcHitTableRows(race.RaceNum(), *settled)) table.Add(line);
  }
  lup.Commit();
  table.Commit();
  if (settled) s.PcBetSlots = *settled;
}

}  // namespace kov
