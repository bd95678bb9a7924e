#include "presentation/step_notes.h"

namespace kov {

void StepNotes::Append(const StepNotes& other) {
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

std::string StepNotes::Details() const {
  if (failures_.size() <= kListedLinesShown && notices_.size() <= kListedLinesShown) return "";
  std::string text = ListedLines("", failures_, failures_.size());
  text += ListedLines(failures_.empty() ? "" : "注意:", notices_, notices_.size());
  text.pop_back();
  return text;
}

}  // namespace kov
