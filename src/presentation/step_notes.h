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
//
// A note about one race carries the race as its key (NoteRace), never as text:
// every step names a race the same way (RaceName), and a window can find the
// race in its own lists. A note may also name the part of the step that made it
// ("出馬表", "拡大構造体"), so a report can count by part:
//
//   notes.Failure({NoteRace{id, "福島"}, "出馬表", "SHUTSUBAHYO を書けません。"});
//   // "11月2日 福島 6R (2024110203010206) 出馬表: SHUTSUBAHYO を書けません。"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/listed_lines.h"
#include "records/race_keys.h"

namespace kov {

// The race a note is about.
struct NoteRace {
  keys::RaceId id;
  std::string course;  // the course's name (the code table's), UTF-8; "" when unknown
};

// A race as the operator knows it: "11月2日 福島 6R" (month, day and race
// number without leading zeros). Without a course name the course code stands
// in its place: "11月2日 場03 6R".
std::string RaceName(const NoteRace& race);
// The same with the race id, for a note that concerns the race's files:
// "11月2日 福島 6R (2024110203010206)".
std::string RaceNameWithId(const NoteRace& race);

struct StepNote {
  std::optional<NoteRace> race;  // the race the note is about, if one
  std::string part;              // the part of the step that made it, UTF-8; "" for the step as a whole
  std::string text;              // UTF-8
};

class StepNotes {
 public:
  void Notice(std::string text) { Notice(StepNote{{}, {}, std::move(text)}); }
  void Failure(std::string text) { Failure(StepNote{{}, {}, std::move(text)}); }
  // A notice names its race by RaceName; a failure by RaceNameWithId, since
  // what could not be done leaves the race's files short.
  void Notice(StepNote note);
  void Failure(StepNote note);
  void AddNotices(const std::vector<std::string>& lines);
  void AddFailures(const std::vector<std::string>& lines);
  void Append(const StepNotes& other);

  // One line per note, as a message shows it: race, part, text.
  const std::vector<std::string>& Notices() const { return notices_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  // The same notes with their parts apart.
  const std::vector<StepNote>& NoticeNotes() const { return notice_notes_; }
  const std::vector<StepNote>& FailureNotes() const { return failure_notes_; }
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
  // A step's box: `outcome` (how the step ended: what it kept and what it did
  // not) as its first line, then Message(). Empty when there is nothing to
  // tell.
  std::string OutcomeMessage(std::string_view outcome) const;
  // Every line of both lists, for the details a message box can unfold; empty
  // when Message() already shows them all.
  std::string Details() const;

 private:
  std::vector<StepNote> notice_notes_;
  std::vector<StepNote> failure_notes_;
  std::vector<std::string> notices_;   // UTF-8, the line of each of notice_notes_
  std::vector<std::string> failures_;  // UTF-8, the line of each of failure_notes_
};

// "（注意 n件）": the tail of an end text with n notices.
std::string NoticeCountText(std::size_t notices);

}  // namespace kov
