#include "presentation/step_notes.h"

#include "common/text/numbers.h"

namespace kov {
namespace {

// "06" -> "6": the digits of a key's part as the operator writes them.
std::string Unpadded(const std::string& digits) { return IntText(TextToInt32(digits).value_or(0)); }

std::string Line(const StepNote& note, bool with_id) {
  std::string line;
  if (note.race) line = (with_id ? RaceNameWithId(*note.race) : RaceName(*note.race)) + " ";
  if (!note.part.empty()) line += note.part + ": ";
  return line + note.text;
}

}  // namespace

std::string RaceName(const NoteRace& race) {
  const keys::RaceDate date = race.id.Date();
  const std::string course = race.course.empty() ? "場" + race.id.JyoCD() : race.course;
  return Unpadded(date.Month()) + "月" + Unpadded(date.Day()) + "日 " + course + " " + Unpadded(race.id.RaceNum()) +
         "R";
}

std::string RaceNameWithId(const NoteRace& race) { return RaceName(race) + " (" + race.id.Text() + ")"; }

void StepNotes::Notice(StepNote note) {
  notices_.push_back(Line(note, false));
  notice_notes_.push_back(std::move(note));
}

void StepNotes::Failure(StepNote note) {
  failures_.push_back(Line(note, true));
  failure_notes_.push_back(std::move(note));
}

void StepNotes::AddNotices(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Notice(line);
}

void StepNotes::AddFailures(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Failure(line);
}

void StepNotes::Append(const StepNotes& other) {
  notice_notes_.insert(notice_notes_.end(), other.notice_notes_.begin(), other.notice_notes_.end());
  failure_notes_.insert(failure_notes_.end(), other.failure_notes_.begin(), other.failure_notes_.end());
  notices_.insert(notices_.end(), other.notices_.begin(), other.notices_.end());
  failures_.insert(failures_.end(), other.failures_.begin(), other.failures_.end());
}

std::string NoticeCountText(std::size_t notices) { return "（注意 " + std::to_string(notices) + "件）"; }

std::string StepNotes::StepEndText(std::string_view end_text, std::string_view failure_lead, std::size_t notices,
                                   std::size_t failures) {
  if (failures > 0) return std::string(failure_lead) + std::to_string(failures) + "件の処理に失敗しました";
  std::string text(end_text);
  if (notices > 0) text += NoticeCountText(notices);
  return text;
}

std::string StepNotes::BoardText(std::string_view end_text, std::string_view failure_text) const {
  if (HasFailures()) return std::string(failure_text);
  return StepEndText(end_text, "", notices_.size(), 0);
}

std::string StepNotes::Message(std::string_view closing) const {
  if (Clean()) return "";
  std::string text = ListedLines("", failures_);
  text += ListedLines(failures_.empty() ? "" : "注意:", notices_);
  if (!closing.empty()) text.append(closing).append("\n");
  text.pop_back();
  return text;
}

std::string StepNotes::OutcomeMessage(std::string_view outcome) const {
  if (Clean()) return "";
  return std::string(outcome) + "\n" + Message();
}

std::string StepNotes::Details() const {
  if (failures_.size() <= kListedLinesShown && notices_.size() <= kListedLinesShown) return "";
  std::string text = ListedLines("", failures_, failures_.size());
  text += ListedLines(failures_.empty() ? "" : "注意:", notices_, notices_.size());
  text.pop_back();
  return text;
}

}  // namespace kov
