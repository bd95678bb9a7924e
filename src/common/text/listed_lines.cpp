#include "common/text/listed_lines.h"

#include <charconv>

namespace kov {
namespace {

constexpr std::string_view kMoreHead = "ほか ";
constexpr std::string_view kMoreTail = "件";

}  // namespace

std::string ListedLines(std::string_view heading, const std::vector<std::string>& items, std::size_t shown) {
  if (items.empty()) return "";
  std::string text(heading);
  if (!text.empty()) text += "\n";
  for (std::size_t i = 0; i < items.size() && i < shown; ++i) text += items[i] + "\n";
  if (items.size() > shown) text += MoreEntriesText(items.size() - shown) + "\n";
  return text;
}

std::string MoreEntriesText(std::size_t entries) {
  return std::string(kMoreHead) + std::to_string(entries) + std::string(kMoreTail);
}

std::size_t ListedEntries(std::string_view line) {
  if (line.empty() || line.back() == ':' || line.substr(0, 2) == "  ") return 0;
  if (line.size() > kMoreHead.size() + kMoreTail.size() && line.substr(0, kMoreHead.size()) == kMoreHead &&
      line.substr(line.size() - kMoreTail.size()) == kMoreTail) {
    const std::string_view digits = line.substr(kMoreHead.size(), line.size() - kMoreHead.size() - kMoreTail.size());
    std::size_t entries = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), entries);
    if (error == std::errc() && end == digits.data() + digits.size()) return entries;
  }
  return 1;
}

}  // namespace kov
