#pragma once
// Categories and weighted sums of one extended record: each factor code is
// looked up among the categories of its factor in the model of the record's
// surface, and the categories' weights are summed into the predicted speeds.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "extended/first_of_code.h"
#include "extended/factor_weight_set.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/track_surface.h"

namespace kov {

// The model of one surface as the scoring uses it, built once per run of the
// speed pass from the set the window loaded:
//  - category 0 (a code without category) weighs 0 for factors 2 to 30;
//  - factor 1's category 0 and every factor-1 category with a count of 0 take
//    the weights of factor 1's category 1 (a year the model has no runs for
//    scores like the first year);
//  - an index gives each code's FIRST category, what a scan from category 1 finds.
class RecordModelSet {
 public:
  explicit RecordModelSet(const FactorWeightSet& loaded);

  const FactorWeightSet& Weights() const { return set_; }

  // Category of `code` (all its bytes, blanks included) among the categories of
  // `factor`, 0 when none. Factor 2 has a second try: "6" followed by characters
  // 2 to 5 of the code, compared with the first 5 characters of each category.
  int FindItemCategory(int factor, std::string_view code) const;

 private:
  FactorWeightSet set_;
  std::array<FirstOfCode, kFactorCount + 1> first_of_code_;
  FirstOfCode first_of_factor2_head_;
};

// The modelled surface of a record: JyoCD "01".."10" and TrackCD "10".."22"
// (turf), "23".."29" (dirt) or "50".."59" (hurdle), compared as texts; none otherwise.
std::optional<TrackSurface> ModelSurfaceOf(const KakudaiKouzoutai& record);

// The category of each stored factor code (index 0 unused).
std::array<int, kFactorCount + 1> CategorizeFactors(const RecordModelSet& model, const KakudaiKouzoutai& record);

// Writes CategoryIndexes 1..30: the category numbers as decimal text, or four
// blanks each when `categories` is empty (a record outside the model).
void StoreCategoryIndexes(KakudaiKouzoutai& record, const std::optional<std::array<int, kFactorCount + 1>>& categories);

// From the record's CategoryIndexes: the category counts of factors 6, 18, 19,
// 20, 21 (speed figures 6..10), the per-factor weights, the three weighted sums
// (figures 3..5) and the speed singles X0..X12. A weight above 20 km/h either
// way stays in its weight entry but out of the sum, except for factor 1.
void ScoreFactorWeights(const RecordModelSet& model, KakudaiKouzoutai& record);
// The same from the categories StoreCategoryIndexes stored, as numbers.
void ScoreFactorWeights(const RecordModelSet& model, KakudaiKouzoutai& record,
                        const std::array<int, kFactorCount + 1>& categories);

// What a record outside the model gets in place of a score: blank category
// counts of factors 6, 18, 19, 20 (not 21) and weights of 0; its sums and
// singles stay as the record holds them.
void ClearScoreOutsideModel(KakudaiKouzoutai& record);

}  // namespace kov
