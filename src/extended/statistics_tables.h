#pragma once
// The statistics tables of the model package: their files and the foal search.
#include <string>
#include <string_view>

#include "extended/statistics_table.h"

namespace kov {

inline constexpr const char* kStallionFile = "OPTION1N/STALLION.dat";                   // BloodStat, sire
inline constexpr const char* kHahaumaFile = "OPTION1N/HAHAUMA.dat";                     // BloodStat, dam
inline constexpr const char* kHahaumaThisWeekFile = "OPTION1N/HAHAUMATHISWEEK.dat";     // BloodStat, subset
inline constexpr const char* kKyosobaFile = "OPTION1N/KYOSOBA.dat";                     // Kyosoba, horse
inline constexpr const char* kKyosobaThisWeekFile = "OPTION1N/KYOSOBATHISWEEK.dat";     // Kyosoba, subset
inline constexpr const char* kKishuSeiseiFile = "OPTION1N/KISHUSEISEI.dat";             // Seiseki, jockey
inline constexpr const char* kChokyoSeiseiFile = "OPTION1N/CHOKYOSEISEI.dat";           // Seiseki, trainer
inline constexpr const char* kHnskFile = "OPTION1N/HNSKOPTION1N.dat";                   // Hnsk, dam and foal

// The horse's place among its dam's foals: the first record of the dam in
// HNSKOPTION1N.dat, then the foal field of that record and of the next 20
// records; "01" when the horse is on the dam's first record .. "21" when it is
// 20 records further. "01" too when the dam has no record or the horse is not
// among those 21 records (records past the end count as not equal).
std::string FoalOrderCode(const StatisticsTable& hnsk, std::string_view dam_hanshoku_num,
                          std::string_view ketto_num);

}  // namespace kov
