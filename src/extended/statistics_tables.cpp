#include "extended/statistics_tables.h"

#include "common/text/numbers.h"

namespace kov {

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
