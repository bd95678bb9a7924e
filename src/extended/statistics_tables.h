#pragma once
// The statistics tables of the model package as the factor coders and the
// foal-order code read them, loaded together for one computation.
#include <string>
#include <string_view>

#include "extended/load_status.h"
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

class StatisticsTables {
 public:
  StatisticsTables();

  // Reads the five tables below. Every missing table is named in the result
  // and, once for the whole load, in a message box; it then holds no record.
  // Load after the subset tables of this run have been written.
  LoadStatus Load();

  StatisticsTable Stallion;         // F13, F16, F20, F23: sire's breeding number
  StatisticsTable KyosobaThisWeek;  // F8, F30: KettoNum
  StatisticsTable KishuSeisei;      // F7: jockey code
  StatisticsTable ChokyoSeisei;     // F19: trainer code
  StatisticsTable Hnsk;             // foal order: dam's breeding number
};

// The horse's place among its dam's foals: the first record of the dam in
// HNSKOPTION1N.dat, then the foal field of that record and of the next 20
// records; "01" when the horse is on the dam's first record .. "21" when it is
// 20 records further. "01" too when the dam has no record or the horse is not
// among those 21 records (records past the end count as not equal).
std::string FoalOrderCode(const StatisticsTable& hnsk, std::string_view dam_hanshoku_num,
                          std::string_view ketto_num);

}  // namespace kov
