#pragma once
// The one rule for how much of a list a message shows: a failing disk would
// otherwise name every horse of the week, so each list shows its first
// kListedLinesShown lines and counts the rest in "ほか n件".
//
// "ほか n件" always counts entries (horses, files, races), never the lines a
// message takes: whoever cuts a listed message further (a box too low for it)
// counts what it leaves out with ListedEntries.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// How many lines of one list a message shows before "ほか n件".
inline constexpr std::size_t kListedLinesShown = 20;

// Lines of a message listing `items` under `heading` (no heading line when it
// is empty): at most `shown` of them, then "ほか n件", each line closed by a
// newline. Empty when there are no items. A heading ends with ':'.
std::string ListedLines(std::string_view heading, const std::vector<std::string>& items,
                        std::size_t shown = kListedLinesShown);

// "ほか n件": the entries of a list left out of a message.
std::string MoreEntriesText(std::size_t entries);

// How many entries one line of a listed message stands for: a "ほか n件" line
// n, a heading (ending with ':') or a count under one (indented by two
// blanks) none, any other line one.
std::size_t ListedEntries(std::string_view line);

}  // namespace kov
