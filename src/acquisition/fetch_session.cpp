#include "acquisition/fetch_session.h"

#include <algorithm>
#include <exception>
#include <map>

#include "acquisition/data_service_messages.h"
#include "acquisition/service_call_guard.h"
#include "common/files/system_reason.h"

namespace kov {
namespace {

class FetchSession {
 public:
  FetchSession(const FetchOpener& opener, const FetchPlan& plan, const FetchHooks& hooks, StepNotes& notes)
      : opener_(opener), jv_link_(opener.jv_link), plan_(plan), hooks_(hooks), notes_(notes) {}

  FetchResult Run() {
    std::optional<int32_t> init = guard_.Try(kInitCall, [&] { return jv_link_.Init(plan_.software_id); });
    if (init && *init != 0) notes_.Notice(WithCode(kInitErrorText, *init, jv_link_.ErrorDetail()));  // the session goes on

    std::optional<int32_t> opened = Open();
    if (!opened) return Finish(FetchOutcome::kServiceUnavailable);
    if (*opened < 0) {
      Fail(WithCode(kOpenErrorText, *opened, jv_link_.ErrorDetail()));
      return Finish(FetchOutcome::kOpenFailed);
    }
    if (read_count_ == 0) {
      Fail(std::string(kNoDataText));
      return Finish(FetchOutcome::kNoData);
    }
    if (opener_.download_count != 0) {
      opener_.dialog_result = false;
      if (hooks_.show_progress) hooks_.show_progress(notes_);
      if (opener_.dialog_result) return Finish(FetchOutcome::kCancelled);
    }
    if (read_count_ < 0) return Finish(FetchOutcome::kNoData);
    return Finish(ReadLoop());
  }

 private:
  std::optional<int32_t> Open() {
    return guard_.Try(kOpenCall, [&] {
      return jv_link_.Open(plan_.dataspec, plan_.from_time, plan_.option, read_count_, opener_.download_count,
                           last_file_timestamp_);
    });
  }

  FetchOutcome ReadLoop() {
    std::string record;
    record.reserve(kReadBufferSize);
    int32_t size = kReadBufferSize;
    std::string file_name;
    for (;;) {
      std::optional<int32_t> code = guard_.Try(kReadCall, [&] { return jv_link_.Read(record, size, file_name); });
      // A read that fails without a code is not repeated: it could fail forever.
      if (!code) return FetchOutcome::kServiceUnavailable;
      if (*code > 0) {
        try {
          if (hooks_.on_record_from)
            hooks_.on_record_from(record, file_name);
          else if (hooks_.on_record)
            hooks_.on_record(record);
        } catch (const std::exception& e) {
          Fail(MessageOf(e));
          return FetchOutcome::kWriteFailed;
        }
        ++result_.records;
      } else if (*code == -1) {
        // file switch: read on
      } else if (*code == 0) {
        return FetchOutcome::kComplete;
      } else if (IsReopenCode(*code)) {
        if (!MayReopen(file_name)) {
          Fail(ReadErrorText(*code, file_name));
          return FetchOutcome::kReadFailed;
        }
        std::optional<FetchOutcome> failed = Reopen(file_name);
        if (failed) return *failed;
      } else {
        Fail(ReadErrorText(*code, file_name));
        return FetchOutcome::kReadFailed;
      }
    }
  }

  bool IsReopenCode(int32_t code) const {
    return std::find(plan_.reopen_codes.begin(), plan_.reopen_codes.end(), code) != plan_.reopen_codes.end();
  }

  bool MayReopen(const std::string& file_name) {
    int& reported = damaged_reports_[file_name];
    ++reported;
    return reported <= plan_.max_reopens_per_file && result_.reopens < plan_.max_reopens;
  }

  // Delete the damaged file, close, open again with the same arguments; no
  // progress dialog. A re-open that fails ends the session: reading on from a
  // session that is not open could only produce errors.
  std::optional<FetchOutcome> Reopen(const std::string& file_name) {
    guard_.Try(kDeleteFileCall, [&] { return jv_link_.DeleteFile(file_name); });
    guard_.Try(kCloseCall, [&] { return jv_link_.Close(); });
    ++result_.reopens;
    std::optional<int32_t> opened = Open();
    if (!opened) return FetchOutcome::kServiceUnavailable;
    if (*opened < 0) {
      Fail(WithCode(kOpenErrorText, *opened, jv_link_.ErrorDetail()));
      return FetchOutcome::kOpenFailed;
    }
    return std::nullopt;
  }

  // The read error, naming what the service met; a damaged file is named by
  // the name the service gave it when it says nothing more.
  std::string ReadErrorText(int32_t code, const std::string& file_name) const {
    std::string detail = jv_link_.ErrorDetail();
    if (detail.empty() && !file_name.empty() && (code == kReadDamagedContent || code == kReadDamagedDownload))
      detail = file_name + (IsReopenCode(code) ? " は読み直しても壊れたままです" : " が壊れています");
    return WithCode(kReadErrorText, code, detail);
  }

  void Fail(std::string text) { notes_.Failure(std::move(text)); }

  FetchResult Finish(FetchOutcome outcome) {
    guard_.Try(kCloseCall, [&] { return jv_link_.Close(); });
    // A call without a code is told once, where the session ended: a notice
    // when the session read to its end all the same.
    if (std::string lost = guard_.TakeUnavailableText(); !lost.empty()) {
      if (outcome == FetchOutcome::kComplete)
        notes_.Notice(std::move(lost));
      else
        Fail(std::move(lost));
    }
    result_.outcome = outcome;
    return result_;
  }

  const FetchOpener& opener_;
  DataService& jv_link_;
  const FetchPlan& plan_;
  const FetchHooks& hooks_;
  StepNotes& notes_;
  ServiceCallGuard guard_;
  FetchResult result_;
  int32_t read_count_ = 0;
  std::string last_file_timestamp_;
  std::map<std::string, int> damaged_reports_;
};

}  // namespace

FetchResult RunFetchSession(const FetchOpener& opener, const FetchPlan& plan, const FetchHooks& hooks,
                            StepNotes& notes) {
  return FetchSession(opener, plan, hooks, notes).Run();
}

std::string_view RecordKind(std::string_view record) { return record.substr(0, 2); }

FetchPlan RaceFetchPlan() {
  FetchPlan plan;
  plan.software_id = "SA527093/SD318460/KOVALTA/ver.2020.7.21";
  plan.dataspec = "TOKURACETCVNRCVN";
  plan.reopen_codes = {-402, -403};
  return plan;
}

FetchPlan OddsFetchPlan() {
  FetchPlan plan;
  plan.software_id = "SA527093/SD318460/KOVALTATHISWEEKN/ver.2020.3.2";
  plan.dataspec = "TOKURACETCOVRCOV";
  plan.reopen_codes = {-403};
  return plan;
}

FetchPlan TrifectaOddsFetchPlan() {
  FetchPlan plan = OddsFetchPlan();
  plan.software_id = "UNKNOWN";
  return plan;
}

}  // namespace kov
