// The model files of the package: loaded exactly as written, the hurdle set's
// single weight file, and every fault reported by file name without overflow.
#include <gtest/gtest.h>

#include "common/files/app_folder.h"
#include "extended/factor_weight_files.h"
#include "extended/factor_weight_set.h"
#include "extended/window_model_sets.h"
#include "model_package_fixture.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::FixtureModel;
using testing::SmallModel;
using testing::TempAppFolder;
using testing::WriteModel;

// True when some problem text mentions `file` (the relative name).
bool Names(const LoadStatus& status, const std::string& file) {
  for (const std::string& p : status.problems)
    if (p.find(file) != std::string::npos) return true;
  return false;
}

void ExpectSetHolds(const FactorWeightSet& set, const FixtureModel& model, bool hurdle) {
  for (int k = 1; k <= kFactorCount; ++k) {
    ASSERT_EQ(set.TotalData[k], static_cast<int32_t>(model[k].size())) << "factor " << k;
    EXPECT_EQ(set.Code(k, 0), "");
    EXPECT_EQ(set.Soha(k, 0), 0.0f);
    for (std::size_t i = 1; i <= model[k].size(); ++i) {
      const auto& c = model[k][i - 1];
      EXPECT_EQ(set.Code(k, i), c.code) << k << "/" << i;
      EXPECT_EQ(set.Count(k, i), c.count);
      EXPECT_EQ(set.Soha(k, i), c.soha);
      EXPECT_EQ(set.Agari(k, i), hurdle ? c.soha : c.agari);
      EXPECT_EQ(set.Pace(k, i), hurdle ? c.soha : c.pace);
    }
    EXPECT_EQ(set.Code(k, static_cast<int>(model[k].size()) + 1), "");  // beyond the loaded ones
  }
}

TEST(ModelFiles, EachSurfaceReadsBackExactlyWhatWasWritten) {
  TempAppFolder app;
  testing::WriteSmallPackage(app);
  WindowModelSets sets;
  LoadStatus status = LoadWindowModelSets(sets);
  EXPECT_TRUE(status.complete()) << status.Text();
  for (TrackSurface s : kTrackSurfaces) ExpectSetHolds(sets[s], SmallModel(s), s == TrackSurface::Shog);
  // Codes keep the blanks of their quoted form; a factor of 0 categories has none.
  EXPECT_EQ(sets.Siba.Code(1, 1), "1-1   ");
  EXPECT_EQ(sets.Siba.TotalData[4], 0);
}

TEST(ModelFiles, HurdleWeightsAllComeFromItsRunningSpeedFile) {
  TempAppFolder app;
  WriteModel(app, TrackSurface::Shog, SmallModel(TrackSurface::Shog));
  // Last-3F and pace files beside it, of other values and even of another length,
  // are never opened.
  app.Write("OPTION1N/QA1ShogAgariWeightData201401N2018.dat", "99,98,97\r\n");
  app.Write("OPTION1N/QA1ShogPaceWeightData201401N2018.dat", "x\r\n");
  FactorWeightSet set;
  EXPECT_TRUE(LoadFactorWeightSet(TrackSurface::Shog, set).complete());
  for (int k = 1; k <= kFactorCount; ++k) {
    EXPECT_EQ(set.AgariWeight[k], set.SohaWeight[k]) << k;
    EXPECT_EQ(set.PaceWeight[k], set.SohaWeight[k]) << k;
  }
  EXPECT_EQ(set.Soha(1, 1), SmallModel(TrackSurface::Shog)[1][0].soha);
}

TEST(ModelFiles, ACommaBeforeALineEndAddsNoNumber) {
  TempAppFolder app;
  const FactorWeightFiles files = FactorWeightFilesOf(TrackSurface::Dirt);
  std::string totals = "2,\r\n1,\r\n";
  for (int k = 3; k <= kFactorCount; ++k) totals += "0,\r\n";
  app.Write(files.total_data, totals);
  app.Write(files.item_category, "\"D1 \",\"D2 \"\r\n\"E1\"\r\n");
  app.Write(files.item_category_count, "11,12,\r\n21,\r\n");
  app.Write(files.agari_weight, "56.5,57.25,\r\n-0.5,\r\n");
  app.Write(files.pace_weight, "55,55.5,\r\n0.75,\r\n");
  app.Write(files.soha_weight, "56,56.5,\r\n0.25,\r\n");
  FactorWeightSet set;
  LoadStatus status = LoadFactorWeightSet(TrackSurface::Dirt, set);
  EXPECT_TRUE(status.complete()) << status.Text();
  EXPECT_EQ(set.TotalData[1], 2);
  EXPECT_EQ(set.TotalData[2], 1);
  EXPECT_EQ(set.Code(2, 1), "E1");
  EXPECT_EQ(set.Count(2, 1), 21);
  EXPECT_EQ(set.Agari(2, 1), -0.5f);
  EXPECT_EQ(set.Pace(1, 2), 55.5f);
  EXPECT_EQ(set.Soha(2, 1), 0.25f);
}

TEST(ModelFiles, FileNamesInOtherLetterCaseAreFound) {
  TempAppFolder app;
  WriteModel(app, TrackSurface::Dirt, SmallModel(TrackSurface::Dirt));
  std::filesystem::rename(app / "OPTION1N/DirtItemCategory201401N2018.dat",
                          app / "OPTION1N/DIRTItemCategory201401N2018.dat");
  FactorWeightSet set;
  EXPECT_TRUE(LoadFactorWeightSet(TrackSurface::Dirt, set).complete());
  EXPECT_EQ(set.Code(1, 1), "1-1   ");
}

TEST(ModelFiles, MissingFileIsReportedByNameAndNotCreated) {
  TempAppFolder app;
  WriteModel(app, TrackSurface::Siba, SmallModel(TrackSurface::Siba));
  const FactorWeightFiles files = FactorWeightFilesOf(TrackSurface::Siba);
  std::filesystem::remove(app / files.pace_weight);
  FactorWeightSet set;
  LoadStatus status = LoadFactorWeightSet(TrackSurface::Siba, set);
  ASSERT_FALSE(status.complete());
  EXPECT_EQ(status.problems.size(), 1u) << status.Text();
  EXPECT_TRUE(Names(status, files.pace_weight));
  EXPECT_FALSE(app.Exists(files.pace_weight));
  // What the other files hold is still loaded; the missing weights read 0.
  EXPECT_EQ(set.Code(2, 2), "2-2   ");
  EXPECT_EQ(set.Pace(2, 2), 0.0f);
  EXPECT_EQ(set.Soha(2, 2), SmallModel(TrackSurface::Siba)[2][1].soha);

  // A whole surface missing: each of its files is named, the load still ends.
  FactorWeightSet dirt;
  LoadStatus none = LoadFactorWeightSet(TrackSurface::Dirt, dirt);
  EXPECT_EQ(none.problems.size(), 6u);
  EXPECT_FALSE(app.Exists("OPTION1N/QA1DirtTotalData201401N2018.dat"));
}

TEST(ModelFiles, ShortFilesAndWrongValuesAreReportedByName) {
  TempAppFolder app;
  const FactorWeightFiles files = FactorWeightFilesOf(TrackSurface::Siba);
  WriteModel(app, TrackSurface::Siba, SmallModel(TrackSurface::Siba));
  app.Write(files.item_category_count, "101\r\n");       // needs one value per category
  app.Write(files.agari_weight, "61.25,abc\r\n");        // a value that is no number
  app.Write(files.total_data, "1,2,3\r\n");              // needs 30 values
  FactorWeightSet set;
  LoadStatus status = LoadFactorWeightSet(TrackSurface::Siba, set);
  EXPECT_TRUE(Names(status, files.item_category_count)) << status.Text();
  EXPECT_TRUE(Names(status, files.agari_weight));
  EXPECT_TRUE(Names(status, files.total_data));
  EXPECT_EQ(set.TotalData[3], 3);
  EXPECT_EQ(set.TotalData[4], 0);
  EXPECT_EQ(set.Count(1, 1), 101);
  EXPECT_EQ(set.Count(2, 1), 0);
  EXPECT_EQ(set.Agari(1, 1), 61.25f);
  EXPECT_EQ(set.Agari(2, 1), 0.0f);
}

TEST(ModelFiles, CategoryNumberAbove6000IsReportedAndTheRestStaysInStep) {
  TempAppFolder app;
  FixtureModel model;
  const float kWeight = 0.5f;
  for (int i = 1; i <= 6002; ++i) model[1].push_back({"Y" + std::to_string(i), i, kWeight, kWeight, kWeight});
  model[2].push_back({"after", 7, 1.5f, 2.5f, 3.5f});
  WriteModel(app, TrackSurface::Siba, model);
  FactorWeightSet set;
  LoadStatus status = LoadFactorWeightSet(TrackSurface::Siba, set);
  EXPECT_TRUE(Names(status, FactorWeightFilesOf(TrackSurface::Siba).total_data)) << status.Text();
  EXPECT_EQ(set.TotalData[1], kMaxCategories);
  EXPECT_EQ(set.ItemCategory[1].size(), static_cast<std::size_t>(kMaxCategories) + 1);
  EXPECT_EQ(set.Code(1, 6000), "Y6000");
  EXPECT_EQ(set.Code(1, 6001), "");
  // The two categories beyond 6000 were read through, so factor 2 is its own.
  EXPECT_EQ(set.Code(2, 1), "after");
  EXPECT_EQ(set.Count(2, 1), 7);
  EXPECT_EQ(set.Pace(2, 1), 2.5f);
}

}  // namespace
}  // namespace kov
