#include "extended/track_surface.h"

namespace kov {

std::string_view SurfaceWord(TrackSurface surface) {
  switch (surface) {
    case TrackSurface::Siba: return "Siba";
    case TrackSurface::Dirt: return "Dirt";
    case TrackSurface::Shog: return "Shog";
  }
  return "Siba";
}

}  // namespace kov
