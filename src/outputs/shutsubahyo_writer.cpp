#include "outputs/shutsubahyo_writer.h"

#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/day_start_lines.h"
#include "outputs/lup_point_lines.h"
#include "outputs/race_block_lines.h"
#include "outputs/race_payout.h"
#include "prediction/formatting.h"
#include "prediction/kaime_files.h"

namespace kov {

namespace {

const std::string kBlankPair = "  -  ";
const std::string kBlankTrio = "  -  -  ";


// Point k of a list, or null when the race has no such point.
const std::string* Point(const std::vector<std::string>& points, int count, int k) {
  if (k < 1 || k > count || k >= static_cast<int>(points.size())) return nullptr;
  return &points[static_cast<std::size_t>(k)];
}


std::string Label(KaimeTierPlace place) {
  return EncodeCp932(std::string(ShortTierWord(place.tier)) + std::to_string(place.number) + " 的中");
}

// The K line: the code, "1" and six pair cells of points first..first+5, or six blanks.
RecordCodeLine PairLine(const PredictionState& s, const char* code, int first, bool filled) {
  RecordCodeLine line(code);
  line.Text("1");
  for (int k = first; k < first + 6; ++k) {
    const std::string* point = filled ? Point(s.UmatanPoints, s.UmarenPointCount, k) : nullptr;
    line.Text(point ? FormatUmaren(*point) : kBlankPair);
  }
  return line;
}

void WriteKkKs(const HrFields& hr, DayFile& file) {
  RecordCodeLine kk("KK");
  kk.Text("1");
  for (int i = 0; i < 2; ++i) kk.Text(FormatUmaban(hr.PayTansyo[i].Kumi)).Text(FormatPay(hr.PayTansyo[i].Pay));
  for (int i = 0; i < 4; ++i) kk.Text(FormatUmaban(hr.PayFukusyo[i].Kumi)).Text(FormatPay(hr.PayFukusyo[i].Pay));
  for (int i = 0; i < 2; ++i) kk.Text(FormatWakuren(hr.PayWakuren[i].Kumi)).Text(FormatPay(hr.PayWakuren[i].Pay));
  for (int i = 0; i < 2; ++i) kk.Text(FormatUmaren(hr.PayUmaren[i].Kumi)).Text(FormatPay(hr.PayUmaren[i].Pay));
  for (int i = 0; i < 5; ++i) kk.Text(FormatUmaren(hr.PayWide[i].Kumi)).Text(FormatPay(hr.PayWide[i].Pay));
  file.Add(kk);
  RecordCodeLine ks("KS");
  ks.Text("1");
  for (int i = 0; i < 6; ++i) ks.Text(FormatUmaren(hr.PayUmatan[i].Kumi)).Text(FormatPay(hr.PayUmatan[i].Pay));
  for (int i = 0; i < 3; ++i)
    ks.Text(FormatSanpuku(hr.PaySanrenpuku[i].Kumi)).Text(FormatPay(hr.PaySanrenpuku[i].Pay));
  file.Add(ks);
}

void WriteHitLines(const PredictionState& s, const HrFields& hr, DayFile& file) {
  int hit = 0;
  auto add = [&](const std::string& bet_code, const std::string& label, const std::string& kumi_cell,
                 const std::string& pay) {
    file.Add(std::move(RecordCodeLine("AT").Text(IntText(hit)).Text(bet_code).Text(label).Text(kumi_cell).Text(pay)));
  };
  // 馬連
  for (int k = 1; k <= s.UmarenPointCount; ++k) {
    auto point = Point(s.UmarenPoints, s.UmarenPointCount, k);
    for (std::size_t entry = 0; entry < 3; ++entry) {
      const PayEntry& e = hr.PayUmaren[entry];
      if (!point || *point != e.Kumi) continue;
      ++hit;
      KaimeTierPlace place = PairTier(k);
      if (place.tier != KaimeTier::kNone) add("1", Label(place), FormatUmaren(e.Kumi), FormatPay(e.Pay));
    }
  }
  // ワイド: the bet code counts the race's ワイド hits from 2.
  int wide = 1;
  for (int k = 1; k <= s.UmarenPointCount; ++k) {
    auto point = Point(s.UmarenPoints, s.UmarenPointCount, k);
    for (std::size_t entry = 0; entry < 7; ++entry) {
      const PayEntry& e = hr.PayWide[entry];
      if (!point || *point != e.Kumi) continue;
      ++hit;
      ++wide;
      KaimeTierPlace place = PairTier(k);
      if (place.tier != KaimeTier::kNone) add(IntText(wide), Label(place), FormatUmaren(e.Kumi), FormatPay(e.Pay));
    }
  }
  // 馬単: each payout is tested as paid and reversed.
  std::array<std::string, 6> reversed;
  for (std::size_t entry = 0; entry < 6; ++entry) reversed[entry] = SwappedPair(hr.PayUmatan[entry].Kumi);
  for (int k = 1; k <= s.UmarenPointCount; ++k) {
    auto point = Point(s.UmatanPoints, s.UmarenPointCount, k);
    if (!point) continue;
    for (std::size_t entry = 0; entry < 6; ++entry) {
      const PayEntry& e = hr.PayUmatan[entry];
      if (*point != e.Kumi && *point != reversed[entry]) continue;
      KaimeTierPlace place = PairTier(k);
      std::string tier(ShortTierWord(place.tier));
      if (*point == e.Kumi) {
        ++hit;
        if (place.tier != KaimeTier::kNone) add("5", EncodeCp932(tier + "正順的中"), FormatUmaren(e.Kumi), FormatPay(e.Pay));
      }
      if (*point == reversed[entry]) {
        ++hit;
        if (place.tier != KaimeTier::kNone) add("5", EncodeCp932(tier + "逆順的中"), FormatUmaren(e.Kumi), FormatPay(e.Pay));
      }
    }
  }
  // 3連複
  for (int k = 1; k <= s.SanpukuPointCount; ++k) {
    auto point = Point(s.SanpukuPoints, s.SanpukuPointCount, k);
    for (std::size_t entry = 0; entry < 3; ++entry) {
      const PayEntry& e = hr.PaySanrenpuku[entry];
      if (!point || *point != e.Kumi) continue;
      ++hit;
      KaimeTierPlace place = TrioTier(k);
      if (place.tier != KaimeTier::kNone) add("6", Label(place), FormatSanpuku(e.Kumi), FormatPay(e.Pay));
    }
  }
}

void WriteHorseLines(const RaceInHand& race, const PredictionState& s, DayFile& file) {
  const bool results = race.results;
  for (int horse = 1; horse <= s.Tousu; ++horse) {
    const auto j = static_cast<std::size_t>(horse);
    static const std::string kNone;
    auto at = [&](const std::vector<std::string>& v) -> const std::string& { return j < v.size() ? v[j] : kNone; };
    auto speed = [&](const std::vector<float>& v) { return j < v.size() ? v[j] : 0.0f; };
    RecordCodeLine line("HS");
    line.Text(IntText(horse)).Text(at(s.Wakuban)).Text(RightAligned2(horse)).Text(s.YosoJuni.at(j));
    if (results) line.Text(s.NyusenJuni.at(j));
    line.Text(at(s.SexName))
        .Text(AgeCell(at(s.Barei)))
        .Text(Cp932LeftChars(at(s.Bamei), 9))
        .Text(at(s.Futan));
    for (int g = 0; g < 4; ++g) line.Text(at(s.Shinraido[static_cast<std::size_t>(g)]));
    line.Text(Cp932LeftChars(at(s.KishuName), 4)).Text(at(s.SuiteiTime));
    if (results) line.Text(at(s.JitsuTime));
    line.Text(MetresPerMinuteCell(speed(s.SuiteiJisoku)));
    if (results) line.Text(MetresPerMinuteCell(speed(s.JitsuJisoku)));
    file.Add(line);
  }
}

void WriteTrioLines(const RaceInHand& race, const PredictionState& s, DayFile& file) {
  const std::string& entry_count = race.entry_count;
  const bool from_sanpuku = race.results || race.RaceNum() == "00";
  const std::vector<std::string>& source = from_sanpuku ? s.SanpukuPoints : s.SantanPoints;
  // (code, first point, points in the group, filled)
  struct Group { const char* code; int first; int count; bool filled; };
  std::array<Group, 3> groups;
  if (TextInRange(entry_count, "00", "04"))
    groups = {{{"S1", 1, 4, true}, {"S2", 8, 7, false}, {"S3", 15, 7, false}}};
  else if (entry_count == "05")
    groups = {{{"S1", 1, 7, true}, {"S2", 8, 7, false}, {"S3", 15, 7, false}}};
  else if (entry_count == "06")
    groups = {{{"S1", 1, 7, true}, {"S2", 8, 7, true}, {"S3", 15, 7, false}}};
  else
    groups = {{{"S1", 1, 7, true}, {"S2", 8, 7, true}, {"S3", 15, 7, true}}};
  for (const Group& g : groups) {
    RecordCodeLine line(g.code);
    line.Text("1");
    if (g.filled) {
      for (int n = 1; n <= g.count; ++n) {
        const std::string* trio = Point(source, s.SanpukuPointCount, g.first + n - 1);
        line.Text(!trio || trio->empty() ? kBlankTrio : FormatSanpuku(*trio));
      }
    }
    for (int n = g.filled ? g.count : 0; n < 7; ++n) line.Text(kBlankTrio);
    file.Add(line);
  }
}

}  // namespace

RaceWriterRest ShutsubahyoAhead(const RaceInHand& race, const PredictionState& s) {
  // The race's lines before and after its payouts are formed ahead; lines
  // that cannot be formed fail in the race's turn, where the writer forms them.
  struct Lines {
    std::string head, tail;
    std::exception_ptr head_failure, tail_failure;
  };
  auto lines = std::make_shared<Lines>();
  const bool results = race.results;
  std::set<std::filesystem::path> never_begun;
  DayFile block("SHUTSUBAHYO", "", "", never_begun);
  try {
    block.Add(RaceRowLine(s, results));
    const std::string& entry_count = race.entry_count;
    const bool few = TextInRange(entry_count, "00", "05");
    block.Add(PairLine(s, "K1", 1, true));
    block.Add(PairLine(s, "K2", 7, !few));
    block.Add(PairLine(s, "K3", 13, !few && entry_count != "06"));
    lines->head = block.TakeBlock();
  } catch (...) {
    lines->head_failure = std::current_exception();
  }
  try {
    block.TakeBlock();
    WriteHorseLines(race, s, block);
    WriteTrioLines(race, s, block);
    lines->tail = block.TakeBlock();
  } catch (...) {
    lines->tail_failure = std::current_exception();
  }
  return [race, lines](PredictionState& s) {
    const bool results = race.results;
    DayFile file("SHUTSUBAHYO", "mmk.txt", "mmkRCM.txt", s.CreatedDayFiles);
    BeginDayBlock(file, race.day_key.Text(), results, s.Codes);
    if (lines->head_failure) std::rethrow_exception(lines->head_failure);
    file.AddBytes(lines->head);
    if (results) {
      if (auto hr = CurrentRacePayout(race, s)) {
        WriteKkKs(*hr, file);
        WriteHitLines(s, *hr, file);
        WriteSantanJunTekichu(s, *hr, file);
      }
    }
    if (lines->tail_failure) std::rethrow_exception(lines->tail_failure);
    file.AddBytes(lines->tail);
    file.Commit();
  };
}

void WriteShutsubahyo(const RaceInHand& race, PredictionState& s) { ShutsubahyoAhead(race, s)(s); }

void WriteSantanJunTekichu(const PredictionState& s, const HrFields& hr, DayFile& file) {
  auto unused = [](const std::string& kumi) { return kumi == "000000" || kumi == std::string(6, ' '); };
  const auto& pays = hr.PaySanrentan;
  if (unused(pays[0].Kumi)) return;
  static const std::array<const char*, 6> kHonsenLabels = {"第1順的中", "第2順的中", "第3順的中",
                                                           "第4順的中", "第5順的中", "第6順的中"};
  static const std::array<const char*, 6> kOtherLabels = {"第1順的中 ", "第2順的中", "第3順 的中",
                                                          "第4順 的中", "第5順 的中", "第6順 的中"};
  // The entries up to the first unused one, each with its horses in no order.
  std::vector<std::optional<std::uint64_t>> keys;
  for (const PayEntry& e : pays) {
    if (unused(e.Kumi)) break;
    keys.push_back(UnorderedTrioKey(e.Kumi));
  }
  bool matched = false;
  for (int k = 1; k <= s.SanpukuPointCount; ++k) {
    auto point = Point(s.SantanPoints, s.SanpukuPointCount, k);
    if (!point || point->size() != 6) continue;
    const std::optional<std::uint64_t> key = UnorderedTrioKey(*point);
    for (std::size_t entry = 0; entry < keys.size(); ++entry) {
      const PayEntry& e = pays[entry];
      if (keys[entry] != key) continue;
      for (std::size_t o = 0; o < 6; ++o) {
        if (!IsTrioInOrder(*point, static_cast<int>(o) + 1, e.Kumi)) continue;
        matched = true;
        KaimeTierPlace place = TrioTier(k);
        if (place.tier == KaimeTier::kNone) continue;
        const char* order_label = place.tier == KaimeTier::kHonsen ? kHonsenLabels[o] : kOtherLabels[o];
        std::string cell = EncodeCp932(std::string(KaimeTierName(place.tier)) + std::to_string(place.number) +
                                       order_label) +
                           FormatSanpuku(e.Kumi) + " " + FormatPay(e.Pay) + EncodeCp932("円");
        file.Add(std::move(RecordCodeLine("CM").Text("1").Text(cell)));
      }
    }
  }
  if (!matched)
    file.Add(std::move(RecordCodeLine("CM").Text("1").Text(FormatSanpuku(pays[0].Kumi) + " " +
                                                           FormatPay(pays[0].Pay) + EncodeCp932("円"))));
}

}  // namespace kov
