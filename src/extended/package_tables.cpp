#include "extended/package_tables.h"

namespace kov {

PackageTables::PackageTables()
    : Stallion(kStallionFile, BloodStatLayout()),
      KyosobaThisWeek(kKyosobaThisWeekFile, KyosobaLayout()),
      KishuSeisei(kKishuSeiseiFile, SeisekiLayout()),
      ChokyoSeisei(kChokyoSeiseiFile, SeisekiLayout()),
      Hnsk(kHnskFile, HnskLayout()) {}

LoadStatus PackageTables::Load() {
  LoadStatus status;
  for (StatisticsTable* table : {&Stallion, &KyosobaThisWeek, &KishuSeisei, &ChokyoSeisei, &Hnsk})
    status.Append(table->Load());
  status.Append(HnMaster.Load());
  status.Append(JockeyMaster.Load());
  return status;
}

}  // namespace kov
