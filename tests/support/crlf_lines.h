#pragma once
// The lines of a text file whose every line ends with CR LF, without their
// ends; a last line without CR LF fails the calling test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kov::testing {

inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

}  // namespace kov::testing
