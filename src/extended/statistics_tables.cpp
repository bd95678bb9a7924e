#include "extended/statistics_tables.h"

#include "common/numbers.h"

namespace kov {

StatisticsTables::StatisticsTables()
    : Stallion(kStallionFile, BloodStatLayout()),
      KyosobaThisWeek(kKyosobaThisWeekFile, KyosobaLayout()),
      KishuSeisei(kKishuSeiseiFile, SeisekiLayout()),
      ChokyoSeisei(kChokyoSeiseiFile, SeisekiLayout()),
      Hnsk(kHnskFile, HnskLayout()) {}

LoadStatus StatisticsTables::Load() {
  LoadStatus status;
  for (StatisticsTable* table : {&Stallion, &KyosobaThisWeek, &KishuSeisei, &ChokyoSeisei, &Hnsk})
    status.Append(table->Load());
  ShowLoadProblems(status, "統計テーブルが揃っていません。該当するコードは既定値になります。");
  return status;
}

std::string FoalOrderCode(const StatisticsTable& hnsk, std::string_view dam_hanshoku_num,
                          std::string_view ketto_num) {
  constexpr std::size_t kFoalOffset = 10, kFoalWidth = 10, kFoalsSearched = 21;
  std::size_t first = hnsk.FindFirst(dam_hanshoku_num);
  std::size_t place = 0;
  if (first != 0) {
    for (std::size_t k = 0; k < kFoalsSearched && first + k <= hnsk.RecordCount(); ++k) {
      if (hnsk.RecordBytes(first + k).substr(kFoalOffset, kFoalWidth) == ketto_num) {
        place = k;
        break;
      }
    }
  }
  return IntText(101 + static_cast<long long>(place)).substr(1);
}

}  // namespace kov
