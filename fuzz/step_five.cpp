// The computation (⑤) over any input files: the input is cut into the two id
// lists, the per-horse file of the horse list's first horse, the sorted horse
// and race files, this week's jockeys, the jockey and breeding masters, the
// dam and foal list and the horse, dam and sire tables. The step reads the
// id lists, assembles each runner's extended records from its per-horse file
// and gives them their speed figures.
//
// A step that stops or cannot put its files in place changes no file; one
// with failures never ends with the plain end text; every extended file it
// writes is named by a horse id and is read by the prediction as clean, with
// at most one record per whole entry of the horse's per-horse file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "extended/breeding_jockey_masters.h"
#include "extended/statistics_tables.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "records/jv_fields.h"
#include "records/kakudai_kouzoutai.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      const std::string relative = fs::relative(entry.path(), folder).generic_string();
      files[relative] = kov::fuzz::ReadAppFile(relative);
    }
  return files;
}

bool IsHorseId(std::string_view name) { return name.size() == 10 && kov::fuzz::StartsWithDigits(name, 10); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  const fs::path& folder = fuzz::FreshAppFolder();
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 12);
  auto part = [&parts](std::size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };
  fuzz::WriteAppFile(wf::kHorseIds, part(0));
  if (parts.size() > 1) fuzz::WriteAppFile(wf::kDamIds, part(1));
  std::vector<std::string> problems;
  const std::vector<std::string> ids = IdListFile::Read(AppFile(std::string(wf::kHorseIds)), wf::kHorseIds, problems);
  if (parts.size() > 2 && !ids.empty() && IsHorseId(ids.front())) fuzz::WriteAppFile(UmagotoFile(ids.front()), part(2));
  const std::string files[] = {std::string(wf::kUmSorted), std::string(wf::kRaSorted), std::string(wf::kKsThisWeek),
                               kKsMasterFile, kHnMasterFile, kHnskFile, kKyosobaFile, kHahaumaFile, kStallionFile};
  for (std::size_t i = 3; i < parts.size(); ++i) fuzz::WriteAppFile(files[i - 3], parts[i]);
  fs::create_directories(folder / wf::kUmagotoExFolder);
  const auto before = Snapshot(folder);

  static const WindowModelSets models;  // empty: every category reads as none
  const StepFiveReport report = RunStepFive(models, {});

  const auto after = Snapshot(folder);
  if (report.stopped || report.not_written) Require(after == before, "a step that wrote nothing changed a file");
  if (!report.notes.Failures().empty())
    Require(report.EndText() != kStepFiveEndText && report.EndText().rfind(kStepFiveEndText, 0) != 0,
            "a step with failures that ends with the end text");
  for (const auto& [file, bytes] : after) {
    if (before.count(file) && before.at(file) == bytes) continue;
    const fs::path path(file);
    if (path.parent_path() != wf::kUmagotoExFolder) continue;
    const std::string name = path.filename().string();
    const std::string id = name.substr(0, 10);
    Require(name.size() == 16 && IsHorseId(id) && name.substr(10) == "EX.dat", "an extended file not named by a horse id");
    const CheckedKakudaiFile read = ReadCheckedKakudaiFile(folder / path, file);
    if (!read.problems.empty()) fuzz::Fail("⑤ wrote an extended file the prediction refuses: " + read.problems.front());
    const std::size_t entries = fuzz::ReadAppFile(UmagotoFile(id)).size() / kSeRecordLength;
    Require(read.records.size() <= entries, "more extended records than the horse has entries");
  }
  fuzz::CheckFolderAfterStep();
  return 0;
}
