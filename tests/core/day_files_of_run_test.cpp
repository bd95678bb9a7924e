// A run's per-day files are the run's own: ⑥ run again over a demo week whose
// earlier run left every per-day file, with every race of one course-day
// failing its writers (each 複勝 payout of that day no number), begins each
// per-day file of every day anew; the failing day's race-card file holds its
// two start lines and no race block.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "demo_week_road.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

constexpr char kEarlierRun[] = "earlier run\r\n";
constexpr std::size_t kHr = 719;

// The per-day files ⑥ writes: named by a course-day key (14 digits) in the
// race-card, hit (totals among them) and pick folders, by date in SOKUDO
// ("HR<date>.csv"), and the web texts of a course-day.
bool IsDayFile(const std::string& relative) {
  const fs::path path(relative);
  const std::string folder = path.parent_path().generic_string(), name = path.filename().string();
  auto day_named = [&name] {
    if (name.size() < 14) return false;
    for (std::size_t i = 0; i < 14; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    return true;
  };
  if (folder == "SHUTSUBAHYO" || folder == "TEKICHU" || folder == "TANFUKU" || folder == "TANFUKU2")
    return day_named();
  if (folder == "SOKUDO") return name.starts_with("HR") && name.ends_with(".csv");
  return folder == "quorvel_daxi_wp";
}

std::string Line(std::initializer_list<std::string> cells) {
  std::string line;
  for (const std::string& cell : cells) line += (line.empty() ? "\"" : ",\"") + cell + "\"";
  return line + "\r\n";
}

TEST(DayFilesOfRun, ADayWhoseEveryRaceFailsGetsItsStartLinesAndNoEarlierRunsFile) {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  testing::TempAppFolder folder;
  PredictionState first;
  RecordingStatusBoard board;
  ASSERT_TRUE(testing::PredictDemoWeek(folder, "results", first, board).empty());

  // Every per-day file is marked as the earlier run's.
  std::vector<std::string> day_files;
  for (const auto& [name, bytes] : testing::ReadFileTree(folder.path()))
    if (IsDayFile(name)) day_files.push_back(name);
  ASSERT_GT(day_files.size(), 10u);
  for (const std::string& name : day_files) folder.Write(name, kEarlierRun);

  // The course-day of the first payout record: every 複勝 payout of its races
  // becomes "0000001O0" (payout entries of 13 bytes from offset 102: three
  // 単勝, then five 複勝 whose amount is 9 bytes after a 2-byte number).
  std::string payouts = folder.Read("HRTHISWEEKN.dat");
  ASSERT_GE(payouts.size(), kHr);
  const std::string day_key = payouts.substr(11, 14);
  std::size_t races = 0;
  for (std::size_t at = 0; at + kHr <= payouts.size(); at += kHr) {
    if (payouts.compare(at + 11, 14, day_key) != 0) continue;
    ++races;
    for (std::size_t entry = 0; entry < 5; ++entry) payouts.replace(at + 102 + 3 * 13 + entry * 13 + 2, 9, "0000001O0");
  }
  ASSERT_GT(races, 1u);
  folder.Write("HRTHISWEEKN.dat", payouts);

  PredictionState again;
  PredictionRun run(again, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();
  EXPECT_GE(run.Failures().size(), races) << run.FailureSummary();

  // The failing day's race card: "DY","1",<date> and "PL","1",<meeting>,
  // <course>,<day>,"11", and no race block. The course name is the code
  // table's; the earlier run's file began with the same two lines.
  const std::string card = folder.Read("SHUTSUBAHYO/" + day_key + "mmkRCM.txt");
  const std::string dy = Line({"DY", "1", day_key.substr(0, 8)});
  ASSERT_TRUE(card.starts_with(dy)) << card;
  const std::string pl = card.substr(dy.size());
  EXPECT_TRUE(pl.starts_with("\"PL\",\"1\",\"" + std::to_string(std::stoi(day_key.substr(10, 2))) + "\",\"")) << pl;
  EXPECT_TRUE(pl.ends_with("\"" + std::to_string(std::stoi(day_key.substr(12, 2))) + "\",\"11\"\r\n")) << pl;
  EXPECT_EQ(pl.find("\r\n"), pl.size() - 2) << "a race block follows the start lines:\n" << card;

  // No per-day file, of the failing day or another, is the earlier run's.
  std::vector<std::string> earlier;
  for (const std::string& name : day_files)
    if (!folder.Exists(name) || folder.Read(name) == kEarlierRun) earlier.push_back(name);
  EXPECT_TRUE(earlier.empty()) << ::testing::PrintToString(earlier);
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
