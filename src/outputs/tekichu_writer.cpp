#include "outputs/tekichu_writer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/cp932.h"
#include "common/numbers.h"
#include "outputs/day_start_lines.h"
#include "outputs/race_payout.h"
#include "prediction/formatting.h"
#include "prediction/kaime_files.h"

namespace kov {

namespace {

std::string Right2(long long n) { return RightChars(" " + IntText(n), 2); }
std::string TwoDigits(long long n) { return RightChars("0" + IntText(n), 2); }

bool InRange(std::string_view text, std::string_view low, std::string_view high) { return text >= low && text <= high; }

// The points a list really holds: never more than its count or its elements.
int HeldPoints(const std::vector<std::string>& a, const std::vector<std::string>& b, int32_t count) {
  const int held = static_cast<int>(std::min(a.size(), b.size())) - 1;
  return std::max(0, std::min(held, static_cast<int>(count)));
}
int HeldPairs(const PredictionState& s) { return HeldPoints(s.UmarenPoints, s.UmatanPoints, s.UmarenPointCount); }
int HeldTrios(const PredictionState& s) { return HeldPoints(s.SanpukuPoints, s.SantanPoints, s.SanpukuPointCount); }

char TierLetter(KaimeTier tier) {
  switch (tier) {
    case KaimeTier::kHonsen: return 'H';
    case KaimeTier::kJunHonsen: return 'J';
    case KaimeTier::kFukuhei: return 'F';
    case KaimeTier::kNone: break;
  }
  return '?';
}

// "MUH1", "PSF7": the line kind, the tier letter and the number within the tier.
std::string PointCode(const char* kind, KaimeTierPlace place) {
  return std::string(kind) + TierLetter(place.tier) + IntText(place.number);
}

// Listed points by the runner count: pairs 6 up to "05", 12 for "06", else 18;
// trios 4 up to "04", 7 for "05", 14 for "06", else 21.
int ListedPairs(const std::string& runners) {
  if (InRange(runners, "00", "05")) return 6;
  if (runners == "06") return 12;
  return 18;
}
int ListedTrios(const std::string& runners) {
  if (InRange(runners, "00", "04")) return 4;
  if (runners == "05") return 7;
  if (runners == "06") return 14;
  return 21;
}

std::string SwappedPair(const std::string& kumi) {
  return kumi.size() == 4 ? kumi.substr(2, 2) + kumi.substr(0, 2) : kumi;
}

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
  for (s.HorseIndex = 1; s.HorseIndex <= s.Tousu; ++s.HorseIndex) {
    const int n = s.HorseIndex;
    for (s.PointIndex = 1; s.PointIndex <= horses; ++s.PointIndex) {
      const auto j = static_cast<std::size_t>(s.PointIndex);
      const std::string& rank = s.YosoJuni[j];
      if (!IsNumeric(rank) || Val(rank) != n) continue;
      auto at = [&](const std::vector<std::string>& v) -> std::optional<std::string> {
        if (j < v.size()) return v[j];
        return std::nullopt;
      };
      auto text = [&](const std::vector<std::string>& v) { return at(v).value_or(std::string()); };
      RecordCodeLine line("HS");
      line.Text(IntText(n)).Text(text(s.Wakuban)).Text(Right2(static_cast<long long>(j))).Text(rank);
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
    for (TekichuSummaryRow column : kTableColumns) line.Text(s.TekichuSummary[column].*field);
    table.Add(line);
  }
}

// ------------------------------------------------------------------ hit evaluation

class Evaluation {
 public:
  Evaluation(PredictionState& s, DayFile& file) : s_(s), file_(file) {}

  // One match of a point with a payout entry. `row` is the summary record it
  // fills (none for a ワイド hit beyond the third); `outside` the blanks of
  // the record's 的中 text for a point outside the tiers.
  void Match(KaimeTierPlace place, const std::string& bet_code, std::string_view at_suffix,
             std::string_view summary_suffix, long long point_rank, const PayEntry& entry,
             const std::string& combination, std::optional<TekichuSummaryRow> row, TekichuTotalsGroup group,
             std::size_t outside = 10) {
    const std::string pay = FormatPay(entry.Pay);
    TekichuTotalsGroupCounts& totals = s_.TekichuTotals[group];
    const bool inside = place.tier != KaimeTier::kNone;
    if (inside) {
      const std::string label =
          EncodeCp932(std::string(KaimeTierName(place.tier)) + IntText(place.number) + std::string(at_suffix));
      file_.Add(std::move(
          RecordCodeLine("AT").Text(IntText(hit_)).Text(bet_code).Text(label).Text(combination).Text(pay)));
      const auto tier = static_cast<std::size_t>(place.tier);
      totals.TierHits[tier] += 1;
      totals.TierPaySums[tier] += static_cast<int64_t>(Val(entry.Pay));
    }
    totals.AllTierHits += 1;
    if (row) {
      TekichuSummaryRecord& record = s_.TekichuSummary[*row];
      record.Tekichu = inside ? EncodeCp932(std::string(ShortTierWord(place.tier)) + IntText(place.number) +
                                            std::string(summary_suffix))
                              : std::string(outside, ' ');
      record.Atarime = combination;
      record.Haito = pay;
      record.Yonin = IntText(point_rank) + " " + IntText(static_cast<long long>(Val(entry.Ninki)));
    }
  }

  void Run(const HrFields& hr) {
    ResetTekichuSummary(s_);
    hit_ = 0;
    const int pairs = HeldPairs(s_);
    const int trios = HeldTrios(s_);

    // 馬連
    for (s_.PointIndex = 1; s_.PointIndex <= pairs; ++s_.PointIndex) {
      const int k = s_.PointIndex;
      const std::string& point = s_.UmarenPoints[static_cast<std::size_t>(k)];
      for (s_.WorkCounter = 0; s_.WorkCounter < 3; ++s_.WorkCounter) {
        const PayEntry& e = hr.PayUmaren[static_cast<std::size_t>(s_.WorkCounter)];
        if (e.Kumi != point) continue;
        ++hit_;
        Match(PairTier(k), "1", "点目 的中", "点目", k, e, FormatUmaren(e.Kumi), kSummaryUmaren, kTotalsUmaren);
      }
    }
    // ワイド: the counter names the race's ワイド hits "2", "3", ... and picks
    // the three summary records; later hits still count in the totals.
    int16_t wide = 1;
    for (s_.PointIndex = 1; s_.PointIndex <= pairs; ++s_.PointIndex) {
      const int k = s_.PointIndex;
      const std::string& point = s_.UmarenPoints[static_cast<std::size_t>(k)];
      for (s_.WorkCounter = 0; s_.WorkCounter < 7; ++s_.WorkCounter) {
        const PayEntry& e = hr.PayWide[static_cast<std::size_t>(s_.WorkCounter)];
        if (e.Kumi != point) continue;
        ++hit_;
        ++wide;
        std::optional<TekichuSummaryRow> row;
        if (wide >= 2 && wide <= 4) row = static_cast<TekichuSummaryRow>(kSummaryWide1 + (wide - 2));
        Match(PairTier(k), IntText(wide), "点目 的中", "点目", k, e, FormatUmaren(e.Kumi), row, kTotalsWide);
      }
    }
    // 馬単: each payout against the point as listed, then reversed.
    for (s_.PointIndex = 1; s_.PointIndex <= pairs; ++s_.PointIndex) {
      const int k = s_.PointIndex;
      const std::string& point = s_.UmatanPoints[static_cast<std::size_t>(k)];
      for (s_.WorkCounter = 0; s_.WorkCounter < 6; ++s_.WorkCounter) {
        const PayEntry& e = hr.PayUmatan[static_cast<std::size_t>(s_.WorkCounter)];
        if (e.Kumi == point) {
          ++hit_;
          Match(PairTier(k), "5", "正順 的中", "点目表", 2LL * k - 1, e, FormatUmatan(e.Kumi), kSummaryUmatan,
                kTotalsUmatanOmote, 11);
        }
        if (SwappedPair(e.Kumi) == point) {
          ++hit_;
          Match(PairTier(k), "5", "逆順 的中", "点目裏", 2LL * k, e, FormatUmatan(e.Kumi), kSummaryUmatan,
                kTotalsUmatanUra);
        }
      }
    }
    // 3連複
    for (s_.PointIndex = 1; s_.PointIndex <= trios; ++s_.PointIndex) {
      const int k = s_.PointIndex;
      const std::string& point = s_.SanpukuPoints[static_cast<std::size_t>(k)];
      for (s_.WorkCounter = 0; s_.WorkCounter < 3; ++s_.WorkCounter) {
        const PayEntry& e = hr.PaySanrenpuku[static_cast<std::size_t>(s_.WorkCounter)];
        if (e.Kumi != point) continue;
        ++hit_;
        Match(TrioTier(k), "6", "点目 的中", "点目", k, e, FormatSanpuku(e.Kumi), kSummarySanpuku, kTotalsSanpuku);
      }
    }
    // 3連単: the six orders of each trio; "000000" ends the race's payouts.
    static const std::array<const char*, 6> kHonsenSuffix{"第1順 的中", "第2順 的中", "第3順的中 ",
                                                          "第4順的中 ", "第5順的中 ", "第6順的中 "};
    static const std::array<const char*, 6> kOtherSuffix{"第1順 的中", "第2順 的中", "第3順 的中",
                                                         "第4順 的中", "第5順 的中", "第6順 的中"};
    static const std::array<const char*, 6> kSummarySuffix{"第1順目", "第2順目", "第3順目",
                                                           "第4順目", "第5順目", "第6順目"};
    for (s_.PointIndex = 1; s_.PointIndex <= trios; ++s_.PointIndex) {
      const int k = s_.PointIndex;
      const std::string& point = s_.SantanPoints[static_cast<std::size_t>(k)];
      const std::string a = point.substr(0, 2), b = point.substr(std::min<std::size_t>(2, point.size()), 2),
                        c = point.substr(std::min<std::size_t>(4, point.size()), 2);
      const std::array<std::string, 6> orders{a + b + c, a + c + b, b + a + c, b + c + a, c + a + b, c + b + a};
      const KaimeTierPlace place = TrioTier(k);
      for (s_.WorkCounter = 0; s_.WorkCounter < 6; ++s_.WorkCounter) {
        const PayEntry& e = hr.PaySanrentan[static_cast<std::size_t>(s_.WorkCounter)];
        if (e.Kumi == "000000") break;
        for (std::size_t n = 0; n < orders.size(); ++n) {
          if (orders[n] != e.Kumi) continue;
          ++hit_;
          const char* suffix = place.tier == KaimeTier::kHonsen ? kHonsenSuffix[n] : kOtherSuffix[n];
          Match(place, "7", suffix, kSummarySuffix[n], 6LL * (k - 1) + static_cast<long long>(n) + 1, e,
                FormatSantan(e.Kumi), kSummarySantan, kTotalsSantan);
        }
      }
    }
  }

 private:
  PredictionState& s_;
  DayFile& file_;
  int16_t hit_ = 0;
};

}  // namespace

std::string ListedRunnerCount(const PredictionState& s) {
  const std::string entry = EntryCount(s);
  if (IsNumeric(entry)) {
    const double n = Val(entry);
    if (n >= 1 && n <= 18 && n == IntFloor(n)) return TwoDigits(static_cast<long long>(n));
  }
  return TwoDigits(std::max<int32_t>(0, s.Tousu));
}

void ResetTekichuSummary(PredictionState& s) {
  for (TekichuSummaryRecord& record : s.TekichuSummary) record = TekichuSummaryRecord{};
}

void WriteRankGroupLines(PredictionState& s, DayFile& file) {
  const int runners = static_cast<int>(Val(ListedRunnerCount(s)));
  // Ranks the predicted order really holds.
  const int ranked = std::min<int>(s.Tousu, static_cast<int>(s.SortUmaban.size()) - 1);
  int last = 0;
  if (runners >= 1 && runners <= 4) last = 4;
  else if (runners >= 5 && runners <= 18) last = runners;
  last = std::min(last, ranked);
  if (last <= 0) return;
  auto horse = [&](int k) { return static_cast<std::size_t>(Val(s.SortUmaban[static_cast<std::size_t>(k)])); };
  const int groups = (last + 4) / 5;
  for (int g = 0; g < groups; ++g) {
    RecordCodeLine line("Q" + IntText(g + 1));
    for (int k = 5 * g + 1; k <= std::min(5 * g + 5, last); ++k) line.Text(Right2(static_cast<long long>(horse(k))));
    file.Add(line);
  }
  if (s.ResultsConfirmed != 1) return;
  for (int g = 0; g < groups; ++g) {
    RecordCodeLine line("ATQ" + IntText(g + 1));
    for (int k = 5 * g + 1; k <= std::min(5 * g + 5, last); ++k) line.Text(s.KakuteiJuni.at(horse(k)));
    file.Add(line);
  }
}

void WriteKaimeComboLines(PredictionState& s, DayFile& file) {
  const std::string runners = ListedRunnerCount(s);
  const std::string race_num = CurrentRaceNum(s);
  const int pairs = std::min(ListedPairs(runners), HeldPairs(s));
  for (s.PointIndex = 1; s.PointIndex <= pairs; ++s.PointIndex) {
    const int k = s.PointIndex;
    file.Add(std::move(RecordCodeLine(PointCode("MU", PairTier(k)))
                           .Text(IntText(k))
                           .Text(FormatUmaren(s.UmatanPoints[static_cast<std::size_t>(k)]))));
  }
  const int trios = std::min(ListedTrios(runners), HeldTrios(s));
  for (s.PointIndex = 1; s.PointIndex <= trios; ++s.PointIndex) {
    const int k = s.PointIndex;
    const bool fastest_first = k <= 14 ? InRange(race_num, "01", "12") : InRange(race_num, "09", "12");
    file.Add(std::move(RecordCodeLine(PointCode("MS", TrioTier(k)))
                           .Text(IntText(k))
                           .Text(fastest_first ? FormatSanpukuPoint(s)
                                               : FormatSanpuku(s.SanpukuPoints[static_cast<std::size_t>(k)]))));
  }
}

void WriteKaimeOrderLines(PredictionState& s, DayFile& file) {
  const std::string runners = ListedRunnerCount(s);
  const bool with_orders = InRange(CurrentRaceNum(s), "01", "12");
  const int pairs = std::min(ListedPairs(runners), HeldPairs(s));
  for (s.PointIndex = 1; s.PointIndex <= pairs; ++s.PointIndex) {
    const auto k = static_cast<std::size_t>(s.PointIndex);
    file.Add(std::move(RecordCodeLine(PointCode("PU", PairTier(s.PointIndex)))
                           .Text(IntText(s.PointIndex))
                           .Text(FormatUmaren(s.UmarenPoints[k]))
                           .Text(FormatUmatan(s.UmatanPoints[k]))
                           .Text(FormatUmatan(SwappedPair(s.UmatanPoints[k])))));
  }
  const int trios = std::min(ListedTrios(runners), HeldTrios(s));
  for (s.PointIndex = 1; s.PointIndex <= trios; ++s.PointIndex) {
    RecordCodeLine line(PointCode("PS", TrioTier(s.PointIndex)));
    line.Text(IntText(s.PointIndex)).Text(FormatSanpuku(s.SanpukuPoints[static_cast<std::size_t>(s.PointIndex)]));
    if (with_orders) {
      line.Text(FormatSantanJun1(s)).Text(FormatSantanJun2(s)).Text(FormatSantanJun3(s));
      line.Text(FormatSantanJun4(s)).Text(FormatSantanJun5(s)).Text(FormatSantanJun6(s));
    }
    file.Add(line);
  }
}

void EvaluateTekichu(PredictionState& s, const HrFields& hr, DayFile& file) { Evaluation(s, file).Run(hr); }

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
