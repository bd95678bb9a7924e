#pragma once
// What the 30 factor coders work on: one horse's extended file held in memory
// while the speed pass computes it, the record being coded, the statistics
// tables of the model package and the window's three surface models.
//
// The coders read earlier records of the same horse as the pass has left them
// (a coder of record j sees the codes already stored in records before j), and
// return the code of record j. They never write records.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extended/first_of_code.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/statistics_table.h"
#include "extended/track_surface.h"
#include "extended/window_model_sets.h"

namespace kov {

// The statistics tables the coders look records up in, loaded once per press of ⑤.
struct CoderStatistics {
  const StatisticsTable* kishu_seiseki;     // KISHUSEISEI.dat
  const StatisticsTable* chokyo_seiseki;    // CHOKYOSEISEI.dat
  const StatisticsTable* kyosoba_thisweek;  // KYOSOBATHISWEEK.dat
  const StatisticsTable* stallion;          // STALLION.dat
};

// Each code's FIRST category per surface and factor in the window's sets: what
// a scan from category 1 up to TotalData finds, without the scan.
class SurfaceCategoryIndex {
 public:
  explicit SurfaceCategoryIndex(const WindowModelSets& sets);
  int Find(TrackSurface surface, int factor, std::string_view code) const;  // 0 when none

 private:
  std::array<std::array<FirstOfCode, 31>, 3> first_;
};

// The previous-run lookups' working values (categories of the previous run in
// the window's sets and the per-surface sums: turf, dirt, hurdle).
struct PrevRunLookups {
  std::array<int, 31> PrevRunCategoryIndex{};
  std::array<int, 31> CategoryIndex{};
  std::array<float, 3> PrevRunAgariSums{};
  std::array<float, 3> PrevRunPaceSums{};
  // Built on the first lookup for the sets it serves. One PrevRunLookups serves
  // one pass over window sets that do not change meanwhile.
  std::shared_ptr<const SurfaceCategoryIndex> index;
  const WindowModelSets* indexed_sets = nullptr;
  // The run PrevRunCategories looked up last (its track code and codes, as
  // bytes) and its categories: F17 and F29 look up the same run in turn.
  std::string categorized_run;
  std::array<int, 31> categorized{};
};

struct FactorCoderContext {
  std::vector<KakudaiKouzoutai>& records;  // record n of the file is records[n - 1]
  std::size_t record_no;                   // j, from 1
  const CoderStatistics& statistics;
  const WindowModelSets& model_sets;       // as loaded by the window (no fallback applied)
  PrevRunLookups& prev_run;

  const KakudaiKouzoutai& Record(std::size_t n) const { return records.at(n - 1); }
  const KakudaiKouzoutai& Current() const { return Record(record_no); }
};

// Code of factor `item` (1..30) for record ctx.record_no; std::out_of_range
// for another item. The code is not padded: the caller pads it into its slot.
std::string FactorCode(std::size_t item, FactorCoderContext& ctx);

// Number of the run before record j (from 1): 0 for record 1, else j - 1, or
// j - 2 when record j - 1 was abnormal (IjoKubun not "0") and j > 2. Only one
// abnormal run is passed over.
std::size_t PrevRunNumber(const std::vector<KakudaiKouzoutai>& records, std::size_t j);

// Weeks from the race date of run a to that of run b, to the nearest week
// (halves up); the day count is taken modulo 10000 as the coders have always
// read it. A race date that is no calendar date counts as 0 days.
long long WeekGap(const KakudaiKouzoutai& a, const KakudaiKouzoutai& b);

// The previous-run lookups that F17 and F29 call on the previous run's record:
// the categories of its stored codes in the window's set of its surface, and
// the sums of their last-3F or pace weights into the sum of that surface.
// FindSurfaceCategory scans; PrevRunCategories goes through out.index, which
// finds the same categories.
int FindSurfaceCategory(const WindowModelSets& sets, const KakudaiKouzoutai& run, int factor, std::string_view code);
void PrevRunCategories(const WindowModelSets& sets, const KakudaiKouzoutai& run, PrevRunLookups& out);
void PrevRunAgariSum(const WindowModelSets& sets, const KakudaiKouzoutai& run, PrevRunLookups& out);
void PrevRunPaceSum(const WindowModelSets& sets, const KakudaiKouzoutai& run, PrevRunLookups& out);

}  // namespace kov
