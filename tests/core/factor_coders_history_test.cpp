// The factor coders over the horse's earlier runs: the previous run (one
// abnormal run passed over), the week gap, prize money, odds, time difference,
// and the previous run's speeds against the window's models as loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/factor_items.h"
#include "records/kakudai_kouzoutai.h"
#include "factor_coder_bench.h"

namespace kov {
namespace {

using testing::CoderBench;
using testing::MakeRun;
using testing::RunFields;
namespace f = kakudai;

// A run on a race date given as YYYYMMDD.
KakudaiKouzoutai RunOn(std::string_view date, RunFields fields = {}) {
  KakudaiKouzoutai run = MakeRun(fields);
  run.Set(f::Year, date.substr(0, 4));
  run.Set(f::MonthDay, date.substr(4, 4));
  return run;
}

TEST(PrevRunNumber, PassesOverOneAbnormalRunFromRecordThreeOn) {
  const KakudaiKouzoutai ok = MakeRun();
  const KakudaiKouzoutai abnormal = MakeRun({{f::IjoKubun, "1"}});
  EXPECT_EQ(PrevRunNumber({ok}, 1), 0u);
  EXPECT_EQ(PrevRunNumber({abnormal, ok}, 2), 1u);  // record 1 is the previous run of record 2 whatever it was
  EXPECT_EQ(PrevRunNumber({ok, abnormal, ok}, 3), 1u);
  EXPECT_EQ(PrevRunNumber({ok, ok, ok}, 3), 2u);
  EXPECT_EQ(PrevRunNumber({ok, abnormal, abnormal, ok}, 4), 2u);  // only one is passed over
  EXPECT_EQ(PrevRunNumber({ok, ok, MakeRun({{f::IjoKubun, "4"}}), ok}, 4), 2u);
}

TEST(WeekGap, RoundsDaysToWeeksHalfUpAndReadsTheDayCountModulo10000) {
  const struct {
    const char* from;
    const char* to;
    long long weeks;
  } cases[] = {
      {"20190105", "20190119", 2},   {"20190105", "20190108", 0},  {"20190105", "20190109", 1},
      {"20190105", "20200229", 60},  {"20191228", "20200104", 1},  {"20190105", "20190105", 0},
      {"20190112", "20190105", 1428},  // 7 days back reads as 9993 days
      {"20190230", "20190105", 0},     // no calendar date: 0 days
  };
  for (const auto& c : cases) EXPECT_EQ(WeekGap(RunOn(c.from), RunOn(c.to)), c.weeks) << c.from << " " << c.to;
}

struct HistoryCase {
  const char* what;
  std::size_t item;
  std::vector<KakudaiKouzoutai> runs;  // the last one is coded
  std::string expected;
};

TEST(FactorCodersOverEarlierRuns, EveryCaseGivesItsCode) {
  const KakudaiKouzoutai plain = MakeRun();
  const KakudaiKouzoutai abnormal = MakeRun({{f::IjoKubun, "1"}});
  auto honshokin = [](const char* v) { return MakeRun({{f::RunnerHonshokin, v}}); };
  std::vector<KakudaiKouzoutai> rich(25, honshokin("99999999"));
  rich.push_back(plain);
  auto odds = [](const char* v) { return MakeRun({{f::TanshoOdds, v}}); };
  auto diff = [](const char* v, const char* arrival = "03") {
    return MakeRun({{f::TimeDiff, v}, {f::NyusenJuni, arrival}, {f::ChakusaCD, "H  1  0  "}});
  };
  const std::vector<HistoryCase> cases = {
      // F3: a debut, then the previous run's grade, surface and distance change.
      {"F3 debut", 3, {MakeRun({{f::JokenCD, "000000000000701"}, {f::Kyori, "1600"}})}, "70101"},
      {"F3 debut over 5000 m", 3, {MakeRun({{f::JokenCD, "000000000000701"}, {f::Kyori, "5100"}})}, "70102"},
      {"F3 after turf, same distance", 3,
       {MakeRun({{f::GradeCD, "C"}, {f::TrackCD, "17"}, {f::Kyori, "1600"}}), MakeRun({{f::Kyori, "1600"}})}, "C1D"},
      {"F3 after an overseas run, shorter", 3,
       {MakeRun({{f::RecordHead, "SEB"}, {f::GradeCD, " "}, {f::TrackCD, "11"}, {f::Kyori, "1400"}}),
        MakeRun({{f::Kyori, "1600"}})},
       " B2"},
      {"F3 after dirt 23, longer", 3,
       {MakeRun({{f::GradeCD, "A"}, {f::TrackCD, "23"}, {f::Kyori, "1800"}}), MakeRun({{f::Kyori, "1600"}})}, "A21"},
      {"F3 after dirt 25: other", 3,
       {MakeRun({{f::GradeCD, "A"}, {f::TrackCD, "25"}, {f::Kyori, "1800"}}), MakeRun({{f::Kyori, "1600"}})}, "A31"},
      {"F3 after a local run (A)", 3,
       {MakeRun({{f::RecordHead, "SEA"}, {f::GradeCD, "E"}, {f::TrackCD, "51"}, {f::Kyori, "1600"}}),
        MakeRun({{f::Kyori, "1600"}})},
       "EAD"},
      {"F3 passes over an abnormal run", 3,
       {MakeRun({{f::GradeCD, "B"}, {f::Kyori, "1200"}}), MakeRun({{f::IjoKubun, "1"}, {f::Kyori, "2000"}}),
        MakeRun({{f::Kyori, "1600"}})},
       "B12"},
      // F5: prize money of all earlier runs, log class.
      {"F5 debut", 5, {plain}, "00"},
      {"F5 no money", 5, {honshokin("00000000"), honshokin("00000000"), plain}, "00"},
      {"F5 a sum of 1", 5, {honshokin("00000001"), plain}, "00"},
      {"F5 a sum of 10", 5, {honshokin("00000010"), plain}, "10"},
      {"F5 3981071", 5, {honshokin("02000000"), honshokin("01981071"), plain}, "65"},
      {"F5 3981072", 5, {honshokin("02000000"), honshokin("01981072"), plain}, "66"},
      {"F5 the coded run's own money is not counted", 5, {honshokin("00000010"), honshokin("99999999")}, "10"},
      {"F5 a sum beyond 32 bits", 5, rich, "66"},
      // F14: course flag, weeks since the previous run, refined by earlier breaks.
      {"F14 debut", 14, {plain}, "21020"},
      {"F14 two weeks, same course", 14, {RunOn("20190105"), RunOn("20190119")}, "21020"},
      {"F14 one week", 14, {RunOn("20190105"), RunOn("20190112")}, "21010"},
      {"F14 rerun the same week", 14, {RunOn("20190105"), RunOn("20190108")}, "21020"},
      {"F14 30 weeks", 14, {RunOn("20190105"), RunOn("20190803")}, "21270"},
      {"F14 60 weeks", 14, {RunOn("20190105"), RunOn("20200229")}, "21520"},
      {"F14 100 weeks", 14, {RunOn("20190105"), RunOn("20201205")}, "21780"},
      {"F14 record 3 after a 40-week break", 14,
       {RunOn("20190105"), RunOn("20191012"), RunOn("20191019")}, "21280"},
      {"F14 one week after a 40-week break, same course", 14,
       {RunOn("20190105"), RunOn("20190202"), RunOn("20191109"), RunOn("20191116")}, "11280"},
      {"F14 the same at another course", 14,
       {RunOn("20190105"), RunOn("20190202"), RunOn("20191109"), RunOn("20191116", {{f::JyoCD, "06"}})}, "21280"},
      {"F14 d short, c long: c refines", 14,
       {RunOn("20190105"), RunOn("20190803"), RunOn("20190831"), RunOn("20190907")}, "11340"},
      // Both earlier gaps long (c 52 weeks, d 40): d makes E = 1 into 28 and c is not looked at.
      {"F14 d and c both long: d wins", 14,
       {RunOn("20180105"), RunOn("20190105"), RunOn("20191012"), RunOn("20191019")}, "11280"},
      {"F14 d of 60 weeks", 14,
       {RunOn("20190105"), RunOn("20190119"), RunOn("20200314"), RunOn("20200321")}, "11290"},
      {"F14 abnormal previous: d is 0, c of 60 weeks", 14,
       {RunOn("20190105"), RunOn("20200229"), RunOn("20200307", {{f::IjoKubun, "1"}}), RunOn("20200314")}, "11370"},
      {"F14 four weeks: no refinement", 14,
       {RunOn("20190105"), RunOn("20190119"), RunOn("20191026"), RunOn("20191123")}, "11040"},
      // F15: previous odds, log class; no odds or zero give "10".
      {"F15 debut", 15, {plain}, "10"},
      {"F15 3.5", 15, {odds("0035"), plain}, "15"},
      {"F15 100.0", 15, {odds("1000"), plain}, "30"},
      {"F15 1.0", 15, {odds("0010"), plain}, "10"},
      {"F15 999.9", 15, {odds("9999"), plain}, "39"},
      {"F15 zero", 15, {odds("0000"), plain}, "10"},
      {"F15 blank", 15, {odds("    "), plain}, "10"},
      {"F15 cancelled", 15, {odds("----"), plain}, "10"},
      {"F15 no sale", 15, {odds("****"), plain}, "10"},
      {"F15 passes over an abnormal run", 15, {odds("0100"), MakeRun({{f::IjoKubun, "2"}, {f::TanshoOdds, "----"}}), plain}, "20"},
      // F26: previous time difference.
      {"F26 debut", 26, {plain}, "0099"},
      {"F26 +012", 26, {diff("+012"), plain}, "0019"},
      {"F26 +001", 26, {diff("+001"), plain}, "0008"},
      {"F26 +050", 26, {diff("+050"), plain}, "0057"},
      {"F26 +051", 26, {diff("+051"), plain}, "0099"},
      {"F26 -003", 26, {diff("-003"), plain}, "0004"},
      {"F26 -000", 26, {diff("-000"), plain}, "0001"},
      {"F26 -001", 26, {diff("-001"), plain}, "0002"},
      {"F26 -002", 26, {diff("-002"), plain}, "0003"},
      {"F26 -004", 26, {diff("-004"), plain}, "0004"},
      {"F26 -007", 26, {diff("-007"), plain}, "0005"},
      {"F26 -010", 26, {diff("-010"), plain}, "0006"},
      {"F26 -998", 26, {diff("-998"), plain}, "0006"},
      {"F26 -999", 26, {diff("-999"), plain}, "0099"},
      {"F26 +999", 26, {diff("+999"), plain}, "0099"},
      {"F26 0000", 26, {diff("0000"), plain}, "0099"},
      {"F26 blank", 26, {diff("    "), plain}, "0099"},
      {"F26 9999", 26, {diff("9999"), plain}, "0099"},
      {"F26 +000 second place: the margin code", 26, {diff("+000", "02"), plain}, "+H  "},
      {"F26 +000 other place", 26, {diff("+000", "01"), plain}, "0007"},
  };
  for (const HistoryCase& c : cases) {
    CoderBench bench(c.runs);
    EXPECT_EQ(bench.Code(c.item), c.expected) << c.what;
  }
}

// A category of factor k whose code is padded to the factor's slot width.
void AddCategory(FactorWeightSet& set, int k, std::string code, int32_t count, float agari, float pace) {
  code.resize(f::kFactorCodeWidths[k - 1], ' ');
  if (set.ItemCategory[k].empty()) {
    set.ItemCategory[k].push_back("");
    set.ItemCategoryCount[k].push_back(0);
    set.AgariWeight[k].push_back(0);
    set.PaceWeight[k].push_back(0);
    set.SohaWeight[k].push_back(0);
  }
  set.ItemCategory[k].push_back(code);
  set.ItemCategoryCount[k].push_back(count);
  set.AgariWeight[k].push_back(agari);
  set.PaceWeight[k].push_back(pace);
  set.SohaWeight[k].push_back(pace);
  set.TotalData[k] = static_cast<int32_t>(set.ItemCategory[k].size() - 1);
}

// The window's models: turf with a factor-1 category of count 0 after category
// 1, a weight above 20 and a code listed twice; dirt and hurdle with one each.
WindowModelSets PreviousRunModels() {
  WindowModelSets sets;
  AddCategory(sets.Siba, 1, "2019", 10, 40.0f, 45.0f);
  AddCategory(sets.Siba, 1, "2020", 0, 35.5f, 60.0f);
  AddCategory(sets.Siba, 5, "00", 10, 25.0f, 5.0f);
  AddCategory(sets.Siba, 5, "00", 10, 1.0f, 1.0f);
  AddCategory(sets.Siba, 5, "05", 10, 4.5f, 4.5f);
  AddCategory(sets.Siba, 5, "06", 10, -0.5f, -0.5f);
  AddCategory(sets.Dirt, 1, "2020", 10, 58.5f, 58.5f);
  AddCategory(sets.Shog, 1, "2020", 10, 56.0f, 56.0f);
  return sets;
}

// A previous run whose stored codes are F1 and F5 (the others find no category).
KakudaiKouzoutai CodedRun(RunFields fields, std::string_view f1, std::string_view f5) {
  KakudaiKouzoutai run = MakeRun(fields);
  for (std::size_t k = 1; k <= 30; ++k) run.SetFactorCode(k, "Z");
  run.SetFactorCode(1, f1);
  run.SetFactorCode(5, f5);
  return run;
}

TEST(FactorCodersOverEarlierRuns, PreviousSpeedsAgainstTheWindowModelsAsLoaded) {
  // Turf, last 3F 34.5 s: 62.6 km/h; 1200 m in 1:08.0 with last 3F 35.5 s: pace 66.4 km/h.
  const RunFields turf = {{f::TrackCD, "11"}, {f::Kohan3F, "345"}, {f::Kyori, "1200"}, {f::SohaTime, "1080"}};
  const RunFields turf_pace = {{f::TrackCD, "11"}, {f::Kohan3F, "355"}, {f::Kyori, "1200"}, {f::SohaTime, "1080"}};
  const struct {
    const char* what;
    std::size_t item;
    std::vector<KakudaiKouzoutai> runs;
    std::string expected;
  } cases[] = {
      {"F29 debut", 29, {MakeRun()}, "10"},
      {"F17 debut", 17, {MakeRun()}, "10"},
      // 35.5 + 25 (kept although above 20): 62 - 60 + 10.
      {"F29 weights above 20 count", 29, {CodedRun(turf, "2020", "00"), MakeRun()}, "12"},
      // Count 0 keeps its own pace weight 60 (no fallback to 45): 66 - 65 + 10.
      {"F17 no factor-1 fallback", 17, {CodedRun(turf_pace, "2020", "00"), MakeRun()}, "11"},
      // A factor-1 code without category adds 0: 66 - 5 + 10 is out of range.
      {"F17 out of range", 17, {CodedRun(turf_pace, "2018", "00"), MakeRun()}, "10"},
      // Dirt 25 takes the dirt model: last 3F 36.0 s is 60 km/h, 60 - 58 + 10.
      {"F29 dirt 25", 29, {CodedRun({{f::TrackCD, "25"}, {f::Kohan3F, "360"}}, "2020", "00"), MakeRun()}, "12"},
      // Hurdle: 200 m over 12.0 s is 60 km/h, 60 - 56 + 10.
      {"F29 hurdle", 29, {CodedRun({{f::TrackCD, "51"}, {f::Kohan3F, "120"}}, "2020", "00"), MakeRun()}, "14"},
      // A blank last-3F time reads as speed 0: 0 - 4 + 10.
      {"F29 blank previous speed", 29, {CodedRun({{f::Kohan3F, "   "}}, "1999", "05"), MakeRun()}, "6"},
      {"F17 blank previous speed", 17, {CodedRun({{f::Kohan3F, "   "}}, "1999", "05"), MakeRun()}, "6"},
      // A negative sum is floored: 0 - (-1) + 10.
      {"F29 negative sum", 29, {CodedRun({{f::Kohan3F, "   "}}, "1999", "06"), MakeRun()}, "11"},
      // The abnormal run in between is passed over.
      {"F29 passes over an abnormal run", 29,
       {CodedRun(turf, "2020", "00"), CodedRun({{f::IjoKubun, "1"}}, "1999", "05"),
        MakeRun()},
       "12"},
  };
  for (const auto& c : cases) {
    CoderBench bench(c.runs);
    bench.model_sets = PreviousRunModels();
    EXPECT_EQ(bench.Code(c.item), c.expected) << c.what;
  }
}

TEST(FactorCodersOverEarlierRuns, PreviousRunLookupsLeaveTheirWorkingValues) {
  CoderBench bench({CodedRun({{f::TrackCD, "25"}, {f::Kohan3F, "360"}}, "2020", "00"), MakeRun()});
  bench.model_sets = PreviousRunModels();
  bench.prev_run.PrevRunCategoryIndex.fill(9);
  bench.prev_run.PrevRunAgariSums = {1.0f, 2.0f, 3.0f};
  bench.Code(29);
  EXPECT_EQ(bench.prev_run.PrevRunCategoryIndex[1], 1);  // the dirt model's "2020"
  EXPECT_EQ(bench.prev_run.CategoryIndex[1], 1);
  EXPECT_EQ(bench.prev_run.PrevRunCategoryIndex[5], 0);  // the dirt model has no factor 5
  EXPECT_EQ(bench.prev_run.PrevRunCategoryIndex[2], 0);
  EXPECT_EQ(bench.prev_run.PrevRunAgariSums[0], 0.0f);
  EXPECT_EQ(bench.prev_run.PrevRunAgariSums[1], 58.5f);
  EXPECT_EQ(bench.prev_run.PrevRunAgariSums[2], 0.0f);

  // The first of two equal codes wins; the code is compared over its full width.
  const WindowModelSets sets = PreviousRunModels();
  const KakudaiKouzoutai turf = CodedRun({}, "2020", "00");
  EXPECT_EQ(FindSurfaceCategory(sets, turf, 5, "00   "), 1);
  EXPECT_EQ(FindSurfaceCategory(sets, turf, 5, "00"), 0);
  EXPECT_EQ(FindSurfaceCategory(sets, turf, 1, "2020     "), 2);
  PrevRunLookups lookups;
  PrevRunCategories(sets, turf, lookups);
  PrevRunPaceSum(sets, turf, lookups);
  EXPECT_EQ(lookups.PrevRunPaceSums[0], 65.0f);
}

TEST(SurfaceCategoryIndex, FindsWhatTheScanFinds) {
  WindowModelSets sets = PreviousRunModels();
  AddCategory(sets.Dirt, 2, "", 1, 1.0f, 1.0f);       // a blank code
  AddCategory(sets.Dirt, 2, "52311", 1, 2.0f, 2.0f);
  AddCategory(sets.Dirt, 2, "52311", 1, 3.0f, 3.0f);  // listed twice
  AddCategory(sets.Shog, 3, "A1D", 1, 1.0f, 1.0f);
  sets.Shog.TotalData[3] = 3;  // more than were read: the rest read as empty codes
  std::vector<std::string> codes = {"", "Z", "2020", "00", "52311"};
  for (TrackSurface surface : kTrackSurfaces)
    for (int k = 1; k <= kFactorCount; ++k)
      for (const std::string& code : sets[surface].ItemCategory[k]) codes.push_back(code);
  const SurfaceCategoryIndex index(sets);
  const std::pair<TrackSurface, const char*> tracks[] = {
      {TrackSurface::Siba, "11"}, {TrackSurface::Dirt, "25"}, {TrackSurface::Shog, "51"}};
  for (const auto& [surface, track] : tracks) {
    const KakudaiKouzoutai run = MakeRun({{f::TrackCD, track}});
    for (int k = 0; k <= kFactorCount + 1; ++k)
      for (const std::string& code : codes)
        EXPECT_EQ(index.Find(surface, k, code), FindSurfaceCategory(sets, run, k, code))
            << SurfaceWord(surface) << " F" << k << " [" << code << "]";
  }
}

TEST(SurfaceCategoryIndex, FollowsTheSetsTheLookupsAreGiven) {
  const WindowModelSets first = PreviousRunModels();
  WindowModelSets second = PreviousRunModels();
  AddCategory(second.Siba, 5, "07", 10, 1.0f, 1.0f);
  second.Siba.ItemCategory[1][1] = "2020     ";  // "2020" is now category 1
  const KakudaiKouzoutai turf = CodedRun({}, "2020", "07");
  PrevRunLookups lookups;
  PrevRunCategories(first, turf, lookups);
  EXPECT_EQ(lookups.PrevRunCategoryIndex[1], 2);
  EXPECT_EQ(lookups.PrevRunCategoryIndex[5], 0);
  PrevRunCategories(second, turf, lookups);
  EXPECT_EQ(lookups.PrevRunCategoryIndex[1], 1);
  EXPECT_EQ(lookups.PrevRunCategoryIndex[5], 5);
}

// One PrevRunLookups serves every previous run of a pass: each run gets its
// own categories, whether it differs from the one before by its track alone or
// by one code.
TEST(SurfaceCategoryIndex, EachPreviousRunGetsItsOwnCategories) {
  WindowModelSets sets = PreviousRunModels();
  AddCategory(sets.Siba, 5, "07", 10, 1.0f, 1.0f);
  AddCategory(sets.Dirt, 5, "07", 10, 1.0f, 1.0f);
  const KakudaiKouzoutai turf = CodedRun({}, "2020", "07");
  const KakudaiKouzoutai dirt = CodedRun({{f::TrackCD, "25"}}, "2020", "07");
  const KakudaiKouzoutai other_code = CodedRun({}, "2020", "00");
  PrevRunLookups lookups;
  for (const KakudaiKouzoutai* run : {&turf, &dirt, &other_code, &turf, &turf}) {
    PrevRunCategories(sets, *run, lookups);
    for (int k = 1; k <= kFactorCount; ++k) {
      const int expected = FindSurfaceCategory(sets, *run, k, run->FactorCode(static_cast<std::size_t>(k)));
      EXPECT_EQ(lookups.PrevRunCategoryIndex[k], expected) << "F" << k << " track " << run->Get(f::TrackCD);
      EXPECT_EQ(lookups.CategoryIndex[k], expected) << "F" << k;
    }
  }
  // The runs do tell the categories apart.
  PrevRunCategories(sets, turf, lookups);
  const int turf5 = lookups.PrevRunCategoryIndex[5];
  PrevRunCategories(sets, other_code, lookups);
  EXPECT_NE(lookups.PrevRunCategoryIndex[5], turf5);
}

}  // namespace
}  // namespace kov
