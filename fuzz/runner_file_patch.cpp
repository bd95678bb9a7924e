// The runner-file patch of the real-time results over any runner file and
// real-time files: the input is cut into a runner file of the race
// 202411020501, SERIALTIME.dat and O1RIALTIME.dat (the first byte says whether
// the win odds are patched too). The patch may change only the five slot-0
// fields of the records the file has, each to a number or a no-value form,
// never its length, nothing of a file that is not whole records, and creates
// no file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "acquisition/realtime_record_check.h"
#include "acquisition/runner_file_patch.h"
#include "records/race_horse_record.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"

namespace {

constexpr const char* kRunnerFile = "RACE/202411020501.dat";

// Whether byte `at` of a runner file lies in one of the fields the patch writes.
bool PatchedByte(std::size_t at) {
  using namespace kov::runner;
  const std::size_t in_record = at % kov::kRaceHorseLength;
  for (const SlotField& field : {NyusenJuni, TanshoNinki, TanshoOdds, SohaTime, Kohan3F}) {
    const kov::ByteField slot0 = field.At(0);
    if (in_record >= slot0.offset && in_record < slot0.offset + slot0.width) return true;
  }
  return false;
}

std::size_t FilesUnder(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  if (size == 0) return 0;
  const std::filesystem::path& folder = fuzz::FreshAppFolder();
  const bool with_win_odds = data[0] % 2 == 0;
  const auto parts = fuzz::Parts(fuzz::AsText(data + 1, size - 1), 3);
  const std::string before(parts[0]);
  fuzz::WriteAppFile(kRunnerFile, before);
  if (parts.size() > 1) fuzz::WriteAppFile(wf::kSeRealTime, parts[1]);
  if (parts.size() > 2) fuzz::WriteAppFile(wf::kO1RealTime, parts[2]);
  const std::size_t files_before = FilesUnder(folder);

  const RunnerPatchReport report = PatchRunnerFiles(with_win_odds);
  const std::string after = fuzz::ReadAppFile(kRunnerFile);
  Require(after.size() == before.size(), "the runner file changed its length");
  if (before.size() % kRaceHorseLength != 0) Require(after == before, "a runner file of no whole records was patched");
  for (std::size_t at = 0; at < after.size(); ++at)
    if (after[at] != before[at]) Require(PatchedByte(at), "a byte outside the five patched fields changed");
  // A field that changed holds a number or a no-value form, never letters.
  for (std::size_t start = 0; start + kRaceHorseLength <= after.size(); start += kRaceHorseLength)
    for (const runner::SlotField& field :
         {runner::NyusenJuni, runner::TanshoNinki, runner::TanshoOdds, runner::SohaTime, runner::Kohan3F}) {
      const ByteField slot0 = field.At(0);
      const std::string_view now = std::string_view(after).substr(start + slot0.offset, slot0.width);
      if (now != std::string_view(before).substr(start + slot0.offset, slot0.width))
        Require(IsRunnerFieldValue(now), "a field that is no number went into the runner file");
    }
  Require(report.files_patched <= 1 && report.runners_patched <= before.size() / kRaceHorseLength,
          "more runners patched than the file holds");
  Require(FilesUnder(folder) == files_before, "the patch created a file");
  fuzz::CheckFolderAfterStep();
  return 0;
}
