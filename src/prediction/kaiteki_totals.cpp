#include "prediction/kaiteki_totals.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/files/replaced_file.h"
#include "records/working_files.h"
#include "common/text/record_code_line.h"

namespace kov {
namespace {

// Int(numerator / denominator) x 0.1, or nothing when the division fails.
std::optional<double> Rate(double numerator, double denominator) {
  if (denominator == 0.0 || std::isnan(denominator)) return std::nullopt;
  double x = numerator / denominator;
  if (!std::isfinite(x)) return std::nullopt;
  return IntFloor(x) * 0.1;
}

// A product of 32-bit integers as the counts are kept; nothing on overflow.
std::optional<double> Product32(int32_t value, int32_t factor) {
  int64_t product = static_cast<int64_t>(value) * factor;
  if (product > std::numeric_limits<int32_t>::max() || product < std::numeric_limits<int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<double>(product);
}

void Update(std::optional<double>& rate, std::optional<double> numerator, double denominator) {
  if (!numerator) return;
  if (auto value = Rate(*numerator, denominator)) rate = value;
}

RecordCodeLine& RateCell(RecordCodeLine& line, const std::optional<double>& rate) {
  return rate ? line.Double(*rate) : line.None();
}

// The file's column order of the second scheme's slots.
constexpr std::array<PcBetSlotIndex, kPcBetSlotCount> kPcColumns{
    kPcTansho1,  kPcFukusho1, kPcTansho2,   kPcFukusho2, kPcUmarenF,  kPcUmarenB,
    kPcUmatanF,  kPcSanpukuB, kPcSantan12, kPcSantan23, kPcSantan13};

struct KaitekiRow {
  const char* word;
  TekichuTotalsGroup group;
};
constexpr std::array<KaitekiRow, kTotalsGroupCount> kKaitekiRows{{
    {"馬連", kTotalsUmaren},
    {"馬単表", kTotalsUmatanOmote},
    {"馬単裏", kTotalsUmatanUra},
    {"３連複", kTotalsSanpuku},
    {"３連単", kTotalsSantan},
    {"ワイド", kTotalsWide},
}};

}  // namespace

int TierStake(TekichuTotalsGroup group) {
  switch (group) {
    case kTotalsSanpuku: return 700;
    case kTotalsSantan: return 4200;
    default: return 600;
  }
}

float RaceCountSoFar(std::string_view race_num) { return static_cast<float>(Val(race_num)); }

void ComputeKaitekiRates(float yoso_race_count, const std::array<TekichuTotalsGroupCounts, kTotalsGroupCount>& totals,
                         std::array<PcBetSlot, kPcBetSlotCount>& slots, KaitekiRateTable& rates) {
  double races = yoso_race_count;
  for (PcBetSlotIndex i : kPcColumns) {
    PcBetSlot& slot = slots[i];
    Update(slot.HitRate, Product32(slot.HitCount, 1000), races);
    bool one_bet_per_race = i == kPcTansho1 || i == kPcFukusho1 || i == kPcTansho2 || i == kPcFukusho2;
    Update(slot.ReturnRate, Product32(slot.PaySum, 10), one_bet_per_race ? races : slot.PointSum);
  }
  for (const KaitekiRow& row : kKaitekiRows) {
    const TekichuTotalsGroupCounts& counts = totals[row.group];
    for (std::size_t tier = 0; tier < 3; ++tier) {
      Update(rates[row.group][tier].HitRate, static_cast<double>(counts.TierHits[tier]) * 1000.0, races);
    }
    for (std::size_t tier = 0; tier < 3; ++tier) {
      Update(rates[row.group][tier].ReturnRate, static_cast<double>(counts.TierPaySums[tier]) * 1000.0,
             races * TierStake(row.group));
    }
  }
}

RecordCodeLine KaitekiDayLine(const keys::DayKey& day_key, const CodeTable& codes) {
  const keys::RaceDate date = day_key.Date();
  RecordCodeLine line;
  line.Text(date.Year() + EncodeCp932("年"))
      .Text(date.Month() + EncodeCp932("月"))
      .Text(date.Day() + EncodeCp932("日"))
      .Text(IntText(static_cast<long long>(Val(day_key.Kaiji()))) + EncodeCp932("回"));
  if (auto course = FindCodeTable(codes, "2001", day_key.JyoCD(), 4))
    line.Word(*course);
  else
    line.None();
  line.Text(IntText(static_cast<long long>(Val(day_key.Nichiji()))) + EncodeCp932("日目"));
  return line;
}

std::string KaitekiFileText(const keys::DayKey& day_key, const CodeTable& codes, const KaitekiRateTable& rates) {
  std::string text = KaitekiDayLine(day_key, codes).Bytes();
  text += RecordCodeLine().Word("　　").Word("回収率").Word("％").Word("　　").Word("的中率").Word("％").Word("　　")
              .Bytes();
  text += RecordCodeLine().Word("券種").Word("本線").Word("準本線").Word("伏兵").Word("本線").Word("準本線")
              .Word("伏兵").Bytes();
  for (const KaitekiRow& row : kKaitekiRows) {
    RecordCodeLine line;
    line.Word(row.word);
    for (const KaitekiRate& rate : rates[row.group]) RateCell(line, rate.ReturnRate);
    for (const KaitekiRate& rate : rates[row.group]) RateCell(line, rate.HitRate);
    text += line.Bytes();
  }
  return text;
}

std::string KaitekiPcFileText(const keys::DayKey& day_key, const CodeTable& codes, float yoso_race_count,
                              const std::array<PcBetSlot, kPcBetSlotCount>& slots) {
  std::string text = KaitekiDayLine(day_key, codes).Bytes();
  RecordCodeLine names;
  names.Word("券種");
  for (const char* name : {"単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B", "馬単F", "  3連複B", "  3連単12",
                           "  3連単23", "  3連単13"}) {
    names.Word(name);
  }
  text += names.Bytes();
  RecordCodeLine races, hits, hit_rates, points, pays, return_rates;
  races.Word("予想R数");
  hits.Word("的中R数");
  hit_rates.Word("的中率");
  points.Word("購入点数");
  pays.Word("回収金額");
  return_rates.Word("回収率");
  for (PcBetSlotIndex i : kPcColumns) {
    const PcBetSlot& slot = slots[i];
    races.Single(yoso_race_count);
    hits.Number(slot.HitCount);
    RateCell(hit_rates, slot.HitRate);
    // 単勝 and 複勝 buy one bet per race.
    if (i == kPcTansho1 || i == kPcFukusho1 || i == kPcTansho2 || i == kPcFukusho2) {
      points.Single(yoso_race_count);
    } else {
      points.Number(slot.PointSum);
    }
    pays.Number(slot.PaySum);
    RateCell(return_rates, slot.ReturnRate);
  }
  for (RecordCodeLine* line : {&races, &hits, &hit_rates, &points, &pays, &return_rates}) text += line->Bytes();
  return text;
}

void WriteKaitekiTotals(const RaceInHand& race, PredictionState& state, bool with_second_scheme) {
  state.YosoRaceCount = RaceCountSoFar(race.RaceNum());
  ComputeKaitekiRates(state.YosoRaceCount, state.TekichuTotals, state.PcBetSlots, state.KaitekiRates);
  const keys::DayKey& day_key = race.day_key;
  std::string failures;
  auto write = [&](const std::string& name, const std::string& text) {
    try {
      ReplaceWhole(AppFile("TEKICHU/" + day_key.Text() + name), text);
    } catch (const std::exception& e) {
      if (!failures.empty()) failures += "\n";
      failures += MessageOf(e);
    }
  };
  write("kaiteki.txt", KaitekiFileText(day_key, state.Codes, state.KaitekiRates));
  if (with_second_scheme)
    write("kaitekiPC.txt", KaitekiPcFileText(day_key, state.Codes, state.YosoRaceCount, state.PcBetSlots));
  if (!failures.empty()) throw std::runtime_error(failures);
}

}  // namespace kov
