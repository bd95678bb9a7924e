#pragma once
// The one rule for how much of a list a message shows: a failing disk would
// otherwise name every horse of the week, so each list shows its first
// kListedLinesShown lines and counts the rest in "ほか n件".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// How many lines of one list a message shows before "ほか n件".
inline constexpr std::size_t kListedLinesShown = 20;

// Lines of a message listing `items` under `heading` (no heading line when it
// is empty): at most `shown` of them, then "ほか n件", each line closed by a
// newline. Empty when there are no items.
std::string ListedLines(std::string_view heading, const std::vector<std::string>& items,
                        std::size_t shown = kListedLinesShown);

}  // namespace kov
