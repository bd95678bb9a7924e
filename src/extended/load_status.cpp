#include "extended/load_status.h"

#include "presentation/user_notice.h"

namespace kov {

std::string LoadStatus::Text() const {
  std::string text;
  for (const std::string& p : problems) {
    if (!text.empty()) text += '\n';
    text += p;
  }
  return text;
}

void ShowLoadProblems(const LoadStatus& status, const std::string& heading) {
  if (status.complete()) return;
  Messages().Show(heading + "\n" + status.Text());
}

}  // namespace kov
