#pragma once
// The tables of the model package that one computation reads, loaded together
// once it starts (after the subset tables of the run have been written): the
// statistics tables of the factor coders and the foal-order code, and the
// breeding-horse and jockey masters of the record assembly.
#include "extended/breeding_jockey_masters.h"
#include "extended/load_status.h"
#include "extended/statistics_table.h"
#include "extended/statistics_tables.h"

namespace kov {

class PackageTables {
 public:
  PackageTables();

  // Reads every table below. Each missing file is named in the result and,
  // once for the whole load, in one message box; a missing table holds no
  // record, so the lookups in it give the readers' defaults. Nothing is created.
  LoadStatus Load();

  StatisticsTable Stallion;         // F13, F16, F20, F23: sire's breeding number
  StatisticsTable KyosobaThisWeek;  // F8, F30: KettoNum
  StatisticsTable KishuSeisei;      // F7: jockey code
  StatisticsTable ChokyoSeisei;     // F19: trainer code
  StatisticsTable Hnsk;             // foal order: dam's breeding number
  HnMasterTable HnMaster;           // ancestors' birth year and place of production
  JockeyMasterTable JockeyMaster;   // jockeys' birth date, sex, qualification, invitation region
};

}  // namespace kov
