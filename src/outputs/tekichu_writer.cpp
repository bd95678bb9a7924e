#include "outputs/tekichu_writer.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <set>
#include <optional>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/day_start_lines.h"
#include "outputs/race_block_lines.h"
#include "outputs/race_payout.h"
#include "prediction/kaiteki_totals.h"

namespace kov {

namespace {

// The result file's own column words; the short-text file spells them out.
constexpr LeadingColumnWords kLupColumnWords{"n", "w", "馬", "予", "人", "入"};

// ------------------------------------------------------------------ hit table

// The table's column order: 馬連, 馬単, 3連複, 3連単, ワイド1, ワイド2, ワイド3.
constexpr std::array<TekichuSummaryRow, 7> kTableColumns{kSummaryUmaren, kSummaryUmatan, kSummarySanpuku,
                                                         kSummarySantan, kSummaryWide1,  kSummaryWide2,
                                                         kSummaryWide3};

void StartTable(const keys::DayKey& day_key, const CodeTable& codes, DayFile& table) {
  RecordCodeLine heads;
  for (const char* word : {"R番号", "馬連", "馬単", "3連複", "3連単", "ワイド1", "ワイド2", "ワイド3"}) heads.Word(word);
  table.Start(KaitekiDayLine(day_key, codes).Bytes() + heads.Bytes());
}

void AddTableRows(const RaceInHand& race, const PredictionState& s, DayFile& table) {
  using Field = std::string TekichuSummaryRecord::*;
  const std::array<std::pair<std::string, Field>, 4> rows{{
      {race.RaceNum() + EncodeCp932("R 的中"), &TekichuSummaryRecord::Tekichu},
      {EncodeCp932("    当目"), &TekichuSummaryRecord::Atarime},
      {EncodeCp932("    配当"), &TekichuSummaryRecord::Haito},
      {EncodeCp932("    予人"), &TekichuSummaryRecord::Yonin},
  }};
  for (const auto& [label, field] : rows) {
    RecordCodeLine line;
    line.Text(label);
    for (TekichuSummaryRow column : kTableColumns) {
      if (s.TekichuSummaryEverSet)
        line.Text(s.TekichuSummary[column].*field);
      else if (field == &TekichuSummaryRecord::Yonin)
        line.None();
      else
        line.Text("");
    }
    table.Add(line);
  }
}

}  // namespace

RaceWriterRest TekichuFilesAhead(const RaceInHand& race, const PredictionState& s) {
  // The race's lines before its results are formed ahead; lines that cannot
  // be formed fail in the race's turn, once both day files are begun, where
  // the writer forms them.
  LinesAhead ahead = FormLinesAhead("TEKICHU", [&](DayFile& block) {
    AddRaceHeadLines(race, s, kLupColumnWords, block);
    WriteRankGroupLines(race, s, block);
    WriteKaimeComboLines(race, s, block);
    WriteKaimeOrderLines(race, s, block);
  });
  return [race, lines = std::move(ahead.lines), failure = ahead.failure](PredictionState& s) {
    const bool results = race.results;
    const std::string& day_key = race.day_key.Text();
    std::set<std::filesystem::path>& created = s.CreatedDayFiles;
    DayFile lup("TEKICHU", "lup.txt", "lupRCM.txt", created);
    BeginDayBlock(lup, day_key, results, s.Codes);
    // Both day files are begun before anything of the race that may fail.
    DayFile table("TEKICHU", "tekichu.txt", "tekichu.txt", created);
    if (results && table.Begin(day_key, results)) StartTable(race.day_key, s.Codes, table);
    if (failure) std::rethrow_exception(failure);
    lup.AddBytes(lines);
    if (!results) {
      lup.Commit();
      return;
    }
    if (auto hr = CurrentRacePayout(race, s)) {
      EvaluateTekichu(s, *hr, lup);
      AddPayoutLines(*hr, lup);
    }
    AddTableRows(race, s, table);
    // The rows are out: the next race starts from the reset summary, so one
    // without its own payout record never repeats these hits.
    ResetTekichuSummary(s);
    lup.Commit();
    table.Commit();
  };
}

void WriteTekichuFiles(const RaceInHand& race, PredictionState& s) { TekichuFilesAhead(race, s)(s); }

}  // namespace kov
