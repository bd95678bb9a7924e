#include "extended/factor_weight_files.h"

namespace kov {

FactorWeightFiles FactorWeightFilesOf(TrackSurface surface) {
  const std::string s(SurfaceWord(surface));
  const std::string suffix = "201401N2018.dat";
  FactorWeightFiles files;
  files.total_data = "OPTION1N/QA1" + s + "TotalData" + suffix;
  files.item_category = "OPTION1N/" + s + "ItemCategory" + suffix;
  files.item_category_count = "OPTION1N/" + s + "ItemCategoryCount" + suffix;
  files.soha_weight = "OPTION1N/QA1" + s + "SohaWeightData" + suffix;
  if (surface == TrackSurface::Shog) {
    files.agari_weight = files.soha_weight;
    files.pace_weight = files.soha_weight;
  } else {
    files.agari_weight = "OPTION1N/QA1" + s + "AgariWeightData" + suffix;
    files.pace_weight = "OPTION1N/QA1" + s + "PaceWeightData" + suffix;
  }
  return files;
}

}  // namespace kov
