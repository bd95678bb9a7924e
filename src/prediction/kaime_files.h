#pragma once
// The race's files in KAIME: the two per-horse sort files, the raw score lines
// of its pairs and trios, and the four point sort files. Every file is a
// series of quoted lines (text cells in double quotes, numbers bare, CR LF) in
// CP932; each function here gives the bytes of a line or of a whole file.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// What the two sort files show of horse j. Texts are CP932 bytes as the
// prediction state holds them (fixed-width fields with their blanks).
struct SortFileHorse {
  int number = 0;
  std::string wakuban;
  std::string yoso_juni;
  std::string sex_name;
  std::string barei;  // two digits, or blanks when no record gave an age
  std::string bamei;
  std::string futan;
  std::array<std::string, 4> shinraido;  // grades 0..3 (grade 4 is not shown)
  std::string kishu_name;
  std::string chokyo_name;
  std::string suitei_time;
  std::string suitei_agari;
  float suitei_jisoku = 0.0f;
};

// KAIME/<RaceKey>SORT.dat: one line per horse number, read by the race display
// as line j = horse j, so every horse has its line: an age that is not a
// number leaves two blanks in its cell.
std::string RaceSortLine(const SortFileHorse& horse);
// KAIME/<RaceKey>LUPSORT.dat.
std::string LupSortLine(const SortFileHorse& horse);

// Age cell: the age right-aligned in two places (" 4"), two blanks when the
// stored age is not a number.
std::string AgeCell(std::string_view barei);
// Speed in metres per minute right-aligned in four places: Int(speed x 16.666);
// four blanks for a speed that gives no whole number (damaged figures).
std::string MetresPerMinuteCell(float suitei_jisoku);

// Lines of the raw score file KAIME/<RaceKey>.dat after the horse lines.
std::string RawPairLine(std::string_view race_key, std::string_view code, float score, float gousei_sum,
                        float zansa_sum);
std::string RawTrioLine(std::string_view race_key, std::string_view code, float score, float gousei_sum,
                        float zansa_sum);

// The four point sort files and their type words.
enum class PointSortKind { kUmaren, kUmatan, kSanrenpuku, kSanrentan };
// "UMARENSORT.dat" ...: the file name after the race key.
std::string_view PointSortSuffix(PointSortKind kind);
// "Umaren", "Umatan", "Sanrenpuke", "sanrentan", written as the program has
// always written them: the race display's readers rely on them.
std::string_view PointSortWord(PointSortKind kind);
// One line per point 1..count: race key, type word, point code, score.
std::string PointSortText(PointSortKind kind, std::string_view race_key, const std::vector<std::string>& codes,
                          const std::vector<float>& scores, int count);

}  // namespace kov
