// The speed pass over the demo week, as ⑤ runs it after ① and ②: which
// records carry speeds and codes, and every category and sum checked against
// a plain scan of the model as loaded, with the scoring rules written out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files/id_list_file.h"
#include "common/text/numbers.h"
#include "presentation/user_notice.h"
#include "demo_week_steps.h"
#include "extended/day_before_fix.h"
#include "extended/factor_weight_set.h"
#include "extended/kakudai_assembly.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/speed_figures.h"
#include "extended/speed_texts.h"
#include "records/statistics_layouts.h"
#include "extended/statistics_table.h"
#include "extended/statistics_tables.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
namespace kk = kakudai;
using testing::TempAppFolder;

bool InRange(std::string_view s, std::string_view lo, std::string_view hi) { return s >= lo && s <= hi; }
std::string_view JyoCD(const KakudaiKouzoutai& r) { return r.Get(kk::RaceId16).substr(8, 2); }

// The model's surface by the tests of the second pass, or nullptr outside it.
const FactorWeightSet* SurfaceSet(const WindowModelSets& sets, const KakudaiKouzoutai& r) {
  if (!InRange(JyoCD(r), "01", "10")) return nullptr;
  const std::string_view t = r.Get(kk::TrackCD);
  if (InRange(t, "10", "22")) return &sets.Siba;
  if (InRange(t, "23", "29")) return &sets.Dirt;
  if (InRange(t, "50", "59")) return &sets.Shog;
  return nullptr;
}

// A scan from category 1, and for factor 2 the second try on 5 characters.
int ScanCategory(const FactorWeightSet& s, int k, std::string_view code) {
  for (int i = 1; i <= s.TotalData[k]; ++i)
    if (s.Code(k, i) == code) return i;
  if (k == 2) {
    const std::string head = ("6" + std::string(code.substr(1, 4))).substr(0, 5);  // the codes are single-byte
    for (int i = 1; i <= s.TotalData[k]; ++i)
      if (s.Code(k, i).substr(0, 5) == head) return i;
  }
  return 0;
}

std::vector<KakudaiKouzoutai> ReadAll(const TempAppFolder& folder, const std::string& id) {
  return ReadKakudaiKouzoutaiFile(folder / ("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"));
}

class SpeedFiguresDemoWeek : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempAppFolder;
    InstallMessageBoxes(&boxes_);
    testing::PrepareDemoWeek(*folder_, "entries");
    sets_ = new WindowModelSets;
    ASSERT_TRUE(LoadWindowModelSets(*sets_).complete());
    report_ = new StepFiveReport(RunStepFive(*sets_, {}));
  }
  static void TearDownTestSuite() {
    delete report_;
    delete sets_;
    delete folder_;
    InstallMessageBoxes(nullptr);
  }

  static TempAppFolder* folder_;
  static WindowModelSets* sets_;
  static StepFiveReport* report_;
  static RecordingMessageBoxes boxes_;
};
TempAppFolder* SpeedFiguresDemoWeek::folder_ = nullptr;
WindowModelSets* SpeedFiguresDemoWeek::sets_ = nullptr;
StepFiveReport* SpeedFiguresDemoWeek::report_ = nullptr;
RecordingMessageBoxes SpeedFiguresDemoWeek::boxes_;

TEST_F(SpeedFiguresDemoWeek, NewestFourThatPassTheGateCarrySpeedsAndCodes) {
  ASSERT_FALSE(report_->stopped) << report_->Message();
  const std::vector<std::string> ids = IdListFile::Read(*folder_ / "KETTONUMTHISWEEKN.dat");
  std::size_t computed = 0, blank = 0, older = 0, hurdles = 0;
  for (const std::string& id : ids) {
    const std::vector<KakudaiKouzoutai> recs = ReadAll(*folder_, id);
    const std::size_t n = recs.size();
    for (std::size_t j = 1; j <= n; ++j) {
      SCOPED_TRACE(id + " record " + std::to_string(j));
      const KakudaiKouzoutai& r = recs[j - 1];
      const bool newest = j + 3 >= n;
      const bool gate = Val(r.Get(kk::RaceId16).substr(0, 8)) >= 20110101 && InRange(JyoCD(r), "01", "10") &&
                        InRange(r.Get(kk::TrackCD), "10", "59");
      if (!newest) {
        ++older;
        for (std::size_t f = 0; f < 3; ++f) EXPECT_EQ(r.SpeedFigure(f), std::string(7, '\0'));
        for (std::size_t k = 1; k <= 30; ++k)
          EXPECT_EQ(r.FactorCode(k), std::string(kk::kFactorCodeWidths[k - 1], '\0')) << k;
      } else if (gate) {
        ++computed;
        EXPECT_EQ(r.SpeedFigure(0), AgariSpeed(r));
        EXPECT_EQ(r.SpeedFigure(1), PaceSpeed(r));
        EXPECT_EQ(r.SpeedFigure(2), SohaSpeed(r));
        for (std::size_t k = 1; k <= 30; ++k) EXPECT_NE(r.FactorCode(k)[0], '\0') << k;
        if (InRange(r.Get(kk::TrackCD), "51", "59") && r.Get(kk::Kohan3F) != "   ") {
          ++hurdles;
          const float t3 = static_cast<float>(Val(r.Get(kk::Kohan3F)));
          EXPECT_EQ(r.SpeedFigure(0), SpeedText(7200.0f / t3));
        }
      } else {
        ++blank;
        for (std::size_t f = 0; f < 3; ++f) EXPECT_EQ(r.SpeedFigure(f), "       ");
        for (std::size_t k = 1; k <= 30; ++k) EXPECT_EQ(r.FactorCode(k), std::string(kk::kFactorCodeWidths[k - 1], ' '));
      }
    }
  }
  EXPECT_GT(computed, 0u);
  EXPECT_GT(older, 0u) << "a horse with more than four runs";
  EXPECT_GT(hurdles, 0u) << "a hurdle run among the newest four";
  EXPECT_GT(blank, 0u) << "a newest run off the JRA courses or track codes";
}

// The run before an abnormal one (IjoKubun not "0") is the previous run of
// the run after it; F3 (grade, surface and distance change against the
// previous run) shows which run the pass took.
TEST_F(SpeedFiguresDemoWeek, AnAbnormalRunIsPassedOverAsThePreviousRun) {
  const std::vector<std::string> ids = IdListFile::Read(*folder_ / "KETTONUMTHISWEEKN.dat");
  std::size_t skips = 0;
  for (const std::string& id : ids) {
    const std::vector<KakudaiKouzoutai> recs = ReadAll(*folder_, id);
    const std::size_t n = recs.size();
    for (std::size_t j = std::max<std::size_t>(3, n >= 3 ? n - 3 : 1); j <= n; ++j) {
      const KakudaiKouzoutai& r = recs[j - 1];
      if (recs[j - 2].Get(kk::IjoKubun) == "0" || r.SpeedFigure(0)[0] == ' ') continue;
      const KakudaiKouzoutai& p = recs[j - 3];
      const std::string_view track = p.Get(kk::TrackCD), kind = p.Get(kk::DataKubun);
      std::string code(p.Get(kk::GradeCD));
      code += kind == "A" || kind == "B" ? std::string(kind) : InRange(track, "00", "22") ? "1"
                                                          : InRange(track, "23", "24") ? "2"
                                                                                       : "3";
      code += r.Get(kk::Kyori) == p.Get(kk::Kyori)              ? "D"
              : Val(r.Get(kk::Kyori)) > Val(p.Get(kk::Kyori)) ? "2"
                                                                : "1";
      code.resize(9, ' ');
      EXPECT_EQ(r.FactorCode(3), code) << id << " record " << j;
      ++skips;
    }
  }
  EXPECT_GT(skips, 0u) << "a horse whose run before its newest was abnormal";
}

TEST_F(SpeedFiguresDemoWeek, CategoriesAndSumsFollowAScanOfTheModelAsLoaded) {
  const std::vector<std::string> ids = IdListFile::Read(*folder_ / "KETTONUMTHISWEEKN.dat");
  std::size_t scored = 0, outside = 0, without_category = 0, factor27_checked = 0;
  for (const std::string& id : ids) {
    for (const KakudaiKouzoutai& r : ReadAll(*folder_, id)) {
      SCOPED_TRACE(id + " " + std::string(r.Get(kk::RaceId16)));
      const FactorWeightSet* s = SurfaceSet(*sets_, r);
      if (!s) {
        ++outside;
        for (std::size_t k = 1; k <= 30; ++k) {
          EXPECT_EQ(r.CategoryIndex(k), "    ");
          EXPECT_EQ(r.AgariFW(k), 0.0f);
          EXPECT_EQ(r.SohaFW(k), 0.0f);
        }
        for (std::size_t f = 6; f <= 9; ++f) EXPECT_EQ(r.SpeedFigure(f), "       ");
        continue;
      }
      ++scored;
      float sums[3] = {0.0f, 0.0f, 0.0f};
      for (int k = 1; k <= 30; ++k) {
        const int c = ScanCategory(*s, k, r.FactorCode(static_cast<std::size_t>(k)));
        std::string text = std::to_string(c);
        text.resize(4, ' ');
        ASSERT_EQ(r.CategoryIndex(static_cast<std::size_t>(k)), text) << "factor " << k;
        // Factor 1 without category or without runs takes category 1's weights.
        const bool fallback = k == 1 && (c == 0 || s->Count(1, c) == 0);
        without_category += k == 1 && c == 0;
        factor27_checked += k == 27;
        const float w[3] = {fallback ? s->Agari(1, 1) : c == 0 ? 0.0f : s->Agari(k, c),
                            fallback ? s->Pace(1, 1) : c == 0 ? 0.0f : s->Pace(k, c),
                            fallback ? s->Soha(1, 1) : c == 0 ? 0.0f : s->Soha(k, c)};
        EXPECT_EQ(r.AgariFW(static_cast<std::size_t>(k)), w[0]) << k;
        EXPECT_EQ(r.PaceFW(static_cast<std::size_t>(k)), w[1]) << k;
        EXPECT_EQ(r.SohaFW(static_cast<std::size_t>(k)), w[2]) << k;
        for (int i = 0; i < 3; ++i)
          if (k == 1 || std::fabs(w[i]) <= 20.0f) sums[i] += w[i];
      }
      EXPECT_EQ(r.SpeedSingle(3), sums[0]);
      EXPECT_EQ(r.SpeedSingle(4), sums[1]);
      EXPECT_EQ(r.SpeedSingle(5), sums[2]);
      EXPECT_EQ(r.SpeedSingle(6), sums[2]);
      EXPECT_EQ(r.SpeedSingle(8), 0.0f);
      EXPECT_EQ(r.SpeedFigure(3), SumText(sums[0]));
      EXPECT_EQ(r.SpeedFigure(5), SumText(sums[2]));
      EXPECT_EQ(r.CategoryIndex(27), "0   ") << "factor 27 has no category in the demo model";
    }
  }
  EXPECT_GT(scored, 0u);
  EXPECT_GT(outside, 0u) << "a run outside the model";
  EXPECT_GT(without_category, 0u) << "a record scored with no factor-1 category (its codes never computed)";
  EXPECT_GT(factor27_checked, 0u);
}

TEST_F(SpeedFiguresDemoWeek, ASecondPressGivesTheSameBytes) {
  std::map<std::string, std::string> first;
  for (const auto& e : fs::directory_iterator(*folder_ / "UMAGOTOEXTHISWEEKN"))
    first[e.path().filename().string()] = folder_->Read("UMAGOTOEXTHISWEEKN/" + e.path().filename().string());
  const StepFiveReport again = RunStepFive(*sets_, {});
  EXPECT_EQ(again.pace_without_time, report_->pace_without_time);
  std::size_t compared = 0;
  for (const auto& [name, bytes] : first) {
    EXPECT_EQ(folder_->Read("UMAGOTOEXTHISWEEKN/" + name), bytes) << name;
    ++compared;
  }
  EXPECT_GT(compared, 0u);
}

// ⑤ computes each horse right after its assembly and writes its file once: the
// files must be those of the assembly written first and the speed pass reading
// them back, and the texts and bars go from start to end.
TEST_F(SpeedFiguresDemoWeek, EachFileWrittenOnceHoldsTheBytesOfAssemblyThenSpeedPass) {
  std::vector<std::string> texts;
  std::vector<int> bar3, bar4;
  StepFiveCallbacks cb;
  cb.text3 = [&](const std::string& t) { texts.push_back(t); };
  cb.bar3 = [&](int v) { bar3.push_back(v); };
  cb.bar4 = [&](int v) { bar4.push_back(v); };
  const StepFiveReport fused = RunStepFive(*sets_, cb);
  ASSERT_FALSE(fused.stopped) << fused.Message();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), kStepFiveStartText);
  EXPECT_EQ(texts.back(), fused.EndText());
  EXPECT_EQ(texts.back().rfind(kStepFiveEndText, 0), 0u) << texts.back();
  ASSERT_FALSE(bar3.empty());
  EXPECT_EQ(bar3.back(), 100);
  EXPECT_NE(std::find(bar4.begin(), bar4.end(), 100), bar4.end());
  for (int v : bar3) EXPECT_TRUE(v >= 0 && v <= 100) << v;
  for (int v : bar4) EXPECT_TRUE(v >= 0 && v <= 100) << v;

  const std::vector<std::string> ids = IdListFile::Read(*folder_ / "KETTONUMTHISWEEKN.dat");
  std::map<std::string, std::string> once;
  for (const std::string& id : ids) once[id] = folder_->Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat");

  const KakudaiAssemblyReport assembly = ExpandKakudaiKouzoutai(ids, {});
  // The assembly alone leaves the computed blocks as NUL bytes: the files differ until the speed pass.
  std::size_t differing = 0;
  for (const std::string& id : ids) differing += folder_->Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat") != once[id];
  EXPECT_GT(differing, 0u);
  const SpeedFiguresReport speed = BuildSpeedFigures(assembly.written_ids, *sets_, {});
  EXPECT_EQ(speed.pace_without_time, fused.pace_without_time);
  EXPECT_EQ(assembly.records_written, fused.extended_records);
  std::size_t records = 0;
  for (const std::string& id : ids) {
    EXPECT_EQ(folder_->Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"), once[id]) << id;
    records += once[id].size() / 2607;
  }
  EXPECT_GT(records, ids.size());
}

// The demo model's deliberate categories are not met by the week's own newest
// runs (none in 2012, no prize sum coded "66"): they are planted into an older
// record, whose codes passes 2 and 3 categorize and score as they stand.
// The other tests of the suite read the files as ⑤ left them, in any order:
// the planted file gets its bytes back at the end, whatever the outcome.
TEST_F(SpeedFiguresDemoWeek, DeliberateModelCategoriesScoreAsTheModelSays) {
  const std::vector<std::string> ids = IdListFile::Read(*folder_ / "KETTONUMTHISWEEKN.dat");
  std::string id;
  std::size_t at = 0;
  for (const std::string& candidate : ids) {
    const std::vector<KakudaiKouzoutai> recs = ReadAll(*folder_, candidate);
    for (std::size_t j = 0; j + 4 < recs.size() && id.empty(); ++j)
      if (SurfaceSet(*sets_, recs[j]) == &sets_->Siba) id = candidate, at = j;
    if (!id.empty()) break;
  }
  ASSERT_FALSE(id.empty()) << "an older turf record of a horse with five runs or more";
  struct Restore {
    std::string name, bytes;
    ~Restore() { folder_->Write(name, bytes); }
  } restore{"UMAGOTOEXTHISWEEKN/" + id + "EX.dat", folder_->Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat")};
  std::vector<KakudaiKouzoutai> recs = ReadAll(*folder_, id);
  recs[at].SetFactorCode(1, "2012");
  recs[at].SetFactorCode(5, "66");
  WriteKakudaiKouzoutaiFile(folder_->path() / ("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"), recs);

  BuildSpeedFigures({id}, *sets_, {});
  const KakudaiKouzoutai r = ReadAll(*folder_, id)[at];
  const FactorWeightSet& s = sets_->Siba;
  const int year = ScanCategory(s, 1, std::string("2012").append(5, ' '));
  const int prize = ScanCategory(s, 5, "66   ");
  ASSERT_GT(year, 1);
  ASSERT_GT(prize, 0);
  ASSERT_EQ(s.Count(1, year), 0);
  EXPECT_EQ(Val(r.CategoryIndex(1)), year);
  EXPECT_EQ(Val(r.CategoryIndex(5)), prize);
  EXPECT_EQ(r.CategoryIndex(27), "0   ");
  // No runs behind "2012": category 1's weights, not its own.
  EXPECT_EQ(r.AgariFW(1), s.Agari(1, 1));
  EXPECT_NE(s.Agari(1, year), s.Agari(1, 1));
  // 25.5, 21 and 24 km/h: in the weight block, out of every sum.
  EXPECT_EQ(r.AgariFW(5), 25.5f);
  EXPECT_EQ(r.PaceFW(5), 21.0f);
  EXPECT_EQ(r.SohaFW(5), 24.0f);
  float soha = 0.0f;
  for (std::size_t k = 1; k <= 30; ++k)
    if (k == 1 || std::fabs(r.SohaFW(k)) <= 20.0f) soha += r.SohaFW(k);
  EXPECT_EQ(r.SpeedSingle(5), soha);
  EXPECT_EQ(r.SpeedSingle(6), soha);
}

// ④ before ⑤: the jockey of this week's entry reverted to the one before the
// change reaches the newest extended record and its jockey code F7.
TEST(SpeedFiguresAfterDayBeforeFix, TheRevertedJockeyIsTheOneCoded) {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  TempAppFolder folder;
  testing::PrepareDemoWeek(folder, "entries");
  StatisticsTable jockeys(kKishuSeiseiFile, SeisekiLayout());
  jockeys.Load();
  ASSERT_GT(jockeys.RecordCount(), 1u);

  // The demo's changed jockey may not survive the race sort: the first horse's
  // entry is given a jockey before the change, one the statistics know.
  const std::string id = IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat").at(0);
  const std::string name = "UMAGOTOTHISWEEKN/" + id + ".dat";
  std::string bytes = folder.Read(name);
  constexpr std::size_t kSe = 555;
  ASSERT_GE(bytes.size(), kSe);
  const std::size_t last = bytes.size() - kSe;
  std::string before(jockeys.Record(1).Key());
  if (before == bytes.substr(last + 296, 5)) before = std::string(jockeys.Record(2).Key());
  bytes.replace(last + 301, 5, before);
  bytes.replace(last + 314, 8, "before  ");
  folder.Write(name, bytes);

  EXPECT_TRUE(FixZenjitsuUmagoto().notes.Clean());
  WindowModelSets sets;
  LoadWindowModelSets(sets);
  const StepFiveReport report = RunStepFive(sets, {});
  ASSERT_FALSE(report.stopped);

  const std::vector<KakudaiKouzoutai> recs = ReadKakudaiKouzoutaiFile(folder / ("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"));
  ASSERT_FALSE(recs.empty());
  const KakudaiKouzoutai& r = recs.back();
  EXPECT_EQ(r.Get(kk::KishuCode), before);
  // F7: "1" and the jockey's class on the surface, Int(v / 4000), "19" from class 10 on.
  const double track = Val(r.Get(kk::TrackCD));
  const std::size_t field = track <= 22 ? 29 : track <= 29 ? 35 : 41;
  const std::optional<StatisticsRecord> stats = jockeys.Lookup(before);
  ASSERT_TRUE(stats.has_value());
  const long long v = static_cast<long long>(IntFloor(stats->Num(field) / 4000));
  std::string code = v >= 10 ? "19" : "1" + std::to_string(v);
  code.resize(5, ' ');
  EXPECT_EQ(r.FactorCode(7), code);
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
