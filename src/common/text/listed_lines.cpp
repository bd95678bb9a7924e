#include "common/text/listed_lines.h"

namespace kov {

std::string ListedLines(std::string_view heading, const std::vector<std::string>& items, std::size_t shown) {
  if (items.empty()) return "";
  std::string text(heading);
  if (!text.empty()) text += "\n";
  for (std::size_t i = 0; i < items.size() && i < shown; ++i) text += items[i] + "\n";
  if (items.size() > shown) text += "ほか " + std::to_string(items.size() - shown) + "件\n";
  return text;
}

}  // namespace kov
