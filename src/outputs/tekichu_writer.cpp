#include "outputs/tekichu_writer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/day_start_lines.h"
#include "outputs/race_payout.h"
#include "prediction/formatting.h"
#include "prediction/kaime_files.h"

namespace kov {

namespace {


// ------------------------------------------------------------------ RC, RR, HS

RecordCodeLine RaceLine(const PredictionState& s) {
  const auto& c = s.RaceSyosai.at(static_cast<std::size_t>(s.RaceIndex));
  const std::string type_and_condition = c[5] + c[6];
  return std::move(RecordCodeLine("RC")
                       .Text(c[1])
                       .Text(c[2])
                       .Text(c[3])
                       .Text("")
                       .Text(c[4].empty() ? type_and_condition : c[4])
                       .Text(type_and_condition)
                       .Text(c[7])
                       .Text(c[8])
                       .Text(c[9])
                       .Text(c[10])
                       .Text(c[11]));
}

RecordCodeLine ColumnWordsLine(const PredictionState& s) {
  const bool results = s.ResultsConfirmed == 1;
  const std::string track = CurrentTrackCD(s);
  const bool hurdle = track > "49" || track < "00";
  RecordCodeLine line("RR");
  line.Word("n").Word("w").Word("馬").Word("予");
  if (results) line.Word("人").Word("入");
  line.Word("性").Word("齢").Word("馬名　　　　　　　").Word("負担").Word("騎手名　").Word("調教師名").Word("推定タイム");
  if (results) line.Word("実タイム");
  line.Word(hurdle ? "推定平1F" : "推定上3F");
  if (results) line.Word(hurdle ? "実平1F" : "実上3F");
  return line;
}

// One line per horse in predicted order; a horse without a predicted rank
// cannot be placed and is left out.
void WriteHorseLines(PredictionState& s, DayFile& file) {
  const bool results = s.ResultsConfirmed == 1;
  const int horses = std::min<int>(s.Tousu, kFixedHorseSlots - 1);
  for (int n = 1; n <= s.Tousu; ++n) {
    for (int horse = 1; horse <= horses; ++horse) {
      const auto j = static_cast<std::size_t>(horse);
      const std::string& rank = s.YosoJuni[j];
      if (!IsNumeric(rank) || Val(rank) != n) continue;
      auto at = [&](const std::vector<std::string>& v) -> std::optional<std::string> {
        if (j < v.size()) return v[j];
        return std::nullopt;
      };
      auto text = [&](const std::vector<std::string>& v) { return at(v).value_or(std::string()); };
      RecordCodeLine line("HS");
      line.Text(IntText(n)).Text(text(s.Wakuban)).Text(RightAligned2(static_cast<long long>(j))).Text(rank);
      if (results)
        line.Text(s.TanshoNinki[j]).Text(s.NyusenJuni[j]).Text(text(s.SexName)).Text(AgeCell(text(s.Barei)));
      else
        line.Text(text(s.SexName)).Text(AgeCell(text(s.Barei)));
      line.Text(Cp932LeftChars(text(s.Bamei), 9))
          .Text(text(s.Futan))
          .Text(Cp932LeftChars(text(s.KishuName), 4))
          .Text(Cp932LeftChars(text(s.ChokyoName), results ? 4 : 3))
          .Text(text(s.SuiteiTime));
      if (results) line.Text(text(s.JitsuTime));
      line.TextOrNone(at(s.SuiteiAgari));
      if (results) line.Text(text(s.JitsuAgari));
      file.Add(line);
    }
  }
}

// ------------------------------------------------------------------ KK, KS

void WritePayoutLines(const HrFields& hr, DayFile& file) {
  auto cells = [](RecordCodeLine& line, const auto& entries, std::size_t count, auto format) {
    for (std::size_t i = 0; i < count; ++i) line.Text(format(entries[i].Kumi)).Text(FormatPay(entries[i].Pay));
  };
  auto umaban = [](std::string_view k) { return FormatUmaban(k); };
  auto wakuren = [](std::string_view k) { return FormatWakuren(k); };
  auto umaren = [](std::string_view k) { return FormatUmaren(k); };
  auto umatan = [](std::string_view k) { return FormatUmatan(k); };
  auto sanpuku = [](std::string_view k) { return FormatSanpuku(k); };
  auto santan = [](std::string_view k) { return FormatSantan(k); };
  RecordCodeLine kk1("KK"), kk2("KK"), kk3("KK"), kk4("KK"), kk5("KK"), ks1("KS"), ks2("KS");
  cells(kk1.Text("1"), hr.PayTansyo, 2, umaban);
  cells(kk2.Text("2"), hr.PayFukusyo, 4, umaban);
  cells(kk3.Text("3"), hr.PayWakuren, 2, wakuren);
  cells(kk4.Text("4"), hr.PayUmaren, 2, umaren);
  cells(kk5.Text("5"), hr.PayWide, 5, umaren);
  cells(ks1.Text("1"), hr.PayUmatan, 6, umatan);
  cells(ks2.Text("2"), hr.PaySanrenpuku, 3, sanpuku);
  for (const RecordCodeLine* line : {&kk1, &kk2, &kk3, &kk4, &kk5, &ks1, &ks2}) file.Add(*line);
  // A blank or all-zero first combination: the race paid no 3連単.
  if (Val(hr.PaySanrentan[0].Kumi) != 0) {
    RecordCodeLine ks3("KS");
    cells(ks3.Text("3"), hr.PaySanrentan, 6, santan);
    file.Add(ks3);
  }
}

// ------------------------------------------------------------------ hit table

// The table's column order: 馬連, 馬単, 3連複, 3連単, ワイド1, ワイド2, ワイド3.
constexpr std::array<TekichuSummaryRow, 7> kTableColumns{kSummaryUmaren, kSummaryUmatan, kSummarySanpuku,
                                                         kSummarySantan, kSummaryWide1,  kSummaryWide2,
                                                         kSummaryWide3};

void AddTableHeader(const std::string& day_key, const CodeTable& codes, DayFile& table) {
  RecordCodeLine date;
  date.Text(day_key.substr(0, 4) + EncodeCp932("年"))
      .Text(day_key.substr(4, 2) + EncodeCp932("月"))
      .Text(day_key.substr(6, 2) + EncodeCp932("日"))
      .Text(IntText(static_cast<long long>(Val(day_key.substr(10, 2)))) + EncodeCp932("回"));
  if (auto course = FindCodeTable(codes, "2001", day_key.substr(8, 2), 4))
    date.Word(*course);
  else
    date.None();
  date.Text(IntText(static_cast<long long>(Val(day_key.substr(12, 2)))) + EncodeCp932("日目"));
  table.Add(date);
  RecordCodeLine heads;
  for (const char* word : {"R番号", "馬連", "馬単", "3連複", "3連単", "ワイド1", "ワイド2", "ワイド3"}) heads.Word(word);
  table.Add(heads);
}

void AddTableRows(const PredictionState& s, DayFile& table) {
  using Field = std::string TekichuSummaryRecord::*;
  const std::array<std::pair<std::string, Field>, 4> rows{{
      {CurrentRaceNum(s) + EncodeCp932("R 的中"), &TekichuSummaryRecord::Tekichu},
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

void WriteTekichuFiles(PredictionState& s) {
  const bool results = s.ResultsConfirmed == 1;
  const std::string day_key = DayKey(s);
  std::set<std::filesystem::path>& created = s.CreatedDayFiles;
  DayFile lup("TEKICHU", "lup.txt", "lupRCM.txt", created);
  if (lup.Begin(day_key, results)) {
    lup.Add(DayLine(day_key));
    lup.Add(PlaceLine(day_key, s.Codes));
  }
  lup.Add(RaceLine(s));
  lup.Add(ColumnWordsLine(s));
  WriteHorseLines(s, lup);
  WriteRankGroupLines(s, lup);
  WriteKaimeComboLines(s, lup);
  WriteKaimeOrderLines(s, lup);
  if (!results) {
    lup.Commit();
    s.LupFileKey = day_key;
    return;
  }
  if (auto hr = CurrentRacePayout(s)) {
    EvaluateTekichu(s, *hr, lup);
    WritePayoutLines(*hr, lup);
  }
  DayFile table("TEKICHU", "tekichu.txt", "tekichu.txt", created);
  if (table.Begin(day_key, results)) AddTableHeader(day_key, s.Codes, table);
  AddTableRows(s, table);
  // The rows are out: the next race starts from the reset summary, so one
  // without its own payout record never repeats these hits.
  ResetTekichuSummary(s);
  lup.Commit();
  table.Commit();
  s.LupFileKey = day_key;
}

}  // namespace kov
