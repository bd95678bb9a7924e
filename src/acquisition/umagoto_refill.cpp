#include "acquisition/umagoto_refill.h"

#include <unordered_map>
#include <utility>

#include "acquisition/sort_keys.h"
#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/files/jv_record_file.h"
#include "common/text/numbers.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"
#include "records/working_files.h"

namespace kov {

void AddUmagotoEntry(std::vector<UmagotoEntry>& entries, std::string key, SeRecord record) {
  const std::string_view race = UmagotoEntryRace(key);
  const double date = Val(UmagotoEntryDate(key));
  for (UmagotoEntry& stored : entries) {
    if (UmagotoEntryRace(stored.key) == race && date >= Val(UmagotoEntryDate(stored.key))) {
      stored = {std::move(key), std::move(record)};
      return;
    }
  }
  entries.push_back({std::move(key), std::move(record)});
}

namespace {

void WriteUmagotoFile(const std::string& horse_id, const std::vector<UmagotoEntry>& entries) {
  ReplacedFile file(AppFile(UmagotoFile(horse_id)));
  for (const UmagotoEntry& entry : entries) file.Write(entry.record);
  file.Commit();
}

}  // namespace

UmagotoRefillReport RefillUmagotoFiles(const std::vector<std::string>& horse_ids,
                                       const std::filesystem::path& runner_file,
                                       const std::function<void()>& process_events) {
  return RefillUmagotoFiles(horse_ids, ReadAllRecords(runner_file, kSeRecordLength), process_events);
}

UmagotoRefillReport RefillUmagotoFiles(const std::vector<std::string>& horse_ids, const std::vector<SeRecord>& runners,
                                       const std::function<void()>& process_events) {
  UmagotoRefillReport report;

  // Each listed horse's entries are collected in memory from the runner
  // records, then each file is written once.
  std::unordered_map<std::string, std::vector<UmagotoEntry>> entries_of;
  for (const std::string& id : horse_ids) entries_of.try_emplace(id);

  SeFields se;
  for (const SeRecord& image : runners) {
    ParseSeHead(image, se);
    if (process_events) process_events();
    auto horse = entries_of.find(se.KettoNum);
    if (horse != entries_of.end()) AddUmagotoEntry(horse->second, UmagotoEntryKey(se), image);
    ++report.runner_records;
  }

  std::error_code ignored;  // a folder that cannot be made shows as failures of the files below
  std::filesystem::create_directories(AppFile(wf::kUmagotoFolder), ignored);
  for (const std::string& id : horse_ids) {
    auto horse = entries_of.find(id);
    if (horse == entries_of.end()) continue;  // an id listed twice has been written already
    try {
      WriteUmagotoFile(id, horse->second);
      ++report.files_written;
    } catch (const std::exception& e) {
      report.notes.Failure(std::string(wf::kUmagotoFolder) + "/" + DecodeCp932(id) + ".dat を作成できませんでした（" +
                           ReasonOf(e) + "）");
    }
    entries_of.erase(horse);
  }
  return report;
}

}  // namespace kov
