#include "records/jv_fields.h"

namespace kov {

std::string MidBytes(std::string_view record, std::size_t& position, std::size_t count) {
  return std::string(MidBytesView(record, position, count));
}

std::string RaceId16::Text() const { return Year + MonthDay + JyoCD + Kaiji + Nichiji + RaceNum; }

}  // namespace kov
