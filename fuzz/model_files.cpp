// The model files of one surface: the input is cut into the six files of the
// turf model (or the four of the hurdle model), which are then loaded.
#include <cstdint>

#include "extended/factor_weight_files.h"
#include "extended/factor_weight_set.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  if (size == 0) return 0;
  fuzz::FreshAppFolder();
  const TrackSurface surface = data[0] % 2 == 0 ? TrackSurface::Siba : TrackSurface::Shog;
  const FactorWeightFiles files = FactorWeightFilesOf(surface);
  const std::string* names[] = {&files.total_data,   &files.item_category, &files.item_category_count,
                                &files.soha_weight,  &files.agari_weight,  &files.pace_weight};
  const auto parts = fuzz::Parts(fuzz::AsText(data + 1, size - 1), 6);
  for (std::size_t i = 0; i < parts.size(); ++i) fuzz::WriteAppFile(*names[i], parts[i]);
  static FactorWeightSet set;
  LoadStatus status = LoadFactorWeightSet(surface, set);
  status.Text();
  for (int factor = 0; factor <= kFactorCount + 1; ++factor)
    for (int category = -1; category < 4; ++category) {
      set.Code(factor, category);
      set.Count(factor, category);
      set.Agari(factor, category);
      set.Pace(factor, category);
      set.Soha(factor, category);
    }
  return 0;
}
