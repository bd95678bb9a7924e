#pragma once
// The extended-structure window's three surface models, loaded once when the
// window opens (the previous-run lookups of the computation read them).
#include "extended/factor_weight_set.h"
#include "extended/load_status.h"
#include "extended/track_surface.h"

namespace kov {

struct WindowModelSets {
  FactorWeightSet Siba;
  FactorWeightSet Dirt;
  FactorWeightSet Shog;

  FactorWeightSet& operator[](TrackSurface surface);
  const FactorWeightSet& operator[](TrackSurface surface) const;
};

// Loads turf, then dirt, then hurdle; the problems of all three in that order.
LoadStatus LoadWindowModelSets(WindowModelSets& sets);

}  // namespace kov
