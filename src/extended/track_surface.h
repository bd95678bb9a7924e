#pragma once
// The three surfaces the prediction model covers, each named by the word that
// stands in its model file names.
#include <array>
#include <string_view>

namespace kov {

enum class TrackSurface { Siba, Dirt, Shog };  // turf 芝, dirt ダート, hurdle 障害

inline constexpr std::array<TrackSurface, 3> kTrackSurfaces = {TrackSurface::Siba, TrackSurface::Dirt,
                                                              TrackSurface::Shog};

// "Siba", "Dirt" or "Shog".
std::string_view SurfaceWord(TrackSurface surface);

}  // namespace kov
