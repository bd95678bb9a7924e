#include "extended/speed_figures.h"

namespace kov {

// Not computed yet: the records keep the NUL bytes of their computed blocks.
SpeedFiguresReport BuildSpeedFigures(const std::vector<std::string>& week_ids, const WindowModelSets& window_sets,
                                     const SpeedFigureProgress& progress) {
  if (progress.horses) progress.horses(100);
  return {};
}

}  // namespace kov
