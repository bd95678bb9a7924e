#include "acquisition/realtime_fetches.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_record_check.h"
#include "acquisition/realtime_session.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "common/files/jv_record_line_file.h"
#include "common/files/replaced_file.h"
#include "common/text/cp932.h"
#include "records/working_files.h"

namespace kov {
namespace {

struct LineFileOfKind {
  std::string_view kind;
  std::string_view file;
  const RecordForm& form;  // as delivered
};

// A delivered record of a kind the fetch does not keep: passed over, unless
// its kind is no kind at all.
void PassOver(const std::string& record, const std::string& where, StepNotes& notes) {
  if (!LooksLikeAKind(record))
    notes.Notice(where + " は種別のないレコード（先頭「" + DecodeCp932(std::string_view(record).substr(0, 2)) +
                 "」）です。使いませんでした。");
}

// False, with a notice naming the record, when `record` is not a whole record of `form`.
bool Whole(const std::string& record, const RecordForm& form, const std::string& where, StepNotes& notes) {
  const std::string why = WhyNotAWholeRecord(record, form);
  if (why.empty()) return true;
  notes.Notice(where + " の " + std::string(form.kind) + " レコード: " + why + "。使いませんでした。");
  return false;
}

// One odds session per race of the walk, latest race first; the records of
// the wanted kinds become lines of their files, which replace the old ones
// together at the end.
RealTimeFetchCounts WalkRaceOdds(DataService& jv_link, const char* software_id, std::string_view race_file,
                                 const std::vector<LineFileOfKind>& targets) {
  std::vector<std::filesystem::path> paths;
  for (const LineFileOfKind& target : targets) paths.push_back(AppFile(target.file));
  RemoveLeftoverTempsOf(paths);
  std::vector<std::unique_ptr<ReplacedFile>> files;
  for (const std::filesystem::path& path : paths) files.push_back(std::make_unique<ReplacedFile>(path));

  RealTimeFetchCounts counts;
  RealTimeLink link(jv_link, software_id);
  JvRecordFile races(AppFile(race_file), kRaRecordLength, JvRecordFile::Access::kReadOnly);
  const std::size_t n = races.Count();
  const std::size_t last_i = n > kRealTimeWalkRaces ? n - (kRealTimeWalkRaces - 1) : 1;
  for (std::size_t i = n; i >= 1 && i >= last_i; --i) {
    RaFields ra;
    ParseRA(races.Read(i), ra);
    ++counts.sessions;
    const RealTimeSessionEnd end = link.OddsSession(ra.RaceId16.Text(), [&](const std::string& record, const std::string& where) {
      for (std::size_t t = 0; t < targets.size(); ++t)
        if (RecordKind(record) == targets[t].kind) {
          if (!Whole(record, targets[t].form, where, counts.notes)) return;
          WriteJvRecordLine(files[t]->Stream(), record);
          ++counts.records_kept;
          return;
        }
      PassOver(record, where, counts.notes);
    });
    if (std::string text = SessionEndText(end, kRealTimeOddsDataspec, ra.RaceId16.Text()); !text.empty())
      counts.notes.Failure(std::move(text));
  }
  std::vector<ReplacedFile*> commit;
  for (auto& file : files) commit.push_back(file.get());
  CommitTogether(commit);
  return counts;
}

// Appends at record count + 1 of a real-time record file, opened at its first record.
class AppendedRecords {
 public:
  AppendedRecords(std::string_view file, std::size_t length) : path_(AppFile(file)), length_(length) {}
  void Append(const std::string& image) {
    if (!file_) file_.emplace(path_, length_);
    file_->Append(image);
  }
  void Close() {
    if (file_) file_->Close();
  }

 private:
  std::filesystem::path path_;
  std::size_t length_;
  std::optional<JvRecordFile> file_;
};

}  // namespace

RealTimeFetchCounts FetchRealTimeOdds(DataService& jv_link) {
  return WalkRaceOdds(jv_link, kRealTimeOddsSoftwareId, wf::kRaSorted,
                      {{"O2", wf::kO2RealTime, O2DeliveredForm()},
                       {"O4", wf::kO4RealTime, O4DeliveredForm()},
                       {"O5", wf::kO5RealTime, O5DeliveredForm()},
                       {"O6", wf::kO6RealTime, O6DeliveredForm()}});
}

RealTimeFetchCounts FetchRealtimeWinOdds(DataService& jv_link) {
  return WalkRaceOdds(jv_link, kRealTimeResultsSoftwareId, wf::kRaThisWeek, {{"O1", wf::kO1RealTime, O1DeliveredForm()}});
}

RealTimeFetchCounts FetchRealtimeResults(DataService& jv_link) {
  const std::array<std::string, 4> dates = RealTimeResultDates(AppFile(wf::kRaSorted));
  AppendedRecords ra_file(wf::kRaRealTime, kRaRecordLength);
  AppendedRecords se_file(wf::kSeRealTime, kSeRecordLength);
  AppendedRecords hr_file(wf::kHrRealTime, kHrRecordLength);
  RealTimeFetchCounts counts;
  RealTimeLink link(jv_link, kRealTimeResultsSoftwareId);
  for (std::size_t slot = 1; slot <= 3; ++slot) {
    if (dates[slot].empty()) continue;
    ++counts.sessions;
    const RealTimeSessionEnd end = link.ResultsSession(dates[slot], [&](const std::string& record, const std::string& where) {
      std::string_view kind = RecordKind(record);
      const RecordForm* form = kind == "RA" ? &RaRecordForm() : kind == "SE" ? &SeRecordForm() : kind == "HR" ? &HrRecordForm() : nullptr;
      if (!form) {
        PassOver(record, where, counts.notes);
        return;
      }
      if (!Whole(record, *form, where, counts.notes)) return;
      if (kind == "RA") {
        RaFields f;
        ParseRA(record, f);
        ra_file.Append(PackRaRecord(f));
      } else if (kind == "SE") {
        SeFields f;
        ParseSE(record, f);
        se_file.Append(PackSeRecord(f));
      } else if (kind == "HR") {
        HrFields f;
        ParseHR(record, f);
        hr_file.Append(PackHrRecord(f));
      }
      ++counts.records_kept;
    });
    if (std::string text = SessionEndText(end, kRealTimeResultsDataspec, dates[slot]); !text.empty())
      counts.notes.Failure(std::move(text));
  }
  ra_file.Close();
  se_file.Close();
  hr_file.Close();
  return counts;
}

}  // namespace kov
