#pragma once
// The loaded model of one surface: for each of the 30 factors its categories,
// the past runs behind each and three weights in km/h (last-3F, pace, running
// speed), read from the surface's model files in the package folder OPTION1N.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extended/load_status.h"
#include "extended/track_surface.h"

namespace kov {

inline constexpr int kFactorCount = 30;
inline constexpr int kMaxCategories = 6000;

struct FactorWeightSet {
  // Categories per factor (index 0 unused): the number read from the total file,
  // or 6000 when that number was larger (the load then reports the file).
  std::array<int32_t, kFactorCount + 1> TotalData{};
  // Per factor k: entries 0..TotalData[k]. Entry 0 stands for a code without a
  // category: empty code, count 0, weights 0. Factor 0 stays empty.
  std::array<std::vector<std::string>, kFactorCount + 1> ItemCategory;  // CP932 bytes, blanks kept
  std::array<std::vector<int32_t>, kFactorCount + 1> ItemCategoryCount;
  std::array<std::vector<float>, kFactorCount + 1> AgariWeight;
  std::array<std::vector<float>, kFactorCount + 1> PaceWeight;
  std::array<std::vector<float>, kFactorCount + 1> SohaWeight;

  // Reads that never go out of bounds: a factor or category that was not
  // loaded reads like category 0 (empty code, zero count and weights).
  std::string_view Code(int factor, int category) const;
  int32_t Count(int factor, int category) const;
  float Agari(int factor, int category) const;
  float Pace(int factor, int category) const;
  float Soha(int factor, int category) const;
};

// Fills `set` afresh from the model files of `surface` under AppFolder, in the
// order total, codes, weights, counts. The hurdle set reads its running-speed
// file in place of each weight file, so its three weight tables are equal.
// A missing or short file, a value of the wrong kind or a category number above
// 6000 leaves what could not be read empty or 0 and is listed in the result.
LoadStatus LoadFactorWeightSet(TrackSurface surface, FactorWeightSet& set);

// How many model files the loads of this process have read so far (a hurdle
// load reads its running-speed file three times). Benchmarks print it to show
// that a run parses each file once.
std::size_t ModelFileParseCount();

}  // namespace kov
