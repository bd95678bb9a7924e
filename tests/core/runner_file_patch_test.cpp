// The runner-file patch of the real-time results: the five slot-0 fields from
// the real-time runner records, then popularity and odds from the O1 lines;
// runner files are only updated, never created or lengthened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/runner_file_patch.h"
#include "presentation/user_notice.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::RaceAt;

constexpr std::size_t kRecord = 24024;
// Slot-0 offsets and widths of the runner record.
constexpr std::size_t kNyusenJuni = 2961, kSohaTime = 3221, kTanshoNinki = 3481, kTanshoOdds = 3611, kKohan3F = 3871;

const RaceAt kRace{"0725", "05", "11"};  // runner file RACE/202007250511.dat
const RaceAt kNoFile{"0725", "05", "12"};

// A runner file of `records` records whose every byte is a letter, so any byte
// the patch should not touch shows when it changes.
std::string RunnerFile(std::size_t records) {
  std::string bytes(records * kRecord, ' ');
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>('a' + (k * 7 + k / 13) % 26);
  return bytes;
}

void Put(std::string& file, std::size_t horse, std::size_t offset, const std::string& value) {
  file.replace((horse - 1) * kRecord + offset, value.size(), value);
}

std::string RealTimeRunner(const RaceAt& race, const std::string& umaban, const std::string& juni,
                           const std::string& ninki, const std::string& odds, const std::string& time,
                           const std::string& kohan) {
  SeFields se = testing::NewForm<SeFields>("SE", race.Id(), "7");
  se.Umaban = umaban;
  se.KettoNum = "2017100001";
  se.NyusenJuni = juni;
  se.TanshoNinki = ninki;
  se.TanshoOdds = odds;
  se.SohaTime = time;
  se.Kohan3F = kohan;
  return PackSeRecord(se);
}

std::string WinOddsLine(const RaceAt& race, const std::vector<OddsTansyoEntry>& entries) {
  auto o1 = testing::NewOddsForm<O1Fields>("O1", race);
  for (std::size_t k = 0; k < entries.size(); ++k) o1->OddsTansyo[k] = entries[k];
  return ComposeDelivered(*o1);
}

class RunnerPatchTest : public ::testing::Test {
 protected:
  RunnerPatchTest() {
    fs::create_directories(folder / "RACE");
    before = RunnerFile(3);
    folder.Write("RACE/202007250511.dat", before);
  }
  std::vector<std::string> RaceFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "RACE")) names.push_back(entry.path().filename().string());
    return names;
  }

  testing::TempAppFolder folder;
  std::string before;
};

TEST_F(RunnerPatchTest, ResultsThenWinOddsGoIntoSlotZeroAndNothingElseChanges) {
  folder.Write("SERIALTIME.dat",
               RealTimeRunner(kRace, "01", "03", "05", "0123", "1345", "345") +
                   RealTimeRunner(kRace, "02", "01", "01", "0021", "1339", "338") +
                   RealTimeRunner(kRace, "04", "02", "02", "0045", "1340", "340") +  // beyond the file's 3 records
                   RealTimeRunner(kNoFile, "01", "01", "01", "0011", "1200", "350"));  // race without a runner file
  // Horse 1 gets new odds; "00" and blank entries are skipped; "****" is copied as it stands.
  testing::WriteLineFile(folder, "O1RIALTIME.dat",
                         {WinOddsLine(kRace, {{"01", "0098", "04"}, {"00", "0555", "09"}, {"  ", "0666", "08"},
                                              {"03", "****", "**"}}),
                          WinOddsLine(kNoFile, {{"01", "0011", "01"}})});

  RunnerPatchReport report = PatchRunnerFiles();

  std::string expected = before;
  Put(expected, 1, kNyusenJuni, "03");
  Put(expected, 1, kSohaTime, "1345");
  Put(expected, 1, kKohan3F, "345");
  Put(expected, 1, kTanshoNinki, "04");  // the O1 line stands last
  Put(expected, 1, kTanshoOdds, "0098");
  Put(expected, 2, kNyusenJuni, "01");
  Put(expected, 2, kTanshoNinki, "01");
  Put(expected, 2, kTanshoOdds, "0021");
  Put(expected, 2, kSohaTime, "1339");
  Put(expected, 2, kKohan3F, "338");
  Put(expected, 3, kTanshoNinki, "**");
  Put(expected, 3, kTanshoOdds, "****");
  EXPECT_TRUE(folder.Read("RACE/202007250511.dat") == expected);
  EXPECT_EQ(RaceFolder(), std::vector<std::string>{"202007250511.dat"});  // nothing created
  EXPECT_EQ(report.runners_patched, 3u);
  EXPECT_EQ(report.skipped_no_record, 1u);
  EXPECT_EQ(report.skipped_no_file, 1u);

  // The same real-time files a second time give the same bytes.
  PatchRunnerFiles();
  EXPECT_TRUE(folder.Read("RACE/202007250511.dat") == expected);

  // After a failed win-odds fetch the O1 file is an earlier fetch's: only the
  // results go in, and the popularity and odds stay those of the results.
  folder.Write("RACE/202007250511.dat", before);
  PatchRunnerFiles(false);
  std::string results_only = before;
  Put(results_only, 1, kNyusenJuni, "03");
  Put(results_only, 1, kTanshoNinki, "05");
  Put(results_only, 1, kTanshoOdds, "0123");
  Put(results_only, 1, kSohaTime, "1345");
  Put(results_only, 1, kKohan3F, "345");
  Put(results_only, 2, kNyusenJuni, "01");
  Put(results_only, 2, kTanshoNinki, "01");
  Put(results_only, 2, kTanshoOdds, "0021");
  Put(results_only, 2, kSohaTime, "1339");
  Put(results_only, 2, kKohan3F, "338");
  EXPECT_TRUE(folder.Read("RACE/202007250511.dat") == results_only);
}

TEST_F(RunnerPatchTest, KeysThatCannotNameAFileAndHorseNumberZeroAreSkipped) {
  RaceAt unsafe = kRace;
  unsafe.jyo = "/.";  // RaceKey "20200725/.11"
  folder.Write("SERIALTIME.dat", RealTimeRunner(unsafe, "01", "01", "01", "0011", "1200", "350") +
                                     RealTimeRunner(kRace, "00", "01", "01", "0011", "1200", "350") +
                                     RealTimeRunner(kRace, "  ", "01", "01", "0011", "1200", "350"));
  RunnerPatchReport report = PatchRunnerFiles();
  EXPECT_EQ(report.skipped_bad_key, 1u);
  EXPECT_EQ(report.skipped_no_record, 1u);  // "00" and blank are the same horse number 0
  EXPECT_EQ(report.runners_patched, 0u);
  EXPECT_TRUE(folder.Read("RACE/202007250511.dat") == before);
  EXPECT_EQ(RaceFolder(), std::vector<std::string>{"202007250511.dat"});
  EXPECT_FALSE(fs::exists(folder / "RACE" / "20200725"));
}

// A runner file that is not whole records is left as it is: its records no
// longer stand where their numbers say. Win odds that cannot be read still
// leave the results of the other files to be patched.
TEST_F(RunnerPatchTest, ACutShortRunnerFileIsNotPatchedAndUnreadableWinOddsStillLeaveTheResults) {
  const std::string cut = before.substr(0, 2 * kRecord + 100);  // record 3 cut short
  folder.Write("RACE/202007250511.dat", cut);
  const std::string whole = RunnerFile(2);
  folder.Write("RACE/202007250512.dat", whole);
  folder.Write("SERIALTIME.dat", RealTimeRunner(kRace, "02", "07", "06", "0150", "1400", "360") +
                                     RealTimeRunner(kRace, "03", "01", "01", "0011", "1200", "350") +
                                     RealTimeRunner(kNoFile, "01", "04", "03", "0033", "1300", "355"));
  fs::create_directories(folder / "O1RIALTIME.dat");  // cannot be read as a file
  const RunnerPatchReport report = PatchRunnerFiles();
  EXPECT_TRUE(folder.Read("RACE/202007250511.dat") == cut);
  std::string expected = whole;
  Put(expected, 1, kNyusenJuni, "04");
  Put(expected, 1, kTanshoNinki, "03");
  Put(expected, 1, kTanshoOdds, "0033");
  Put(expected, 1, kSohaTime, "1300");
  Put(expected, 1, kKohan3F, "355");
  EXPECT_TRUE(folder.Read("RACE/202007250512.dat") == expected);
  ASSERT_EQ(report.notes.Failures().size(), 2u);
  const std::string failures = report.notes.Failures()[0] + "\n" + report.notes.Failures()[1];
  EXPECT_NE(failures.find("O1RIALTIME.dat を読めません（フォルダです）"), std::string::npos) << failures;
  EXPECT_NE(failures.find("RACE/202007250511.dat の長さ " + std::to_string(cut.size()) + " バイト"), std::string::npos)
      << failures;
  EXPECT_TRUE(report.notes.Notices().empty());
}

}  // namespace
}  // namespace kov
