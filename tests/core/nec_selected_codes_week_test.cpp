// A week whose first runner comes with NEC-selected codes, as the data service
// may deliver them: its horse name 纊ア (纊 as 0xED 0x40) and its trainer 髙橋
// (髙 as 0xEE 0xE0). Down the road (① ② ⑤ ⑥) in both phases the text files
// written from those names (the race card, the result and second-scheme
// line-up files, the short text and the WordPress text) carry them as Windows
// writes them (0xFA 0x5C, 0xFB 0xFC), never the delivered codes; the week's
// record files and the extended files keep the delivered bytes. (The demo
// week's other names hold 髙 as 0xFB 0xFC already, 纊 nowhere.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "demo_week_road.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "outputs/race_writers.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "presentation/main_status_board.h"
#include "test_folder.h"

#include "crlf_lines.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// 纊 and 髙 in the NEC-selected IBM extension rows, and as Windows writes them.
const std::string kNecKou = "\xED\x40", kIbmKou = "\xFA\x5C";
const std::string kNecTaka = "\xEE\xE0", kIbmTaka = "\xFB\xFC";
// Horse name 纊ア and trainer 髙橋, padded with blanks to their fields.
const std::string kHorseName = kNecKou + "\x83\x41";
const std::string kTrainer = kNecTaka + "\x8B\xB4";

// Where the names stand: SE horse name (40, 36 bytes) and trainer (90, 8);
// UM horse name (46, 36).
constexpr std::size_t kSeBamei = 40, kSeChokyoName = 90, kUmBamei = 46;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

using testing::DeliveredLines;

// Counts of the two-byte character `code` in CP932 `bytes`, read character by character.
std::size_t CharactersOf(const std::string& bytes, const std::string& code) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && i + 1 < bytes.size()) {
      count += bytes.compare(i, 2, code) == 0 ? 1 : 0;
      i += 2;
    } else {
      ++i;
    }
  }
  return count;
}

class NecSelectedCodesWeek : public ::testing::Test {
 protected:
  // Before ①: every record of the week's first runner that the service
  // delivers (its runs and its horse record) gets the names.
  void GiveNames() {
    const fs::path replay = folder / "JVLINK";
    std::string id;
    for (const auto& file : fs::recursive_directory_iterator(replay)) {
      if (!file.is_regular_file() || file.path().filename().string().find("entries") == std::string::npos) continue;
      for (const std::string& line : DeliveredLines(folder.Read(fs::relative(file.path(), folder.path()).string())))
        if (id.empty() && line.rfind("SE", 0) == 0) id = line.substr(30, 10);
    }
    ASSERT_FALSE(id.empty());
    int renamed = 0;
    for (const auto& file : fs::recursive_directory_iterator(replay)) {
      if (!file.is_regular_file()) continue;
      const std::string relative = fs::relative(file.path(), folder.path()).string();
      std::string bytes;
      for (std::string line : DeliveredLines(folder.Read(relative))) {
        if (line.rfind("SE", 0) == 0 && line.substr(30, 10) == id) {
          line.replace(kSeBamei, 36, Padded(kHorseName, 36));
          line.replace(kSeChokyoName, 8, Padded(kTrainer, 8));
          ++renamed;
        }
        if (line.rfind("UM", 0) == 0 && line.substr(11, 10) == id) line.replace(kUmBamei, 36, Padded(kHorseName, 36)), ++renamed;
        bytes += line;
      }
      folder.Write(relative, bytes);
    }
    ASSERT_GE(renamed, 2);
  }

  void Road(const std::string& phase) {
    testing::PrepareDemoWeek(folder, phase, "test", [this] { GiveNames(); });
    WindowModelSets sets;
    LoadWindowModelSets(sets);
    ASSERT_FALSE(RunStepFive(sets, {}).stopped);
    PredictionRun run(state, board);
    InstallRaceStages(run, StandardRaceWriters());
    run.Run();
    EXPECT_TRUE(run.Failures().empty()) << run.FailureSummary();
  }

  // The bytes of every file of `dir` whose name ends with `tail`.
  std::string FilesOf(const std::string& dir, const std::string& tail) {
    std::string bytes;
    for (const auto& entry : fs::directory_iterator(folder / dir)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(tail) && !name.ends_with("_pdf.txt")) bytes += folder.Read(dir + "/" + name);
    }
    return bytes;
  }

  testing::TempAppFolder folder;
  PredictionState state;
  RecordingStatusBoard board;
};

TEST_F(NecSelectedCodesWeek, TextOutputsWriteTheCodesWindowsWritesAndWorkingFilesKeepTheDelivered) {
  ASSERT_TRUE(CreateStartupFolders().empty());
  struct Output {
    std::string dir, tail;
    bool trainer;  // the file names trainers as well as horses
  };
  for (const std::string phase : {"entries", "results"}) {
    SCOPED_TRACE(phase);
    Road(phase);
    const std::string rcm = phase == "results" ? "RCM" : "";
    const std::vector<Output> outputs = {
        {"SHUTSUBAHYO", "mmk" + rcm + ".txt", false},
        {"TEKICHU", "lup" + rcm + "PC.txt", false},
        {"TEKICHU", "lup" + rcm + ".txt", true},
        {"TEKICHU", "twi" + rcm + ".txt", true},
        {"quorvel_daxi_wp", ".txt", true},  // the WordPress texts (the printable pages are UTF-8)
    };
    for (const Output& output : outputs) {
      SCOPED_TRACE(output.dir + " *" + output.tail);
      const std::string bytes = FilesOf(output.dir, output.tail);
      ASSERT_FALSE(bytes.empty());
      EXPECT_EQ(CharactersOf(bytes, kNecKou), 0u);
      EXPECT_EQ(CharactersOf(bytes, kNecTaka), 0u);
      EXPECT_GE(CharactersOf(bytes, kIbmKou), 1u);
      if (output.trainer) {
        EXPECT_GE(CharactersOf(bytes, kIbmTaka), 1u);
      }
    }
    const std::string runners = folder.Read("SETHISWEEKN.dat");
    EXPECT_GT(CharactersOf(runners, kNecKou), 0u);
    EXPECT_GT(CharactersOf(runners, kNecTaka), 0u);
    EXPECT_EQ(CharactersOf(runners + folder.Read("UMTHISWEEKN.dat"), kIbmKou), 0u);
    EXPECT_GT(CharactersOf(folder.Read("UMTHISWEEKN.dat"), kNecKou), 0u);
    std::size_t extended = 0, extended_ibm = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "UMAGOTOEXTHISWEEKN")) {
      if (!entry.is_regular_file()) continue;
      const std::string bytes = folder.Read(fs::relative(entry.path(), folder.path()).string());
      extended += CharactersOf(bytes, kNecKou);
      extended_ibm += CharactersOf(bytes, kIbmKou);
    }
    EXPECT_GT(extended, 0u) << "the extended files keep the delivered bytes";
    EXPECT_EQ(extended_ibm, 0u);
  }
}

}  // namespace
}  // namespace kov
