#include "prediction/race_display_week.h"

#include <exception>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "common/files/checked_records.h"
#include "records/working_files.h"

namespace kov {
namespace {

// Reads the records of `name` when its stamp differs from the kept one. Only
// records of their kind with digit keys are used: the others (a file cut or
// overwritten after the prediction checked it) are left out and told.
// Nothing, with a note, when the file cannot be read.
template <typename Kept, typename Build>
const Kept* Refreshed(std::optional<Kept>& kept, std::string_view name, const RecordForm& form,
                      std::vector<std::string>& notes, Build build) {
  const auto path = AppFile(std::string(name));
  const FileStamp stamp = FileStamp::Of(path);
  if (!kept || kept->stamp != stamp) {
    kept.reset();
    CheckedRecords checked;
    try {
      checked = ReadCheckedRecords(path, name, form);
    } catch (const std::exception&) {
      notes.push_back(std::string(name) + " を読めませんでした。");
      return nullptr;
    }
    Kept fresh;
    fresh.stamp = stamp;
    fresh.problems = std::move(checked.problems);
    build(checked.records, fresh);
    kept = std::move(fresh);
  }
  notes.insert(notes.end(), kept->problems.begin(), kept->problems.end());
  return &*kept;
}

}  // namespace

const RaceListRecords* KeptRaceList(RaceDisplayWeek& week, std::vector<std::string>& notes) {
  return Refreshed(week.races, wf::kRaSorted, RaRecordForm(), notes,
                   [](const std::vector<std::string>& records, RaceListRecords& list) {
                     for (const std::string& image : records) {
                       RaFields ra;
                       ParseRA(image, ra);
                       const std::string key = RaceKey(ra.RaceId16);
                       if (ra.DataKubun == "2") list.entry_keys.push_back(key);
                       list.entry_counts[key] = ra.TorokuTosu;
                     }
                   });
}

const PayoutRecords* KeptPayouts(RaceDisplayWeek& week, std::string_view name, std::vector<std::string>& notes) {
  std::optional<PayoutRecords>& kept =
      name == wf::kHrRealTime ? week.realtime_payouts : week.thisweek_payouts;
  return Refreshed(kept, name, HrRecordForm(), notes, [](const std::vector<std::string>& records, PayoutRecords& p) {
    for (const std::string& image : records) {
      HrFields hr;
      ParseHR(image, hr);
      p.by_key[RaceKey(hr.RaceId16)] = std::move(hr);
    }
    if (!records.empty()) p.last_image = records.back();
  });
}

}  // namespace kov
