#include "acquisition/realtime_fetches.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_appends.h"
#include "acquisition/realtime_record_check.h"
#include "acquisition/realtime_session.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "common/files/jv_record_line_file.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"
#include "records/working_files.h"

namespace kov {
namespace {

// A session that the service could not open for the same reason as the
// session before (a part's folder it cannot read, say) ends the fetch: the
// other races or dates would only fail the same way, each with its own line.
class SameReasonStop {
 public:
  void After(const RealTimeSessionEnd& end, const char* dataspec) {
    const bool failed_open = end.open_code < -1 && !end.detail.empty();
    if (failed_open && end.detail == last_)
      throw RealTimeStepStopped("データサービスの速報（" + std::string(dataspec) +
                                "）を続けて同じ理由で開けなかったため、残りの取得をやめました。");
    last_ = failed_open ? end.detail : std::string();
  }

 private:
  std::string last_;
};

std::string NoDataText(const char* dataspec) {
  return "データサービスの速報（" + std::string(dataspec) + "）に該当するデータがありません。";
}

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
// the wanted kinds become lines of their new files, returned to be put in
// place together. A walk that keeps no record at all has nothing to put in
// place: it throws RealTimeNoData and the old files stay.
RealTimeLineFiles WalkRaceOdds(DataService& jv_link, const char* software_id, std::string_view race_file,
                               const std::vector<LineFileOfKind>& targets, RealTimeFetchCounts& counts) {
  std::vector<std::filesystem::path> paths;
  for (const LineFileOfKind& target : targets) paths.push_back(AppFile(target.file));
  RemoveLeftoverTempsOf(paths);
  std::vector<std::unique_ptr<ReplacedFile>> files;
  for (const std::filesystem::path& path : paths) files.push_back(std::make_unique<ReplacedFile>(path));
  std::size_t kept = 0;
  SameReasonStop same_reason;

  RealTimeLink link(jv_link, software_id, counts.notes);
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
          ++kept;
          return;
        }
      PassOver(record, where, counts.notes);
    });
    if (std::string text = SessionEndText(end, kRealTimeOddsDataspec, ra.RaceId16.Text()); !text.empty())
      counts.notes.Failure(std::move(text));
    same_reason.After(end, kRealTimeOddsDataspec);
  }
  if (kept == 0) throw RealTimeNoData(NoDataText(kRealTimeOddsDataspec));
  return files;
}

void PutInPlace(const RealTimeLineFiles& files) {
  std::vector<ReplacedFile*> commit;
  for (const auto& file : files) commit.push_back(file.get());
  CommitTogether(commit);
}

const std::vector<LineFileOfKind>& OddsLineFiles() {
  static const std::vector<LineFileOfKind> files = {{"O2", wf::kO2RealTime, O2DeliveredForm()},
                                                    {"O4", wf::kO4RealTime, O4DeliveredForm()},
                                                    {"O5", wf::kO5RealTime, O5DeliveredForm()},
                                                    {"O6", wf::kO6RealTime, O6DeliveredForm()}};
  return files;
}

// The status of a fetch that failed: what became of the odds files.
std::string OddsStepFailedText(bool partly_replaced) {
  if (partly_replaced) return "速報オッズ取得を完了できませんでした。速報オッズファイルは一部だけが新しくなりました。";
  for (const LineFileOfKind& file : OddsLineFiles()) {
    std::error_code ec;
    if (std::filesystem::exists(AppFile(file.file), ec)) return kRealTimeOddsKeptText;
  }
  // Start-up removes the previous run's files: none has been fetched since.
  return "速報オッズ取得中断。速報オッズファイルはまだありません。";
}

template <class Fetch>
RealTimeFetchCounts Counted(Fetch&& fetch) {
  RealTimeFetchCounts counts;
  fetch(counts);
  return counts;
}

}  // namespace

void FetchRealTimeOdds(DataService& jv_link, RealTimeFetchCounts& counts) {
  PutInPlace(WalkRaceOdds(jv_link, kRealTimeOddsSoftwareId, wf::kRaSorted, OddsLineFiles(), counts));
}

RealTimeLineFiles FetchRealtimeWinOddsAside(DataService& jv_link, RealTimeFetchCounts& counts) {
  return WalkRaceOdds(jv_link, kRealTimeResultsSoftwareId, wf::kRaThisWeek,
                      {{"O1", wf::kO1RealTime, O1DeliveredForm()}}, counts);
}

void FetchRealtimeWinOdds(DataService& jv_link, RealTimeFetchCounts& counts) {
  PutInPlace(FetchRealtimeWinOddsAside(jv_link, counts));
}

void PutRealTimeLineFilesInPlace(const RealTimeLineFiles& files) { PutInPlace(files); }

RealTimeFetchCounts FetchRealTimeOdds(DataService& jv_link) {
  return Counted([&](RealTimeFetchCounts& counts) { FetchRealTimeOdds(jv_link, counts); });
}
RealTimeFetchCounts FetchRealtimeWinOdds(DataService& jv_link) {
  return Counted([&](RealTimeFetchCounts& counts) { FetchRealtimeWinOdds(jv_link, counts); });
}
RealTimeFetchCounts FetchRealtimeResults(DataService& jv_link) {
  return Counted([&](RealTimeFetchCounts& counts) { FetchRealtimeResults(jv_link, counts); });
}

RealTimeOddsStep RunRealTimeOddsStep(DataService& jv_link) {
  RealTimeOddsStep step;
  bool partly_replaced = false;
  try {
    FetchRealTimeOdds(jv_link, step.counts);
    step.done = true;
  } catch (const PartlyReplacedError& e) {
    partly_replaced = true;
    step.counts.notes.Failure(MessageOf(e));
  } catch (const std::exception& e) {
    step.counts.notes.Failure(MessageOf(e));
  }
  // The files are in place when the walk ended; races whose sessions failed
  // or records left out are told beside the end text.
  step.status = step.done ? step.counts.notes.EndText(kRealTimeOddsEndText, "速報オッズ取得で")
                          : OddsStepFailedText(partly_replaced);
  return step;
}

std::string RealTimeOddsStep::OutcomeLine() const {
  if (!done) return status;
  std::string line = counts.notes.HasFailures()
                         ? "速報オッズファイルは取得できた分で置き換えました。取得できなかったレースのオッズは入っていません。"
                         : std::string(kRealTimeOddsEndText) + "。速報オッズファイルを今回の取得で置き換えました。";
  if (counts.notes.HasNotices()) line += "使わなかったレコードがあります。";
  return line;
}

std::string RealTimeResultsOutcome(const RealTimeResultsParts& parts, const StepNotes& notes) {
  if (!notes.HasFailures())
    return "速報払戻等取得及び処理完了。" + std::string(notes.HasNotices() ? "使わなかったレコードや欄があります。" : "");
  std::string line = "速報払戻等取得を完了できませんでした。";
  if (!parts.win_odds.ended)
    line += "速報の単勝オッズはこの取得の前のままです。";
  else if (parts.win_odds.failed)
    line += "取得できなかったレースの単勝オッズは入っていません。";
  if (!parts.results.ended && !parts.results.failed)
    line += "払戻･着順は取得していません。";
  else if (!parts.results.ended)
    line += "払戻･着順は取得できたところまでを追記しました。";
  else if (parts.results.failed)
    line += "取得できなかった日の払戻･着順は入っていません。";
  if (!parts.patch.ended)
    line += "出走馬ファイルへの反映は途中で止まりました。";
  else if (parts.patch.failed)
    line += "出走馬ファイルの一部には反映できませんでした（前回のまま）。";
  else if (!parts.win_odds.ended)
    line += "出走馬ファイルには払戻･着順だけを反映しました。";
  return line;
}

void FetchRealtimeResults(DataService& jv_link, RealTimeFetchCounts& counts) {
  const std::array<std::string, 4> dates = RealTimeResultDates(AppFile(wf::kRaSorted));
  RealTimeAppends ra_file(wf::kRaRealTime, kRaRecordLength, counts.notes);
  RealTimeAppends se_file(wf::kSeRealTime, kSeRecordLength, counts.notes);
  RealTimeAppends hr_file(wf::kHrRealTime, kHrRecordLength, counts.notes);
  RealTimeLink link(jv_link, kRealTimeResultsSoftwareId, counts.notes);
  SameReasonStop same_reason;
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
    same_reason.After(end, kRealTimeResultsDataspec);
  }
}

std::string RealTimeResultsNoDataText() { return NoDataText(kRealTimeResultsDataspec); }

}  // namespace kov
