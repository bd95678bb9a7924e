#pragma once
// Record layouts of the statistics tables of the model package: fixed-length
// single-byte records (key at offset 0, numeric digit fields, CR LF), no header.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace kov {

struct RecordLayout {
  std::string_view name;                                       // e.g. "BloodStatRecord"
  std::size_t length = 0;                                      // with the closing CR LF
  std::size_t key_width = 0;                                   // key at offset 0
  std::vector<std::pair<std::size_t, std::size_t>> numeric;    // (offset, width) of each numeric field

  // Width of the numeric field that starts at `offset`; std::invalid_argument
  // when no field starts there (a wrong offset is a programming error).
  std::size_t NumericWidthAt(std::size_t offset) const;
};

// 402 bytes: STALLION.dat, HAHAUMA.dat, HAHAUMATHISWEEK.dat; key a breeding
// number (10) as the pedigree fields of the extended record hold it.
const RecordLayout& BloodStatLayout();
// 228 bytes: KYOSOBA.dat, KYOSOBATHISWEEK.dat; key a horse's KettoNum (10).
const RecordLayout& KyosobaLayout();
// 121 bytes: KISHUSEISEI.dat (jockey code) and CHOKYOSEISEI.dat (trainer code); key 5.
const RecordLayout& SeisekiLayout();
// 22 bytes: HNSKOPTION1N.dat; dam's breeding number (10) then the foal's KettoNum (10).
const RecordLayout& HnskLayout();

}  // namespace kov
