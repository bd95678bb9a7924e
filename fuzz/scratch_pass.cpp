// The scratch pass over any input files: the input is cut into the unfiltered
// sorted race and runner files (the filtered ones start as their copies), the
// real-time race and runner files, the horse list and the per-horse file of
// the list's first horse. The data service delivers nothing, so the pass works
// on the real-time files as they are. Afterwards the four sorted files and
// the per-horse file are whole records, the filtered files are the unfiltered
// ones without kinds "1" and "9", and a pass that failed before putting the
// sorted files in place left them as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/scratch_pass.h"
#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "records/jv_fields.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"
#include "scripted_data_service.h"

namespace {

std::string WithoutKinds1And9(const std::string& records, std::size_t length) {
  std::string kept;
  for (std::size_t at = 0; at + length <= records.size(); at += length)
    if (records[at + 2] != '1' && records[at + 2] != '9') kept.append(records, at, length);
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  fuzz::FreshAppFolder();
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 6);
  auto part = [&parts](std::size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };
  fuzz::WriteAppFile(wf::kRaSortedUnfiltered, part(0));
  fuzz::WriteAppFile(wf::kRaSorted, part(0));
  fuzz::WriteAppFile(wf::kSeSortedUnfiltered, part(1));
  fuzz::WriteAppFile(wf::kSeSorted, part(1));
  if (parts.size() > 2) fuzz::WriteAppFile(wf::kRaRealTime, part(2));
  if (parts.size() > 3) fuzz::WriteAppFile(wf::kSeRealTime, part(3));
  std::string horse_file;
  if (parts.size() > 4) {
    fuzz::WriteAppFile(wf::kHorseIds, part(4));
    std::vector<std::string> problems;
    const auto ids = IdListFile::Read(AppFile(std::string(wf::kHorseIds)), wf::kHorseIds, problems);
    try {
      if (!ids.empty()) horse_file = UmagotoFile(ids.front());
    } catch (const std::invalid_argument&) {
    }
    if (!horse_file.empty()) fuzz::WriteAppFile(horse_file, part(5));
  }
  const std::string ra_before = fuzz::ReadAppFile(wf::kRaSortedUnfiltered);
  const std::string se_before = fuzz::ReadAppFile(wf::kSeSortedUnfiltered);

  ScriptedDataService service;
  const ScratchPassReport report = ChusiShori(service, nullptr);

  const std::string ra = fuzz::ReadAppFile(wf::kRaSortedUnfiltered);
  const std::string se = fuzz::ReadAppFile(wf::kSeSortedUnfiltered);
  if (ra != ra_before || se != se_before) {
    Require(ra.size() % kRaRecordLength == 0 && se.size() % kSeRecordLength == 0,
            "a rewritten sorted file that is not whole records");
    Require(fuzz::ReadAppFile(wf::kRaSorted) == WithoutKinds1And9(ra, kRaRecordLength) &&
                fuzz::ReadAppFile(wf::kSeSorted) == WithoutKinds1And9(se, kSeRecordLength),
            "a filtered file that is not its unfiltered twin without kinds 1 and 9");
  }
  if (report.sorted_files_kept)
    Require(ra == ra_before && se == se_before, "a pass that says it kept the sorted files changed them");
  if (!horse_file.empty() && fuzz::ReadAppFile(horse_file) != part(5))
    Require(fuzz::ReadAppFile(horse_file).size() % kSeRecordLength == 0, "a refilled per-horse file that is not whole records");
  fuzz::CheckFolderAfterStep();
  return 0;
}
