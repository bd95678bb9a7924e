#include "extended/window_model_sets.h"

namespace kov {

FactorWeightSet& WindowModelSets::operator[](TrackSurface surface) {
  return surface == TrackSurface::Siba ? Siba : surface == TrackSurface::Dirt ? Dirt : Shog;
}

const FactorWeightSet& WindowModelSets::operator[](TrackSurface surface) const {
  return surface == TrackSurface::Siba ? Siba : surface == TrackSurface::Dirt ? Dirt : Shog;
}

LoadStatus LoadWindowModelSets(WindowModelSets& sets) {
  LoadStatus status;
  for (TrackSurface surface : kTrackSurfaces) status.Append(LoadFactorWeightSet(surface, sets[surface]));
  return status;
}

}  // namespace kov
