#pragma once
// The model files of one surface, as names relative to the application folder.
#include <string>

#include "extended/track_surface.h"

namespace kov {

struct FactorWeightFiles {
  std::string total_data;           // categories per factor, 30 whole numbers
  std::string item_category;        // category codes
  std::string item_category_count;  // past runs behind each category
  std::string agari_weight;         // km/h on the last-3F speed
  std::string pace_weight;          // km/h on the pace speed
  std::string soha_weight;          // km/h on the running speed
};

// The files a load of `surface` reads. The hurdle model has running-speed
// weights only: its last-3F and pace entries name the running-speed file.
FactorWeightFiles FactorWeightFilesOf(TrackSurface surface);

}  // namespace kov
