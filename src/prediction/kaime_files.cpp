#include "prediction/kaime_files.h"

#include <array>
#include <cmath>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/record_code_line.h"
#include "prediction/race_estimates.h"  // kMetresPerMinuteFactor

namespace kov {
namespace {

RecordCodeLine HorseHead(const SortFileHorse& h) {
  RecordCodeLine line;
  line.Number(h.number)
      .Text(h.wakuban)
      .Text(RightAligned2(h.number))
      .Text(h.yoso_juni)
      .Text(h.sex_name)
      .Text(AgeCell(h.barei))
      .Text(Cp932LeftChars(h.bamei, 9))
      .Text(h.futan);
  return line;
}

}  // namespace

std::string AgeCell(std::string_view barei) {
  if (!IsNumeric(barei)) return "  ";
  return RightChars("  " + IntText(ToInt16(Val(barei))), 2);
}

std::string MetresPerMinuteCell(float suitei_jisoku) {
  double figure = IntFloor(static_cast<double>(suitei_jisoku) * kMetresPerMinuteFactor);
  // A damaged speed (not a number, or beyond any whole number) has no figure;
  // its horse is reported where the speed is read.
  if (!std::isfinite(figure) || std::fabs(figure) > 1e15) return "    ";
  return RightChars(" " + IntText(static_cast<long long>(figure)), 4);
}

std::string RaceSortLine(const SortFileHorse& h) {
  RecordCodeLine line = HorseHead(h);
  for (const std::string& grade : h.shinraido) line.Text(grade);
  line.Text(Cp932LeftChars(h.kishu_name, 4)).Text(h.suitei_time).Text(MetresPerMinuteCell(h.suitei_jisoku));
  return line.Bytes();
}

std::string LupSortLine(const SortFileHorse& h) {
  RecordCodeLine line = HorseHead(h);
  line.Text(Cp932LeftChars(h.kishu_name, 4))
      .Text(Cp932LeftChars(h.chokyo_name, 4))
      .Text(h.suitei_time)
      .Text(h.suitei_agari);
  return line.Bytes();
}

std::string RawPairLine(std::string_view race_key, std::string_view code, float score, float gousei_sum,
                        float zansa_sum) {
  return RecordCodeLine().Text(race_key).Text("Umaren").Text(code).Single(score).Single(gousei_sum)
      .Single(zansa_sum).Bytes();
}

std::string RawTrioLine(std::string_view race_key, std::string_view code, float score, float gousei_sum,
                        float zansa_sum) {
  return RecordCodeLine().Text(race_key).Text("Sanrenpuku").Text(code).Single(score).Single(gousei_sum)
      .Single(zansa_sum).Bytes();
}

std::string_view PointSortSuffix(PointSortKind kind) {
  static constexpr std::array<std::string_view, 4> suffixes{"UMARENSORT.dat", "UMATANSORT.dat", "SANRENSORT.dat",
                                                            "SANRENTANSORT.dat"};
  return suffixes.at(static_cast<std::size_t>(kind));
}

std::string_view PointSortWord(PointSortKind kind) {
  static constexpr std::array<std::string_view, 4> words{"Umaren", "Umatan", "Sanrenpuke", "sanrentan"};
  return words.at(static_cast<std::size_t>(kind));
}

std::string PointSortText(PointSortKind kind, std::string_view race_key, const std::vector<std::string>& codes,
                          const std::vector<float>& scores, int count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 40);
  std::string_view word = PointSortWord(kind);
  for (int k = 1; k <= count; ++k) {
    std::size_t p = static_cast<std::size_t>(k);
    RecordCodeLine().Text(race_key).Text(word).Text(codes.at(p)).Single(scores.at(p)).AppendTo(text);
  }
  return text;
}

}  // namespace kov
