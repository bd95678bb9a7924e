// The day-before fix (④) over any input files: the input is cut into the
// horse list, the per-horse files of the list's first two horses, the sorted
// race file and the payout file. Every fixed file keeps its length, a
// per-horse file changes in its last entry only and only when it is whole SE
// records, a damaged race or payout file leaves every file as it was, and the
// race key list holds one quoted line per payout record.
#include <cstdint>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "extended/day_before_fix.h"
#include "records/jv_fields.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"

namespace {

// The per-horse files of the first two well-formed ids of the list ("" for none).
std::vector<std::string> HorseFiles(const std::string& list) {
  std::vector<std::string> problems, files;
  for (const std::string& id : kov::IdListFile::Read(kov::AppFile(list), list, problems)) {
    if (files.size() == 2) break;
    try {
      files.push_back(kov::UmagotoFile(id));
    } catch (const std::invalid_argument&) {
    }
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  fuzz::FreshAppFolder();
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 5);
  const std::string list(wf::kHorseIds);
  fuzz::WriteAppFile(list, parts[0]);
  std::vector<std::string> horse_files = HorseFiles(list);
  std::vector<std::string> horses_before;
  for (std::size_t i = 0; i < horse_files.size(); ++i) {
    horses_before.emplace_back(parts.size() > 1 + i ? parts[1 + i] : "");
    fuzz::WriteAppFile(horse_files[i], horses_before.back());
  }
  if (parts.size() > 3) fuzz::WriteAppFile(wf::kRaSorted, parts[3]);
  if (parts.size() > 4) fuzz::WriteAppFile(wf::kHrThisWeek, parts[4]);
  const std::string races_before = fuzz::ReadAppFile(wf::kRaSorted);

  const DayBeforeFixReport report = RunDayBeforeFix([](int percent) {
    Require(percent >= 0 && percent <= 100, "a progress beyond 0..100");
  });
  const FixRaceReport& races = report.races;
  Require(report.EndText() != kDayBeforeFixEndText || report.notes.Clean(), "the end text over something to tell");

  for (std::size_t i = 0; i < horse_files.size(); ++i) {
    // Two names of the list may be one file, fixed twice: only the last is compared.
    if (i == 0 && horse_files.size() == 2 && horse_files[0] == horse_files[1]) continue;
    const std::string after = fuzz::ReadAppFile(horse_files[i]);
    const std::string& before = horses_before[i];
    Require(after.size() == before.size(), "a per-horse file changed its length");
    const bool whole_records = before.size() % kSeRecordLength == 0;
    if (report.stopped || !whole_records) Require(after == before, "a damaged per-horse file was written");
    const std::size_t whole = before.size() / kSeRecordLength;
    const std::size_t last = whole == 0 ? before.size() : (whole - 1) * kSeRecordLength;
    Require(after.compare(0, last, before, 0, last) == 0, "an entry before the last one changed");
    const std::size_t tail = whole * kSeRecordLength;
    Require(after.compare(tail, std::string::npos, before, tail) == 0, "the cut tail of a per-horse file changed");
  }
  Require(fuzz::ReadAppFile(wf::kRaSorted).size() == races_before.size(), "the race file changed its length");
  if (report.stopped) Require(fuzz::ReadAppFile(wf::kRaSorted) == races_before, "a stopped step wrote the race file");
  if (fuzz::AppFileExists(wf::kRaceKeyList)) {
    const std::string keys = fuzz::ReadAppFile(wf::kRaceKeyList);
    Require(keys.size() == races.race_keys * 16, "the race key list is not one quoted key per payout record");
  }
  fuzz::CheckFolderAfterStep();
  return 0;
}
