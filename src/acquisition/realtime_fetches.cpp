#include "acquisition/realtime_fetches.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_session.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "common/files/jv_record_line_file.h"
#include "common/files/replaced_file.h"
#include "records/working_files.h"

namespace kov {
namespace {

struct LineFileOfKind {
  std::string_view kind;
  std::string_view file;
};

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
    link.OddsSession(ra.RaceId16.Text(), [&](const std::string& record) {
      for (std::size_t t = 0; t < targets.size(); ++t)
        if (RecordKind(record) == targets[t].kind) {
          WriteJvRecordLine(files[t]->Stream(), record);
          ++counts.records_kept;
        }
    });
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
                      {{"O2", wf::kO2RealTime}, {"O4", wf::kO4RealTime}, {"O5", wf::kO5RealTime}, {"O6", wf::kO6RealTime}});
}

RealTimeFetchCounts FetchRealtimeWinOdds(DataService& jv_link) {
  return WalkRaceOdds(jv_link, kRealTimeResultsSoftwareId, wf::kRaThisWeek, {{"O1", wf::kO1RealTime}});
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
    link.ResultsSession(dates[slot], [&](const std::string& record) {
      std::string_view kind = RecordKind(record);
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
      } else {
        return;
      }
      ++counts.records_kept;
    });
  }
  ra_file.Close();
  se_file.Close();
  hr_file.Close();
  return counts;
}

}  // namespace kov
