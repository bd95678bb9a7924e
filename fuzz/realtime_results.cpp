// The real-time results from the data service into the runner files, as the
// results window runs them: the input is cut into a runner file of the race
// 202411020501, the replay service's real-time results of 2 November 2024 and
// its real-time odds of that race; the win odds and the results are fetched
// through the replay service and the runner file is patched, as one step (Ⅲ).
// Whatever the service delivers, the real-time files keep only whole records
// of their kinds, and the runner file keeps its length and changes only in the
// five patched fields, each to a number or a no-value form. A step that kept
// its files (no result came) changed neither the runner file nor the win odds.
#include <cstdint>
#include <string>
#include <string_view>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_record_check.h"
#include "acquisition/realtime_results_step.h"
#include "acquisition/realtime_session.h"
#include "acquisition/replay_data_service.h"
#include "records/jv_fields.h"
#include "records/race_horse_record.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"

namespace {

constexpr const char* kRunnerFile = "RACE/202411020501.dat";

// Two races of the date, so that the date walk fetches its results.
std::string WeekRaces() {
  std::string races;
  for (const char* number : {"01", "02"}) {
    kov::RaFields ra;
    ra.RecordSpec = "RA";
    ra.DataKubun = "2";
    ra.RaceId16 = {"2024", "1102", "05", "04", "01", number};
    races += kov::PackRaRecord(ra);
  }
  return races;
}

void RequireWholeRecords(std::string_view name, const kov::RecordForm& form) {
  const std::string bytes = kov::fuzz::ReadAppFile(name);
  kov::fuzz::Require(bytes.size() % form.length == 0, "a real-time file that is not whole records");
  for (std::size_t at = 0; at < bytes.size(); at += form.length)
    kov::fuzz::Require(kov::WhyNotAWholeRecord(std::string_view(bytes).substr(at, form.length), form).empty(),
                       "a damaged record kept in a real-time file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  fuzz::FreshAppFolder();
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 3);
  const std::string before(parts[0]);
  fuzz::WriteAppFile(kRunnerFile, before);
  if (parts.size() > 1) fuzz::WriteAppFile("JVLINK/RT/0B12/20241102.txt", parts[1]);
  if (parts.size() > 2) fuzz::WriteAppFile("JVLINK/RT/0B30/2024110205040101.txt", parts[2]);
  static const std::string races = WeekRaces();
  fuzz::WriteAppFile(wf::kRaSorted, races);
  fuzz::WriteAppFile(wf::kRaThisWeek, races.substr(0, kRaRecordLength));

  ReplayDataService service;
  const RealTimeResultsStep step = RunRealTimeResultsStep(service);

  RequireWholeRecords(wf::kSeRealTime, SeRecordForm());
  RequireWholeRecords(wf::kRaRealTime, RaRecordForm());
  RequireWholeRecords(wf::kHrRealTime, HrRecordForm());
  const std::string after = fuzz::ReadAppFile(kRunnerFile);
  Require(after.size() == before.size(), "the runner file changed its length");
  if (before.size() % kRaceHorseLength != 0) Require(after == before, "a runner file of no whole records was patched");
  if (step.files_kept) {
    Require(after == before, "a step that kept its files patched the runner file");
    Require(!fuzz::AppFileExists(wf::kO1RealTime), "a step that kept its files wrote the win odds");
  }
  using namespace runner;
  for (std::size_t start = 0; start + kRaceHorseLength <= after.size(); start += kRaceHorseLength)
    for (const SlotField& field : {NyusenJuni, TanshoNinki, TanshoOdds, SohaTime, Kohan3F}) {
      const ByteField slot0 = field.At(0);
      const std::string_view now = std::string_view(after).substr(start + slot0.offset, slot0.width);
      if (now != std::string_view(before).substr(start + slot0.offset, slot0.width))
        Require(IsRunnerFieldValue(now), "a field that is no number went into the runner file");
    }
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (after[at] == before[at]) continue;
    const std::size_t in_record = at % kRaceHorseLength;
    bool patched = false;
    for (const SlotField& field : {NyusenJuni, TanshoNinki, TanshoOdds, SohaTime, Kohan3F})
      patched = patched || (in_record >= field.At(0).offset && in_record < field.At(0).offset + field.At(0).width);
    Require(patched, "a byte outside the five patched fields changed");
  }
  Require(!fuzz::AppFileExists("RACE/202411020502.dat"), "the patch created a runner file");
  step.Message();
  step.Status();
  fuzz::CheckFolderAfterStep();
  return 0;
}
