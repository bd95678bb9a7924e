// Damaged inputs of ④ over a demo week that has been through ① ② ④ once: a
// horse's file cut, of random bytes, of another horse, a folder or a FIFO in
// its place, and the race and payout files cut or garbled. For every case the
// message names the file, the status text is not the end text, the damaged
// file keeps its bytes, and every other file keeps the bytes of the clean run:
// the other horses are still fixed, and a damaged race or payout file stops
// the step before it writes anything.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "damaged_week.h"
#include "demo_week_steps.h"
#include "extended/day_before_fix.h"
#include "presentation/user_notice.h"
#include "records/jv_fields.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::Cut;
using testing::Damage;
using testing::Garble;
using testing::Remove;
using testing::TempAppFolder;

testing::StepOutcome RunFour() {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  const DayBeforeFixReport report = RunDayBeforeFix({});
  InstallMessageBoxes(nullptr);
  return {report.Message(), report.EndText()};
}

// `count` bytes of a simple generator: no record kind, no CR LF.
std::string NoiseBytes(std::size_t count) {
  std::string bytes;
  std::uint32_t seed = 99;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    bytes += static_cast<char>(seed >> 24);
  }
  return bytes;
}

class DamagedDayBeforeFix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepared_ = new TempAppFolder;
    testing::PrepareDemoWeek(*prepared_, "results");
    const testing::StepOutcome clean = RunFour();
    ASSERT_EQ(clean.status, kDayBeforeFixEndText) << clean.report;
    ASSERT_EQ(clean.report, "");
    week_ = new testing::DamagedWeek(*prepared_);
  }
  static void TearDownTestSuite() {
    delete week_;
    delete prepared_;
  }

  static void Check(const std::vector<Damage>& cases) {
    week_->Check(cases, [](int) { return RunFour(); }, [](int) { return std::string(kDayBeforeFixEndText); });
  }

  static TempAppFolder* prepared_;
  static testing::DamagedWeek* week_;
};

TempAppFolder* DamagedDayBeforeFix::prepared_ = nullptr;
testing::DamagedWeek* DamagedDayBeforeFix::week_ = nullptr;

TEST_F(DamagedDayBeforeFix, TellsTheFileAndKeepsEveryFileItDoesNotConcern) {
  const std::string list = week_->Clean("KETTONUMTHISWEEKN.dat");
  const std::string horse = list.substr(1, 10), other = list.substr(15, 10);
  ASSERT_NE(horse, other);
  const std::string umagoto = "UMAGOTOTHISWEEKN/" + horse + ".dat";
  const std::string others_file = "UMAGOTOTHISWEEKN/" + other + ".dat";
  ASSERT_GE(week_->Clean(umagoto).size(), 2 * kSeRecordLength) << "a horse with a past run";
  ASSERT_FALSE(week_->Clean(others_file).empty());
  const std::string races = "RATHISWEEKNNEW.dat", payouts = "HRTHISWEEKN.dat";
  const std::vector<Damage> cases = {
      // The cut file of the report: read as far as it goes, its last whole
      // record (a past run) would have been fixed as this week's entry.
      {"a horse's file cut", 4, [&](auto& f) { Cut(f, umagoto, 200); }, umagoto, umagoto, {}},
      {"a horse's file cut by its CR LF", 4, [&](auto& f) { Cut(f, umagoto, 2); }, umagoto, umagoto, {}},
      {"a horse's file of random bytes", 4, [&](auto& f) { f.Write(umagoto, NoiseBytes(3 * kSeRecordLength)); },
       umagoto, umagoto, {}},
      {"a horse's file garbled in its id", 4, [&](auto& f) { Garble(f, umagoto, 30, 4); }, umagoto, umagoto, {}},
      {"a horse's file holding another horse's runs", 4,
       [&](auto& f) { f.Write(umagoto, week_->Clean(others_file)); }, umagoto, umagoto, {}},
      {"a folder in place of a horse's file", 4,
       [&](auto& f) {
         Remove(f, umagoto);
         fs::create_directories(f / umagoto);
       },
       umagoto, umagoto, {}},
      {"a FIFO in place of a horse's file", 4,
       [&](auto& f) {
         Remove(f, umagoto);
         ASSERT_EQ(mkfifo((f / umagoto).c_str(), 0600), 0);
       },
       umagoto, umagoto, {}},
      {"races cut", 4, [&](auto& f) { Cut(f, races, 100); }, races, races, {}},
      {"races cut by one byte", 4, [&](auto& f) { Cut(f, races, 1); }, races, races, {}},
      {"races garbled in a key", 4, [&](auto& f) { Garble(f, races, kRaRecordLength + 11, 4); }, races, races, {}},
      {"payouts cut", 4, [&](auto& f) { Cut(f, payouts, 5); }, payouts, payouts, {}},
      {"payouts garbled in their kind", 4, [&](auto& f) { Garble(f, payouts, kHrRecordLength, 2); }, payouts,
       payouts, {}},
  };
  Check(cases);
}

// What the operator reads for a damaged horse's file and a damaged race file.
TEST_F(DamagedDayBeforeFix, HorseFileFailuresAreIncompleteAndRaceFileDamageStops) {
  const std::string horse = week_->Clean("KETTONUMTHISWEEKN.dat").substr(1, 10);
  const std::string umagoto = "UMAGOTOTHISWEEKN/" + horse + ".dat";
  {
    auto folder = week_->CleanCopy();
    Cut(*folder, umagoto, 200);
    const testing::StepOutcome told = RunFour();
    EXPECT_EQ(told.status, kDayBeforeFixIncompleteText);
    EXPECT_NE(told.report.find("前日固定せず、そのままにしました"), std::string::npos) << told.report;
  }
  {
    auto folder = week_->CleanCopy();
    Cut(*folder, "RATHISWEEKNNEW.dat", 100);
    const testing::StepOutcome told = RunFour();
    EXPECT_EQ(told.status, kDayBeforeFixStoppedText);
    EXPECT_NE(told.report.find("何も書き換えていません"), std::string::npos) << told.report;
  }
}

// The message opens on how the step ended: what stayed as it was (the horses
// counted) and what was fixed all the same; the file lines follow.
TEST_F(DamagedDayBeforeFix, TheMessageOpensOnWhatWasKeptAndWhatWasNot) {
  const std::string list = week_->Clean("KETTONUMTHISWEEKN.dat");
  constexpr std::size_t kLine = 14;  // "<10-digit id>" with its quotes and CR LF
  ASSERT_GT(list.size() / kLine, 30u) << "more horses than are cut";
  auto cut_horses = [&](std::size_t count) {
    return [&, count](const TempAppFolder& f) {
      for (std::size_t i = 0; i < count; ++i) {
        const std::string file = "UMAGOTOTHISWEEKN/" + list.substr(i * kLine + 1, 10) + ".dat";
        f.Write(file, f.Read(file) + "cut");
      }
    };
  };
  const struct {
    const char* what;
    std::function<void(const TempAppFolder&)> damage;
    std::string first_line;
    std::size_t listed;  // file lines shown before "ほか n件"
  } cases[] = {
      {"one horse's file cut", cut_horses(1),
       "前日固定は1頭について行えませんでした（前回のまま）。ほかの馬とレースは前日固定しました。", 1},
      {"30 horses' files cut", cut_horses(30),
       "前日固定は30頭について行えませんでした（前回のまま）。ほかの馬とレースは前日固定しました。", 20},
      {"the horse list missing", [](const TempAppFolder& f) { Remove(f, "KETTONUMTHISWEEKN.dat"); },
       "馬ごとのファイルは前日固定しませんでした（前回のまま）。レースは前日固定しました。", 1},
      {"the race file cut", [](const TempAppFolder& f) { Cut(f, "RATHISWEEKNNEW.dat", 100); },
       "前日固定を中止しました。ファイルは何も書き換えていません。入力ファイルを直してから④をもう一度押して下さい。", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto folder = week_->CleanCopy();
    c.damage(*folder);
    const std::string report = RunFour().report;
    const std::size_t first_end = report.find('\n');
    ASSERT_NE(first_end, std::string::npos) << report;
    EXPECT_EQ(report.substr(0, first_end), c.first_line);
    // Then one line per file, the first 20 of them, and the count of the rest.
    std::size_t lines = 0;
    for (std::size_t at = first_end; at != std::string::npos; at = report.find('\n', at + 1)) ++lines;
    EXPECT_EQ(lines, c.listed + (c.listed == 20 ? 1 : 0)) << report;
    if (c.listed == 20) {
      EXPECT_TRUE(report.ends_with("\nほか 10件")) << report;
    }
  }
}

}  // namespace
}  // namespace kov
