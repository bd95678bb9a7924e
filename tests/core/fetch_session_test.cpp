#include "acquisition/fetch_session.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "acquisition/data_service_messages.h"
#include "presentation/user_notice.h"
#include "scripted_data_service.h"

namespace kov {
namespace {

using Names = std::vector<std::string>;

// The session opens no message box: what it has to tell is in its notes, for
// the fetch's window to show. `told` holds the notices, then the failures.
class FetchSessionTest : public ::testing::Test {
 protected:
  FetchSessionTest() { InstallMessageBoxes(&boxes); }
  ~FetchSessionTest() override {
    InstallMessageBoxes(nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  }

  FetchResult Run(const FetchPlan& plan) {
    FetchHooks hooks;
    hooks.on_record = [this](const std::string& record) { records.push_back(record); };
    hooks.show_progress = [this](StepNotes&) {
      ++progress_shown;
      dialog_result_at_show = dialog_result;
      dialog_result = cancel_in_dialog;
    };
    return Told(RunFetchSession(FetchOpener{service, download_count, dialog_result}, plan, hooks, notes));
  }
  FetchResult Told(FetchResult result) {
    messages.shown = notes.Notices();
    messages.shown.insert(messages.shown.end(), notes.Failures().begin(), notes.Failures().end());
    failures = notes.Failures().size();
    notes = StepNotes();
    return result;
  }

  ScriptedDataService service;
  RecordingMessageBoxes boxes;
  StepNotes notes;
  struct ToldLines {
    Names shown;
  } messages;
  std::size_t failures = 0;
  int32_t download_count = -7;
  bool dialog_result = true;  // a left-over True must not read as a cancel
  bool dialog_result_at_show = true;
  bool cancel_in_dialog = false;
  int progress_shown = 0;
  std::vector<std::string> records;
};

TEST_F(FetchSessionTest, ReadsEveryRecordAcrossFileSwitchesAndCloses) {
  service.SetOpen(0, 2, 0);
  service.ServeRecord("RA1\r\n").ServeFileSwitch().ServeRecord("XX unknown kinds are the handler's\r\n");
  FetchResult result = Run(RaceFetchPlan());
  EXPECT_EQ(result.outcome, FetchOutcome::kComplete);
  EXPECT_EQ(result.records, 2);
  EXPECT_EQ(records, (Names{"RA1\r\n", "XX unknown kinds are the handler's\r\n"}));
  EXPECT_EQ(service.CallNames(), (Names{"Init", "Open", "Read", "Read", "Read", "Read", "Close"}));
  EXPECT_EQ(service.calls[0].args, (Names{"SA527093/SD318460/KOVALTA/ver.2020.7.21"}));
  EXPECT_EQ(service.calls[1].args, (Names{"TOKURACETCVNRCVN", "00000000000000", "2"}));
  EXPECT_EQ(progress_shown, 0) << "download count 0: no progress dialog";
  EXPECT_EQ(download_count, 0) << "the open writes the opener's DownloadCount";
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FetchSessionTest, OutcomesBeforeReading) {
  struct Case {
    const char* name;
    int32_t init_code, open_code, read_count, download_count;
    bool cancel;
    FetchOutcome outcome;
    Names messages;
    Names calls;
  };
  const Names kReadToEnd{"Init", "Open", "Read", "Read", "Close"};
  const Case cases[] = {
      {"init error goes on", -101, 0, 1, 0, false, FetchOutcome::kComplete, {"JVInitエラー。RC=-101"}, kReadToEnd},
      {"open error", 0, -1, 0, 0, false, FetchOutcome::kOpenFailed, {"JVOpenエラー。RC=-1"},
       {"Init", "Open", "Close"}},
      {"no data", 0, 0, 0, 3, false, FetchOutcome::kNoData, {"該当するデータがありません。"},
       {"Init", "Open", "Close"}},
      {"downloads waited for", 0, 0, 4, 5, false, FetchOutcome::kComplete, {}, kReadToEnd},
      {"cancelled in the dialog", 0, 0, 4, 5, true, FetchOutcome::kCancelled, {}, {"Init", "Open", "Close"}},
      {"negative read count", 0, 0, -5, 0, false, FetchOutcome::kNoData, {}, {"Init", "Open", "Close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service = ScriptedDataService();
    messages.shown.clear();
    progress_shown = 0;
    dialog_result = true;
    service.init_code = c.init_code;
    service.SetOpen(c.open_code, c.read_count, c.download_count);
    service.ServeRecord("RA1\r\n");
    cancel_in_dialog = c.cancel;
    FetchResult result = Run(RaceFetchPlan());
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.Complete(), c.outcome == FetchOutcome::kComplete);
    EXPECT_EQ(messages.shown, c.messages);
    // A JVInit error is a notice: the session goes on.
    EXPECT_EQ(failures, c.outcome == FetchOutcome::kComplete ? 0u : c.messages.size());
    EXPECT_EQ(service.CallNames(), c.calls);
    EXPECT_EQ(download_count, c.download_count);
    const bool dialog = c.open_code >= 0 && c.read_count != 0 && c.download_count != 0;
    EXPECT_EQ(progress_shown, dialog ? 1 : 0);
    if (dialog) {
      EXPECT_FALSE(dialog_result_at_show) << "DialogResult is set False before the dialog";
    }
  }
}

TEST_F(FetchSessionTest, DamagedFileMidStreamIsDeletedAndTheSessionReopenedWithoutADialog) {
  service.opens = {{0, 3, 2}, {0, 2, 2}};
  service.ServeRecord("RA1\r\n").ServeCode(-403, "RACEFILE2").ServeRecord("SE1\r\n").ServeCode(-402, "RACEFILE3");
  service.ServeRecord("HR1\r\n");
  FetchResult result = Run(RaceFetchPlan());
  EXPECT_EQ(result.outcome, FetchOutcome::kComplete);
  EXPECT_EQ(result.reopens, 2);
  EXPECT_EQ(records, (Names{"RA1\r\n", "SE1\r\n", "HR1\r\n"}));
  EXPECT_EQ(service.CallNames(), (Names{"Init", "Open", "Read", "Read", "DeleteFile", "Close", "Open", "Read",
                                        "Read", "DeleteFile", "Close", "Open", "Read", "Read", "Close"}));
  EXPECT_EQ(service.calls[4].args, (Names{"RACEFILE2"}));
  EXPECT_EQ(service.calls[9].args, (Names{"RACEFILE3"}));
  EXPECT_EQ(service.calls[6].args, service.calls[1].args) << "re-opened with the same arguments";
  EXPECT_EQ(progress_shown, 1);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FetchSessionTest, OddsFetchTreats402AsAReadError) {
  service.ServeRecord("O2a\r\n").ServeCode(-402, "ODDSFILE").ServeRecord("O2b\r\n");
  FetchResult result = Run(OddsFetchPlan());
  EXPECT_EQ(result.outcome, FetchOutcome::kReadFailed);
  EXPECT_EQ(messages.shown, (Names{"JVReadエラー。 RC=-402 ODDSFILE が壊れています"}));
  EXPECT_EQ(service.CallNames(), (Names{"Init", "Open", "Read", "Read", "Close"}));
  EXPECT_EQ(service.calls[0].args, (Names{"SA527093/SD318460/KOVALTATHISWEEKN/ver.2020.3.2"}));
  EXPECT_EQ(service.calls[1].args, (Names{"TOKURACETCOVRCOV", "00000000000000", "2"}));
  EXPECT_EQ(TrifectaOddsFetchPlan().software_id, "UNKNOWN");
  EXPECT_EQ(TrifectaOddsFetchPlan().reopen_codes, (std::vector<int32_t>{-403}));
}

TEST_F(FetchSessionTest, OtherReadErrorEndsTheSession) {
  service.ServeRecord("RA1\r\n").ServeCode(-502);
  FetchResult result = Run(RaceFetchPlan());
  EXPECT_EQ(result.outcome, FetchOutcome::kReadFailed);
  EXPECT_EQ(result.records, 1);
  EXPECT_EQ(messages.shown, (Names{"JVReadエラー。 RC=-502"}));
  EXPECT_EQ(service.CallNames().back(), "Close");
}

TEST_F(FetchSessionTest, AFileThatStaysDamagedEndsTheSessionAfterAFewReopens) {
  for (int i = 0; i < 20; ++i) service.ServeCode(-403, "STUCK");
  FetchResult result = Run(RaceFetchPlan());
  EXPECT_EQ(result.outcome, FetchOutcome::kReadFailed);
  EXPECT_EQ(result.reopens, 3);
  EXPECT_EQ(service.CountOf("DeleteFile"), 3);
  EXPECT_EQ(messages.shown, (Names{"JVReadエラー。 RC=-403 STUCK は読み直しても壊れたままです"}));
  EXPECT_EQ(service.CallNames().back(), "Close");

  // A service naming a new damaged file every time is bounded too.
  service = ScriptedDataService();
  messages.shown.clear();
  for (int i = 0; i < 500; ++i) service.ServeCode(-403, "F" + std::to_string(i));
  FetchPlan plan = RaceFetchPlan();
  result = Run(plan);
  EXPECT_EQ(result.reopens, plan.max_reopens);
  EXPECT_EQ(messages.shown, (Names{"JVReadエラー。 RC=-403 F100 は読み直しても壊れたままです"}));
}

TEST_F(FetchSessionTest, FailedReopenIsReportedAndEndsTheSession) {
  service.opens = {{0, 2, 0}, {-504, 0, 0}};
  service.ServeRecord("RA1\r\n").ServeCode(-403, "F").ServeRecord("RA2\r\n");
  FetchResult result = Run(RaceFetchPlan());
  EXPECT_EQ(result.outcome, FetchOutcome::kOpenFailed);
  EXPECT_EQ(messages.shown, (Names{"JVOpenエラー。RC=-504"}));
  EXPECT_EQ(service.CallNames(),
            (Names{"Init", "Open", "Read", "Read", "DeleteFile", "Close", "Open", "Close"}));
}

TEST_F(FetchSessionTest, UnavailableServiceIsReportedOnceAndNeverLoops) {
  struct Case {
    const char* call;
    FetchOutcome outcome;
    Names calls;
    int records;
  };
  const Case cases[] = {
      {"Init", FetchOutcome::kComplete,
       {"Init", "Open", "Read", "Read", "DeleteFile", "Close", "Open", "Read", "Read", "Close"}, 2},
      {"Open", FetchOutcome::kServiceUnavailable, {"Init", "Open", "Close"}, 0},
      {"Read", FetchOutcome::kServiceUnavailable, {"Init", "Open", "Read", "Close"}, 0},
      {"DeleteFile", FetchOutcome::kComplete,
       {"Init", "Open", "Read", "Read", "DeleteFile", "Close", "Open", "Read", "Read", "Close"}, 2},
      {"Close", FetchOutcome::kComplete,
       {"Init", "Open", "Read", "Read", "DeleteFile", "Close", "Open", "Read", "Read", "Close"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    service = ScriptedDataService();
    messages.shown.clear();
    records.clear();
    service.ServeRecord("RA1\r\n").ServeCode(-403, "F").ServeRecord("RA2\r\n");
    service.MakeUnavailable(c.call);
    FetchResult result = Run(RaceFetchPlan());
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(service.CallNames(), c.calls);
    EXPECT_EQ(result.records, c.records);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("JV", 0), 0u);
    EXPECT_NE(messages.shown[0].find("エラー。データサービスを利用できません。"), std::string::npos);
  }
  EXPECT_EQ(ServiceUnavailableText("JVRead", "gone"), "JVReadエラー。データサービスを利用できません。(gone)");

  // Every call failing: one message, and the session ends.
  service = ScriptedDataService();
  messages.shown.clear();
  for (const char* call : {"Init", "Open", "Read", "Close", "DeleteFile", "Status", "Cancel"})
    service.MakeUnavailable(call);
  EXPECT_EQ(Run(RaceFetchPlan()).outcome, FetchOutcome::kServiceUnavailable);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind("JVInitエラー。", 0), 0u);
}

TEST_F(FetchSessionTest, ARecordTheFetchCannotKeepEndsTheSession) {
  service.ServeRecord("RA1\r\n").ServeRecord("RA2\r\n");
  FetchHooks hooks;
  hooks.on_record = [](const std::string&) { throw std::runtime_error("RATHISWEEKN.datを書き込めません。"); };
  FetchResult result =
      Told(RunFetchSession(FetchOpener{service, download_count, dialog_result}, RaceFetchPlan(), hooks, notes));
  EXPECT_EQ(result.outcome, FetchOutcome::kWriteFailed);
  EXPECT_EQ(messages.shown, (Names{"RATHISWEEKN.datを書き込めません。"}));
  EXPECT_EQ(service.CallNames(), (Names{"Init", "Open", "Read", "Close"}));
}

}  // namespace
}  // namespace kov
