#include "acquisition/scratch_pass.h"

#include <exception>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/realtime_record_check.h"
#include "acquisition/realtime_session.h"
#include "acquisition/umagoto_refill.h"
#include "common/files/app_folder.h"
#include "common/files/checked_records.h"
#include "common/files/id_list_file.h"
#include "common/files/jv_record_file.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/files/step_stagings.h"
#include "common/files/system_reason.h"
#include "records/working_files.h"

namespace kov {
namespace {

constexpr std::size_t kDataKubunOffset = 2;

char DataKubun(const std::string& image) { return image.size() > kDataKubunOffset ? image[kDataKubunOffset] : ' '; }


// Writes each data-kind "9" record of the real-time file over the first
// unfiltered record with the same match key; returns the records it replaced.
std::vector<std::string> OverwriteCancelled(std::vector<std::string>& unfiltered,
                                            const std::vector<std::string>& realtime,
                                            std::string (*match_key)(const std::string&)) {
  std::unordered_map<std::string, std::size_t> first_of;
  for (std::size_t k = 0; k < unfiltered.size(); ++k) first_of.try_emplace(match_key(unfiltered[k]), k);
  std::vector<std::string> replaced;
  for (const std::string& record : realtime) {
    if (DataKubun(record) != '9') continue;
    auto found = first_of.find(match_key(record));
    if (found == first_of.end()) continue;
    replaced.push_back(std::move(unfiltered[found->second]));
    unfiltered[found->second] = record;  // same key, so the first match stays where it was
  }
  return replaced;
}

// The unfiltered file with its overwrites, and the filtered one without kinds
// "1" and "9"; returns the filtered records.
std::vector<std::string> StageSortedPair(const std::vector<std::string>& unfiltered, ReplacedFile& unfiltered_out,
                                         ReplacedFile& filtered_out) {
  std::vector<std::string> kept;
  for (const std::string& record : unfiltered) {
    unfiltered_out.Write(record);
    char kind = DataKubun(record);
    if (kind == '1' || kind == '9') continue;
    filtered_out.Write(record);
    kept.push_back(record);
  }
  return kept;
}

// The whole records of a real-time file: the others never overwrite a sorted record.
std::vector<std::string> WholeRealTimeRecords(std::string_view name, const RecordForm& form, StepNotes& notes) {
  std::vector<std::string> whole;
  for (auto& [number, record] : WholeRecordsOfFile(AppFile(name), name, form, notes)) whole.push_back(std::move(record));
  return whole;
}

// The records of a sorted file that ② wrote, all checked as ② checks what it
// reads: a file that is no longer whole records of its kind would be written
// back with its damage, so the pass stops on it with every file as it was.
std::vector<std::string> SortedRecords(std::string_view name, const RecordForm& form) {
  CheckedRecords checked = ReadCheckedRecords(AppFile(name), name, form);
  if (!checked.problems.empty())
    throw std::runtime_error(checked.problems.front() + "構造体処理（②）をやり直して下さい。");
  return std::move(checked.records);
}

std::string HorseOf(const std::string& se_image) {
  SeFields se;
  ParseSeHead(se_image, se);
  return se.KettoNum;
}

// The race part of both match keys.
std::string RaceMatchKeyOf(const RaceId16& id) { return id.JyoCD + id.Year + id.Kaiji + id.Nichiji + id.RaceNum; }

// The horses whose per-horse files the scratch pass changes: the runners of
// the cancelled races and the cancelled runners (as they stood before and
// after). Every other horse's records are unchanged, so is its file.
std::unordered_set<std::string> HorsesConcerned(const std::vector<std::string>& replaced_races,
                                                const std::vector<std::string>& replaced_runners,
                                                const std::vector<std::string>& runners) {
  std::unordered_set<std::string> races;
  for (const std::string& ra : replaced_races) races.insert(RaceMatchKey(ra));
  std::unordered_set<std::string> horses;
  for (const std::string& se : replaced_runners) horses.insert(HorseOf(se));
  SeFields se;
  for (const std::string& image : runners) {
    ParseSeHead(image, se);
    if (DataKubun(image) == '9' || races.count(RaceMatchKeyOf(se.RaceId16))) horses.insert(se.KettoNum);
  }
  return horses;
}

}  // namespace

std::string RaceMatchKey(const std::string& ra_image) {
  RaFields ra;
  ParseRaHead(ra_image, ra);
  return RaceMatchKeyOf(ra.RaceId16);
}

std::string RunnerMatchKey(const std::string& se_image) {
  SeFields se;
  ParseSeHead(se_image, se);
  return RaceMatchKeyOf(se.RaceId16) + se.Umaban;
}

std::string ScratchPassReport::OutcomeLine() const {
  if (Completed())
    return "中止処理は終わりました（構造体ファイルに中止を反映しました）。" +
           std::string(notes.HasNotices() ? "使わなかった速報のレコードがあります。" : "");
  const std::string failed = kScratchPassFailedText;
  if (sorted_files_kept) return failed + "中止処理前の構造体ファイルはそのままです。";
  if (sorted_files_partly) return failed + "構造体ファイルは一部だけが置き換わりました。";
  return failed + "構造体ファイルには中止を反映しましたが、次の処理ができませんでした。";
}

std::string ScratchPassReport::Message() const { return notes.OutcomeMessage(OutcomeLine()); }

ScratchPassReport ChusiShori(DataService& jv_link, const std::function<void()>& process_events) {
  ScratchPassReport report;
  bool sorted_in_place = false;
  StepNotes fetch_notes;  // the real-time fetch's and files' notes, named by their part at the end
  RemoveLeftoverTempsOf({AppFile(wf::kRaSortedUnfiltered), AppFile(wf::kRaSorted), AppFile(wf::kSeSortedUnfiltered),
                         AppFile(wf::kSeSorted)});
  RemoveLeftoverTemps(AppFile(wf::kUmagotoFolder), AnyTarget);
  try {
    RealTimeFetchCounts fetched;
    try {
      FetchRealtimeResults(jv_link, fetched);
    } catch (...) {
      fetch_notes = std::move(fetched.notes);  // what it told before it stopped
      throw;
    }
    fetch_notes = std::move(fetched.notes);

    // The sorted files and the horses' files are put in place together at
    // the end, also across a kill.
    StagedOutputs staging(AppFolderRoot(), std::string(kStructureStaging.name));
    std::vector<std::string> races = SortedRecords(wf::kRaSortedUnfiltered, RaRecordForm());
    std::vector<std::string> runners = SortedRecords(wf::kSeSortedUnfiltered, SeRecordForm());
    const std::vector<std::string> replaced_races =
        OverwriteCancelled(races, WholeRealTimeRecords(wf::kRaRealTime, RaRecordForm(), fetch_notes), &RaceMatchKey);
    const std::vector<std::string> replaced_runners =
        OverwriteCancelled(runners, WholeRealTimeRecords(wf::kSeRealTime, SeRecordForm(), fetch_notes),
                           &RunnerMatchKey);
    report.races_cancelled = replaced_races.size();
    report.runners_cancelled = replaced_runners.size();

    ReplacedFile ra_unfiltered(AppFile(wf::kRaSortedUnfiltered));
    ReplacedFile ra_filtered(AppFile(wf::kRaSorted));
    ReplacedFile se_unfiltered(AppFile(wf::kSeSortedUnfiltered));
    ReplacedFile se_filtered(AppFile(wf::kSeSorted));
    report.races_kept = StageSortedPair(races, ra_unfiltered, ra_filtered).size();
    const std::vector<std::string> filtered_runners = StageSortedPair(runners, se_unfiltered, se_filtered);
    report.runners_kept = filtered_runners.size();
    CommitTogether({&ra_filtered, &se_filtered, &ra_unfiltered, &se_unfiltered});

    const std::unordered_set<std::string> concerned = HorsesConcerned(replaced_races, replaced_runners, runners);
    std::vector<std::string> horses;
    for (std::string& id : IdListFile::Read(AppFile(wf::kHorseIds)))
      if (concerned.count(id)) horses.push_back(std::move(id));
    report.notes.Append(RefillUmagotoFiles(horses, filtered_runners, process_events).notes);
    const StagedOutputs::Outcome outcome = staging.CommitWritten();
    sorted_in_place = outcome.committed;
    if (!outcome.problems.empty()) report.notes.Failure(outcome.Message());
  } catch (const PartlyReplacedError& e) {
    sorted_in_place = true;  // some are new, some old: the text names which
    report.sorted_files_partly = true;
    report.notes.Failure(MessageOf(e));
  } catch (const RealTimeServiceLost& e) {
    report.notes.Failure(e.what());
  } catch (const std::exception& e) {
    report.notes.Failure(MessageOf(e));
  }
  report.sorted_files_kept = !sorted_in_place;
  for (StepNote note : fetch_notes.FailureNotes()) {
    note.part = kScratchPassFetchPart;
    report.notes.Failure(std::move(note));
  }
  for (StepNote note : fetch_notes.NoticeNotes()) {
    note.part = kScratchPassFetchPart;
    report.notes.Notice(std::move(note));
  }
  return report;
}

}  // namespace kov
