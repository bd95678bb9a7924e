#include "outputs/race_block_lines.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "prediction/formatting.h"
#include "prediction/kaime_files.h"

namespace kov {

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

RecordCodeLine RaceRowLine(const PredictionState& s, bool results_mode) {
  const auto& row = s.RaceSyosai.at(static_cast<std::size_t>(s.RaceIndex));
  RecordCodeLine rc("RC");
  for (std::size_t c = 1; c <= 11; ++c) rc.Text(row[c]);
  if (results_mode) rc.Text("");
  return rc;
}

RecordCodeLine ColumnWordsLine(const RaceInHand& race, const LeadingColumnWords& words) {
  const bool results = race.results;
  const bool hurdle = race.IsHurdle();
  RecordCodeLine line("RR");
  line.Word(words[0]).Word(words[1]).Word(words[2]).Word(words[3]);
  if (results) line.Word(words[4]).Word(words[5]);
  line.Word("性").Word("齢").Word("馬名　　　　　　　").Word("負担").Word("騎手名　").Word("調教師名").Word("推定タイム");
  if (results) line.Word("実タイム");
  line.Word(hurdle ? "推定平1F" : "推定上3F");
  if (results) line.Word(hurdle ? "実平1F" : "実上3F");
  return line;
}

std::vector<std::pair<int, std::size_t>> HorsesInPredictedOrder(const PredictionState& s) {
  std::vector<std::pair<int, std::size_t>> order;
  const int horses = std::min<int>(s.Tousu, kFixedHorseSlots - 1);
  // Each rank read once; NaN for a rank that is no number, equal to no n.
  std::array<double, kFixedHorseSlots> ranks{};
  for (int horse = 1; horse <= horses; ++horse) {
    const std::string& rank = s.YosoJuni[static_cast<std::size_t>(horse)];
    ranks[static_cast<std::size_t>(horse)] = IsNumeric(rank) ? Val(rank) : std::numeric_limits<double>::quiet_NaN();
  }
  for (int n = 1; n <= s.Tousu; ++n)
    for (int horse = 1; horse <= horses; ++horse)
      if (ranks[static_cast<std::size_t>(horse)] == n) order.emplace_back(n, static_cast<std::size_t>(horse));
  return order;
}

void AddHorseLines(const RaceInHand& race, const PredictionState& s, DayFile& file) {
  const bool results = race.results;
  for (const auto& [n, horse] : HorsesInPredictedOrder(s)) {
    const auto j = horse;  // a lambda may not name a structured binding (clang)
    static const std::string kNone;
    auto text = [&](const std::vector<std::string>& v) -> const std::string& { return j < v.size() ? v[j] : kNone; };
    RecordCodeLine line("HS");
    line.Text(IntText(n)).Text(text(s.Wakuban)).Text(RightAligned2(static_cast<long long>(j))).Text(s.YosoJuni[j]);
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
    if (j < s.SuiteiAgari.size())
      line.Text(s.SuiteiAgari[j]);
    else
      line.None();
    if (results) line.Text(text(s.JitsuAgari));
    file.Add(line);
  }
}

void AddRaceHeadLines(const RaceInHand& race, const PredictionState& s, const LeadingColumnWords& words,
                      DayFile& file) {
  file.Add(RaceLine(s));
  file.Add(ColumnWordsLine(race, words));
  AddHorseLines(race, s, file);
}

namespace {

// A damaged payout field loses its cell's text, not the race's payout lines.
template <class Format>
std::string CellOrEmpty(Format format, std::string_view field) {
  try {
    return format(field);
  } catch (const std::invalid_argument&) {
    return std::string();
  }
}

}  // namespace

void AddPayoutLines(const HrFields& hr, DayFile& file) {
  auto cells = [](RecordCodeLine& line, const auto& entries, std::size_t count, auto format) {
    for (std::size_t i = 0; i < count; ++i)
      line.Text(CellOrEmpty(format, entries[i].Kumi)).Text(CellOrEmpty(FormatPay, entries[i].Pay));
  };
  RecordCodeLine kk1("KK"), kk2("KK"), kk3("KK"), kk4("KK"), kk5("KK"), ks1("KS"), ks2("KS");
  cells(kk1.Text("1"), hr.PayTansyo, 2, FormatUmaban);
  cells(kk2.Text("2"), hr.PayFukusyo, 4, FormatUmaban);
  cells(kk3.Text("3"), hr.PayWakuren, 2, FormatWakuren);
  cells(kk4.Text("4"), hr.PayUmaren, 2, FormatUmaren);
  cells(kk5.Text("5"), hr.PayWide, 5, FormatUmaren);
  cells(ks1.Text("1"), hr.PayUmatan, 6, FormatUmatan);
  cells(ks2.Text("2"), hr.PaySanrenpuku, 3, FormatSanpuku);
  for (const RecordCodeLine* line : {&kk1, &kk2, &kk3, &kk4, &kk5, &ks1, &ks2}) file.Add(*line);
  // A blank or all-zero first combination: the race paid no 3連単.
  if (Val(hr.PaySanrentan[0].Kumi) != 0) {
    RecordCodeLine ks3("KS");
    cells(ks3.Text("3"), hr.PaySanrentan, 6, FormatSantan);
    file.Add(ks3);
  }
}

}  // namespace kov
