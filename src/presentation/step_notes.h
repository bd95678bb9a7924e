#pragma once
// What a step has to tell the operator besides its own work, in two kinds.
//
//  - A notice is a condition of the data that the step handles as designed and
//    reports: a horse's last record left out by the order check, a horse
//    predicted from an older run, a past run whose pace cannot be computed.
//    The step has done its work; its status box shows the step's end text with
//    the count of notices, "予想･結果終了（注意 1件）".
//  - A failure is something the step could not do: an input that could not be
//    read, a file that could not be written, a writer that threw. The status
//    box shows the step's failure text instead of its end text, and the
//    operator is told in a message.
//
// Every step collects both in one StepNotes (a report may keep its own counts
// beside it) and decides its status text and message from it:
//
//   StepNotes notes;
//   notes.Notice("最後の記録が一つ前の記録より古いため外した馬: 2019100001");
//   notes.Failure("UMAGOTOEXTHISWEEKN/2019100001EX.dat を書けません。");
//   board.SetStatusText(5, notes.EndText(kPredictionEndText, "予想･結果で"));
//   Messages().ShowNotes(notes);  // by the step's window, never by the step
//
// A message shows at most kListedLinesShown lines of each list, then
// "ほか n件" (common/text/listed_lines.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/listed_lines.h"

namespace kov {

class StepNotes {
 public:
  void Notice(std::string text) { notices_.push_back(std::move(text)); }
  void Failure(std::string text) { failures_.push_back(std::move(text)); }
  void AddNotices(const std::vector<std::string>& lines) { notices_.insert(notices_.end(), lines.begin(), lines.end()); }
  void AddFailures(const std::vector<std::string>& lines) {
    failures_.insert(failures_.end(), lines.begin(), lines.end());
  }
  void Append(const StepNotes& other);

  const std::vector<std::string>& Notices() const { return notices_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  bool Clean() const { return notices_.empty() && failures_.empty(); }
  bool HasFailures() const { return !failures_.empty(); }
  bool HasNotices() const { return !notices_.empty(); }

  // The status text at the end of a step whose failure text counts the
  // failures: see StepEndText.
  std::string EndText(std::string_view end_text, std::string_view failure_lead) const {
    return StepEndText(end_text, failure_lead, notices_.size(), failures_.size());
  }
  // The status text at the end of a step with one fixed failure text:
  // `failure_text` when anything failed, else the end text with the count of
  // notices.
  std::string BoardText(std::string_view end_text, std::string_view failure_text) const;

  // The step's end text, "（注意 n件）" appended when it has notices; with
  // failures the failure text failure_lead + "n件の処理に失敗しました"
  // instead. UTF-8.
  static std::string StepEndText(std::string_view end_text, std::string_view failure_lead, std::size_t notices,
                                 std::size_t failures);

  // One message for the operator: the failures, then the notices under
  // "注意:" (the heading only when failures stand above them), each list cut
  // after kListedLinesShown lines, then `closing` as a line of its own. Empty
  // when there is nothing to tell (`closing` alone is no message). No newline
  // at the end.
  std::string Message(std::string_view closing = {}) const;
  // Every line of both lists, for the details a message box can unfold; empty
  // when Message() already shows them all.
  std::string Details() const;

 private:
  std::vector<std::string> notices_;   // UTF-8, one line each
  std::vector<std::string> failures_;  // UTF-8, one line each
};

// "（注意 n件）": the tail of an end text with n notices.
std::string NoticeCountText(std::size_t notices);

}  // namespace kov
