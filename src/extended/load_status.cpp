#include "extended/load_status.h"


namespace kov {

std::string LoadStatus::Text() const {
  std::string text;
  for (const std::string& p : problems) {
    if (!text.empty()) text += '\n';
    text += p;
  }
  return text;
}

StepNotes LoadStatus::Notes() const {
  StepNotes notes;
  notes.AddFailures(problems);
  return notes;
}

}  // namespace kov
