#include "prediction/race_display_week.h"

#include <exception>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "records/working_files.h"

namespace kov {
namespace {

// Reads the records of `name` when its stamp differs from the kept one.
// False, with a note, when the file cannot be read.
template <typename Kept, typename Build>
const Kept* Refreshed(std::optional<Kept>& kept, std::string_view name, std::size_t length, std::vector<std::string>& notes,
                      Build build) {
  const auto path = AppFile(std::string(name));
  const FileStamp stamp = FileStamp::Of(path);
  if (kept && kept->stamp == stamp) return &*kept;
  kept.reset();
  std::vector<std::string> records;
  try {
    records = ReadAllRecords(path, length);
  } catch (const std::exception&) {
    notes.push_back(std::string(name) + " を読めませんでした。");
    return nullptr;
  }
  Kept fresh;
  fresh.stamp = stamp;
  build(records, fresh);
  kept = std::move(fresh);
  return &*kept;
}

}  // namespace

const RaceListRecords* KeptRaceList(RaceDisplayWeek& week, std::vector<std::string>& notes) {
  return Refreshed(week.races, wf::kRaSorted, kRaRecordLength, notes,
                   [](const std::vector<std::string>& records, RaceListRecords& list) {
                     for (const std::string& image : records) {
                       RaFields ra;
                       ParseRA(image, ra);
                       const std::string key = RaceKey(ra.RaceId16);
                       if (ra.DataKubun == "2") list.entry_keys.push_back(key);
                       list.entry_counts[key] = ra.TorokuTosu;
                     }
                     if (!records.empty()) list.last_image = records.back();
                   });
}

const PayoutRecords* KeptPayouts(RaceDisplayWeek& week, std::string_view name, std::vector<std::string>& notes) {
  std::optional<PayoutRecords>& kept =
      name == wf::kHrRealTime ? week.realtime_payouts : week.thisweek_payouts;
  return Refreshed(kept, name, kHrRecordLength, notes, [](const std::vector<std::string>& records, PayoutRecords& p) {
    for (const std::string& image : records) {
      HrFields hr;
      ParseHR(image, hr);
      p.by_key[RaceKey(hr.RaceId16)] = std::move(hr);
    }
    if (!records.empty()) p.last_image = records.back();
  });
}

}  // namespace kov
