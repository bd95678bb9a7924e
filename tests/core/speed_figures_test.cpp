// The speed pass over hand-built extended files: which records pass 1 computes,
// what passes 2 and 3 write into every record, progress, the report, and that
// a second run gives the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/kakudai_kouzoutai.h"
#include "extended/speed_figures.h"
#include "records/statistics_layouts.h"
#include "extended/statistics_tables.h"
#include "extended/window_model_sets.h"
#include "model_package_fixture.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace kk = kakudai;
using testing::TempAppFolder;

struct RunSpec {
  const char* date;  // YYYYMMDD
  const char* jyo;
  const char* track;
  const char* kyori;
  const char* soha;
  const char* kohan3f;
};

// As the assembly leaves a record: copied fields (here blanks but for the
// run's own), computed blocks of NUL bytes.
KakudaiKouzoutai RunRecord(const RunSpec& s) {
  KakudaiKouzoutai r(std::string(kk::ComputedBlocks.offset, ' ') + std::string(kk::ComputedBlocks.width, '\0') + "\r\n");
  r.Set(kk::RaceId16, std::string(s.date) + s.jyo + "010101");
  r.Set(kk::KettoNum, "2018100001");
  r.Set(kk::TrackCD, s.track);
  r.Set(kk::Kyori, s.kyori);
  r.Set(kk::SohaTime, s.soha);
  r.Set(kk::Kohan3F, s.kohan3f);
  return r;
}

std::string NulBytes(std::size_t n) { return std::string(n, '\0'); }

class SpeedFiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteSmallPackage(app_);
    ASSERT_TRUE(LoadWindowModelSets(sets_).complete());
    // One record of a key no horse has: present, whole and never matched.
    const std::pair<const char*, const RecordLayout*> tables[] = {{kKishuSeiseiFile, &SeisekiLayout()},
                                                                  {kChokyoSeiseiFile, &SeisekiLayout()},
                                                                  {kKyosobaThisWeekFile, &KyosobaLayout()},
                                                                  {kStallionFile, &BloodStatLayout()}};
    for (const auto& [table, layout] : tables)
      app_.Write(table, std::string(layout->key_width, 'Z') + std::string(layout->length - 2 - layout->key_width, '0') +
                            "\r\n");
    std::filesystem::create_directories(app_ / "UMAGOTOEXTHISWEEKN");
  }

  void WriteHorse(const std::string& id, const std::vector<RunSpec>& runs) {
    std::vector<KakudaiKouzoutai> records;
    for (const RunSpec& s : runs) records.push_back(RunRecord(s));
    WriteKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(id), records);
  }

  std::vector<KakudaiKouzoutai> ReadHorse(const std::string& id) {
    return ReadKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(id));
  }

  TempAppFolder app_;
  WindowModelSets sets_;
};

// Seven runs: three old ones pass 1 does not reach (the third abroad), then
// the newest four: before 2011, turf, hurdle, and a track code outside the ranges.
const std::vector<RunSpec> kSevenRuns = {
    {"20090301", "05", "11", "1600", "1350", "345"},
    {"20090401", "05", "24", "1600", "1350", "345"},
    {"20090501", "11", "11", "1600", "1350", "345"},
    {"20101231", "05", "11", "1600", "1350", "345"},
    {"20150105", "05", "11", "1200", "1080", "345"},
    {"20150201", "06", "51", "3000", "3200", "120"},
    {"20150301", "05", "09", "1200", "1080", "345"},
};

TEST_F(SpeedFiguresTest, NewestFourArePassedThroughTheGateAndEveryRecordIsScored) {
  WriteHorse("2018100001", kSevenRuns);
  WriteHorse("2018100002", {{"20150105", "05", "11", "1200", "1080", "680"}});  // pace without time

  std::vector<int> horse_steps, record_steps;
  int events = 0;
  SpeedFigureProgress progress{[&](int v) { horse_steps.push_back(v); }, [&](int v) { record_steps.push_back(v); },
                               [&] { ++events; }};
  SpeedFiguresReport report =
      BuildSpeedFigures({"2018100001", "2018100002", "2018100003"}, sets_, progress);

  EXPECT_EQ(report.horses, 2u);
  EXPECT_EQ(report.records, 8u);
  EXPECT_EQ(report.pace_without_time, 1u);
  EXPECT_TRUE(report.notes.Clean()) << report.notes.Message();
  EXPECT_EQ(horse_steps, (std::vector<int>{33, 66, 100}));
  // Record 4 is older than 2011: no progress step; 5, 6, 7 of 7, then 1 of 1.
  EXPECT_EQ(record_steps, (std::vector<int>{71, 85, 100, 100}));
  EXPECT_EQ(events, 3 + 3 + 1);
  EXPECT_FALSE(app_.Exists("UMAGOTOEXTHISWEEKN/2018100003EX.dat"));  // a missing file is not made up

  std::vector<KakudaiKouzoutai> r = ReadHorse("2018100001");
  ASSERT_EQ(r.size(), 7u);
  const std::string blank7(7, ' ');

  // Records 1..3: pass 1 never reached them, their speeds and codes keep their NUL bytes.
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j + 1);
    for (std::size_t f = 0; f < 3; ++f) EXPECT_EQ(r[j].SpeedFigure(f), NulBytes(7));
    for (std::size_t k = 1; k <= 30; ++k) EXPECT_EQ(r[j].FactorCode(k), NulBytes(kk::kFactorCodeWidths[k - 1]));
  }
  // Records 1, 2 are on the model (turf, dirt): every code without category,
  // so each sum is factor 1's category 1 (turf 60.75 / 58.75 / 59.75).
  EXPECT_EQ(r[0].CategoryIndex(1), "0   ");
  EXPECT_EQ(r[0].SpeedFigure(3), "6075000");
  EXPECT_EQ(r[0].SpeedFigure(4), "5875000");
  EXPECT_EQ(r[0].SpeedFigure(5), "5975000");
  EXPECT_EQ(r[0].SpeedSingle(6), 59.75f);
  EXPECT_EQ(r[0].SpeedSingle(9), -60.75f);  // no last-3F speed: X9 = -X3
  EXPECT_EQ(r[1].SpeedFigure(5), "5575000");  // dirt: 56 - 0.25
  // Record 3 ran abroad: blank categories, blank counts 6..9, weights 0, the
  // rest of the computed blocks as the record held them.
  EXPECT_EQ(r[2].CategoryIndex(1), "    ");
  EXPECT_EQ(r[2].SpeedFigure(6), blank7);
  EXPECT_EQ(r[2].SpeedFigure(9), blank7);
  EXPECT_EQ(r[2].SpeedFigure(3), NulBytes(7));
  EXPECT_EQ(r[2].SpeedFigure(10), NulBytes(7));
  EXPECT_EQ(r[2].AgariFW(1), 0.0f);
  EXPECT_EQ(r[2].Image().substr(kk::kSpeedSinglesOffset, 80), NulBytes(80));

  // Record 4, before 2011: blank speeds and codes, yet scored.
  for (std::size_t f = 0; f < 3; ++f) EXPECT_EQ(r[3].SpeedFigure(f), blank7);
  for (std::size_t k = 1; k <= 30; ++k)
    EXPECT_EQ(r[3].FactorCode(k), std::string(kk::kFactorCodeWidths[k - 1], ' '));
  EXPECT_EQ(r[3].SpeedFigure(5), "5975000");
  EXPECT_EQ(r[3].SpeedSingle(0), 0.0f);

  // Record 5, turf: computed speeds, written codes, scored.
  EXPECT_EQ(r[4].SpeedFigure(0), "6260869");
  EXPECT_EQ(r[4].SpeedFigure(1), "6447761");
  EXPECT_EQ(r[4].SpeedFigure(2), "6352941");
  for (std::size_t k = 1; k <= 30; ++k) EXPECT_EQ(r[4].FactorCode(k).find('\0'), std::string_view::npos) << k;
  EXPECT_EQ(r[4].SpeedSingle(0), static_cast<float>(6260869 / 100000.0));
  EXPECT_EQ(r[4].SpeedSingle(7), r[4].SpeedSingle(2) - 59.75f);
  EXPECT_EQ(r[4].SpeedSingle(8), 0.0f);

  // Record 6, hurdle: 7200 / t3 and the hurdle set, whose three weights are equal.
  EXPECT_EQ(r[5].SpeedFigure(0), "6000000");
  EXPECT_EQ(r[5].SpeedFigure(1), "5361701");
  EXPECT_EQ(r[5].SpeedFigure(3), "5175000");
  EXPECT_EQ(r[5].SpeedFigure(4), "5175000");
  EXPECT_EQ(r[5].SpeedFigure(5), "5175000");

  // Record 7: date met, track "09" outside the ranges: blanks, outside the model.
  EXPECT_EQ(r[6].SpeedFigure(0), blank7);
  EXPECT_EQ(r[6].FactorCode(1), std::string(9, ' '));
  EXPECT_EQ(r[6].CategoryIndex(30), "    ");

  // What lies outside the computed blocks is not touched.
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(r[j].Image().substr(0, 1709), RunRecord(kSevenRuns[j]).Image().substr(0, 1709));
    EXPECT_EQ(r[j].Image().substr(2605), "\r\n");
  }

  std::vector<KakudaiKouzoutai> b = ReadHorse("2018100002");
  EXPECT_EQ(b[0].SpeedFigure(1), "0000000");
}

TEST_F(SpeedFiguresTest, ASecondRunGivesTheSameBytes) {
  WriteHorse("2018100001", kSevenRuns);
  BuildSpeedFigures({"2018100001"}, sets_, {});
  const std::string first = app_.Read("UMAGOTOEXTHISWEEKN/2018100001EX.dat");
  BuildSpeedFigures({"2018100001"}, sets_, {});
  EXPECT_EQ(app_.Read("UMAGOTOEXTHISWEEKN/2018100001EX.dat"), first);
  EXPECT_EQ(first.size(), 7 * kKakudaiLength);
}

TEST_F(SpeedFiguresTest, BadIdsAndMissingTablesAreReportedAndTheRestIsComputed) {
  std::filesystem::remove(app_ / kStallionFile);
  WriteHorse("2018100001", {{"20150105", "05", "11", "1200", "1080", "345"}});
  SpeedFiguresReport report = BuildSpeedFigures({"../../etc", "2018100001"}, sets_, {});
  EXPECT_EQ(report.horses, 1u);
  ASSERT_EQ(report.notes.Failures().size(), 2u);
  EXPECT_NE(report.notes.Failures()[0].find("STALLION"), std::string::npos);
  EXPECT_NE(report.notes.Failures()[1].find("../../etc"), std::string::npos);
  EXPECT_EQ(ReadHorse("2018100001")[0].SpeedFigure(0), "6260869");
}

}  // namespace
}  // namespace kov
