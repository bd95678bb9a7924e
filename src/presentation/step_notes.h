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
// A step collects both in one StepNotes and decides its status text with
// StepEndText:
//
//   StepNotes notes;
//   notes.Notice("最後の記録が一つ前の記録より古いため外した馬: 2019100001");
//   notes.Failure("UMAGOTOEXTHISWEEKN/2019100001EX.dat を書けません。");
//   board.SetStatusText(5, notes.EndText(kPredictionEndText, "予想･結果で"));
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

class StepNotes {
 public:
  void Notice(std::string text) { notices_.push_back(std::move(text)); }
  void Failure(std::string text) { failures_.push_back(std::move(text)); }
  void Append(const StepNotes& other);

  const std::vector<std::string>& Notices() const { return notices_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  bool Clean() const { return notices_.empty() && failures_.empty(); }

  // The status text at the end of the step: see StepEndText.
  std::string EndText(std::string_view end_text, std::string_view failure_lead) const {
    return StepEndText(end_text, failure_lead, notices_.size(), failures_.size());
  }

  // The step's end text, "（注意 n件）" appended when it has notices; with
  // failures the failure text failure_lead + "n件の処理に失敗しました"
  // instead. UTF-8.
  static std::string StepEndText(std::string_view end_text, std::string_view failure_lead, std::size_t notices,
                                 std::size_t failures);

 private:
  std::vector<std::string> notices_;   // UTF-8, one line each
  std::vector<std::string> failures_;  // UTF-8, one line each
};

// "（注意 n件）": the tail of an end text with n notices.
std::string NoticeCountText(std::size_t notices);

// Lines of a message listing `items` under `heading`: at most `shown` of them,
// then "ほか n件". Empty when there are no items.
std::string ListedLines(std::string_view heading, const std::vector<std::string>& items, std::size_t shown);

}  // namespace kov
