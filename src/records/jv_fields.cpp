#include "records/jv_fields.h"

namespace kov {

const RecordForm& RaRecordForm() {
  static const RecordForm form{kRaRecordLength, "RA", true, {{11, 8}, {21, 6}}};
  return form;
}
const RecordForm& SeRecordForm() {
  static const RecordForm form{kSeRecordLength, "SE", true, {{11, 8}, {21, 6}, {30, 10}}};
  return form;
}
const RecordForm& HrRecordForm() {
  static const RecordForm form{kHrRecordLength, "HR", true, {{11, 8}, {21, 6}}};
  return form;
}
const RecordForm& UmRecordForm() {
  static const RecordForm form{kUmRecordLength, "UM", true, {{11, 10}}};
  return form;
}

std::string MidBytes(std::string_view record, std::size_t& position, std::size_t count) {
  return std::string(MidBytesView(record, position, count));
}

RaceId16 RaceIdOfRecord(std::string_view record) {
  struct HeadAndId : RecordHead {
    kov::RaceId16 RaceId16;
  } head;
  std::size_t position = 1;
  auto cut = [&](std::string& field, std::size_t width) { field = MidBytes(record, position, width); };
  head.VisitHead(cut);
  head.RaceId16.Visit(cut);
  return head.RaceId16;
}

std::string RaceId16::Text() const { return Year + MonthDay + JyoCD + Kaiji + Nichiji + RaceNum; }

}  // namespace kov
