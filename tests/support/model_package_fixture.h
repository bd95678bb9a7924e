#pragma once
// Writes small model files by hand for the loader and window tests: per
// surface and factor a list of categories with their count and weights, in the
// text form the package delivers (codes quoted so that their blanks stay,
// one factor per line). Header-only so that both test programs can use it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text/numbers.h"
#include "extended/factor_weight_files.h"
#include "extended/factor_weight_set.h"
#include "extended/track_surface.h"
#include "test_folder.h"

namespace kov::testing {

struct FixtureCategory {
  std::string code;  // written quoted, blanks kept
  int32_t count;
  float agari, pace, soha;
};

using FixtureModel = std::array<std::vector<FixtureCategory>, kFactorCount + 1>;  // factors 1..30

// A model whose values are exact in short decimals, so that what is read back
// can be compared for equality. Factor k has k % 4 categories (factor 4, 8 ...
// have none); codes are padded to a width of 6.
inline FixtureModel SmallModel(TrackSurface surface) {
  FixtureModel model;
  const float base = surface == TrackSurface::Siba ? 60.0f : surface == TrackSurface::Dirt ? 56.0f : 52.0f;
  for (int k = 1; k <= kFactorCount; ++k) {
    for (int i = 1; i <= k % 4; ++i) {
      std::string code = std::to_string(k) + "-" + std::to_string(i);
      code.resize(6, ' ');
      const float offset = (k == 1 ? base : 0.0f) + 0.25f * i - 0.5f * (k % 3);
      model[k].push_back({code, 100 * k + i, offset + 1.0f, offset - 1.0f, offset});
    }
  }
  return model;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One line per factor (an empty line for a factor without categories).
template <class Cell>
std::string PerFactorFile(const FixtureModel& model, Cell cell) {
  std::vector<std::string> lines;
  for (int k = 1; k <= kFactorCount; ++k) {
    std::string line;
    for (const FixtureCategory& c : model[k]) line += (line.empty() ? "" : ",") + cell(c);
    lines.push_back(line);
  }
  return JoinLines(lines);
}

// The surface's files as the package delivers them; the hurdle model has no
// last-3F or pace weight file.
inline void WriteModel(const TempAppFolder& app, TrackSurface surface, const FixtureModel& model) {
  const FactorWeightFiles files = FactorWeightFilesOf(surface);
  std::vector<std::string> totals;
  for (int k = 1; k <= kFactorCount; ++k) totals.push_back(std::to_string(model[k].size()));
  app.Write(files.total_data, JoinLines(totals));
  app.Write(files.item_category, PerFactorFile(model, [](const FixtureCategory& c) { return "\"" + c.code + "\""; }));
  app.Write(files.item_category_count,
            PerFactorFile(model, [](const FixtureCategory& c) { return std::to_string(c.count); }));
  app.Write(files.soha_weight, PerFactorFile(model, [](const FixtureCategory& c) { return SingleText(c.soha); }));
  if (surface != TrackSurface::Shog) {
    app.Write(files.agari_weight, PerFactorFile(model, [](const FixtureCategory& c) { return SingleText(c.agari); }));
    app.Write(files.pace_weight, PerFactorFile(model, [](const FixtureCategory& c) { return SingleText(c.pace); }));
  }
}

inline void WriteSmallPackage(const TempAppFolder& app) {
  for (TrackSurface surface : kTrackSurfaces) WriteModel(app, surface, SmallModel(surface));
}

}  // namespace kov::testing
