#include "acquisition/sort_keys.h"

namespace kov {

std::string RaSortKey(const RaFields& ra) {
  const RaceId16& id = ra.RaceId16;
  return id.Year + id.MonthDay + ra.DataKubun + id.JyoCD + id.RaceNum;
}

std::string SeSortKey(const SeFields& se) {
  const RaceId16& id = se.RaceId16;
  return id.Year + id.MonthDay + se.DataKubun + id.JyoCD + id.RaceNum + se.Umaban + se.KettoNum;
}

std::string UmagotoEntryKey(const SeFields& se) {
  const RaceId16& id = se.RaceId16;
  return se.MakeDate.Year + se.MakeDate.Month + se.MakeDate.Day + id.Year + id.MonthDay + id.RaceNum + se.Umaban +
         se.KettoNum;
}

}  // namespace kov
