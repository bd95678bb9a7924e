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

std::string ListedLines(std::string_view heading, const std::vector<std::string>& items, std::size_t shown) {
  if (items.empty()) return "";
  std::string text(heading);
  if (!text.empty()) text += "\n";
  for (std::size_t i = 0; i < items.size() && i < shown; ++i) text += items[i] + "\n";
  if (items.size() > shown) text += "ほか " + std::to_string(items.size() - shown) + "件\n";
  return text;
}

}  // namespace kov
