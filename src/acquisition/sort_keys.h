#pragma once
// The keys by which the structure pass orders and matches records: plain
// concatenations of fixed-width fields, blanks included, compared byte by byte
// (digits of equal width order as numbers, a blank before a digit).
#include <string>
#include <string_view>

#include "records/jv_fields.h"

namespace kov {

// Year MonthDay DataKubun JyoCD RaceNum (13). The data kind before the course
// puts every race of one date and a lower data kind before those of a higher one.
std::string RaSortKey(const RaFields& ra);

// Year MonthDay DataKubun JyoCD RaceNum Umaban KettoNum (25): a race's runners
// together in horse-number order.
std::string SeSortKey(const SeFields& se);

// MakeDate (8) Year MonthDay RaceNum Umaban KettoNum (30): the creation date,
// then one horse in one race. Neither the course nor the data kind is part of
// it, so the records of one horse in one race share characters 9-30 whatever
// their data kind.
std::string UmagotoEntryKey(const SeFields& se);

// Characters 9-30 of an UmagotoEntryKey: which horse in which race.
inline std::string_view UmagotoEntryRace(std::string_view key) { return key.size() > 8 ? key.substr(8) : std::string_view(); }
// Characters 1-8 of an UmagotoEntryKey: the record's creation date.
inline std::string_view UmagotoEntryDate(std::string_view key) { return key.substr(0, 8); }

}  // namespace kov
