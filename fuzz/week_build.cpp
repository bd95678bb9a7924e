// The prediction run (⑥) with the standard per-race writers over any week
// files: the input is cut into the sorted race and runner files, the payout
// file, the horse list, the extended file of the first runner and the code
// table. The run builds its week from the race and payout records, its
// runner files from the runner records and extended records, and its writers
// parse the payouts. A run stopped by a damaged week file writes nothing, a
// run with failures never ends with the plain end text, runner files are
// whole records of at most 18 horses, and every per-race file is named by a
// key of digits.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "extended/code_table.h"
#include "outputs/race_writers.h"
#include "presentation/main_status_board.h"
#include "prediction/prediction_run.h"
#include "prediction/race_stages.h"
#include "records/jv_fields.h"
#include "records/race_horse_record.h"
#include "records/race_keys.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  const fs::path& folder = fuzz::FreshAppFolder();
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 6);
  const std::string names[] = {std::string(wf::kRaSorted), std::string(wf::kSeSorted), std::string(wf::kHrThisWeek),
                               std::string(wf::kHorseIds)};
  for (std::size_t i = 0; i < parts.size() && i < 4; ++i) fuzz::WriteAppFile(names[i], parts[i]);
  fs::create_directories(folder / wf::kUmagotoExFolder);
  if (parts.size() > 4 && parts[1].size() >= kSeRecordLength) {
    const std::string id(parts[1].substr(30, 10));
    try {
      fuzz::WriteAppFile(std::string(wf::kUmagotoExFolder) + "/" + std::string(CheckedIdPart(id, kKettoNumWidth)) + "EX.dat",
                         parts[4]);
    } catch (const std::invalid_argument&) {
    }
  }
  if (parts.size() > 5) fuzz::WriteAppFile(kCodeTableFile, parts[5]);
  const std::set<std::string> inputs = FilesUnder(folder);

  auto state = std::make_unique<PredictionState>();
  RecordingStatusBoard board;
  PredictionRun run(*state, board);
  InstallRaceStages(run, StandardRaceWriters());
  run.Run();

  const std::string end = run.EndText();
  if (end == kPredictionStoppedText) Require(FilesUnder(folder) == inputs, "a stopped run wrote files");
  if (!run.Failures().empty())
    Require(end == kPredictionStoppedText || end.rfind(kPredictionFailureLead, 0) == 0,
            "a run with failures that ends with the end text");
  for (const std::string& file : FilesUnder(folder)) {
    if (inputs.count(file)) continue;
    const fs::path path(file);
    const std::string top = path.begin()->string();
    const std::string name = path.filename().string();
    if (top == wf::kRaceFolder) {
      Require(fuzz::StartsWithDigits(name, keys::RaceKey::kWidth) && name.size() == keys::RaceKey::kWidth + 4, "a runner file not named by a race key");
      const auto bytes = fs::file_size(folder / path);
      Require(bytes % kRaceHorseLength == 0 && bytes <= 18 * kRaceHorseLength, "a runner file that is not whole runners");
    } else if (top == wf::kKaimeFolder) {
      Require(fuzz::StartsWithDigits(name, keys::RaceKey::kWidth), "a KAIME file not named by a race key");
    } else if (top == "SHUTSUBAHYO" || top == "TEKICHU") {
      Require(fuzz::StartsWithDigits(name, keys::DayKey::kWidth), "a day file not named by a day key");
    }
  }
  fuzz::CheckFolderAfterStep();
  return 0;
}
