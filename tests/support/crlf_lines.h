#pragma once
// The lines of CR LF text files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kov::testing {

// The lines of a text file whose every line ends with CR LF, without their
// ends; a last line without CR LF fails the calling test.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

// The lines of a file of records delivered one a line, each with its CR LF;
// a last line without one as it is.
inline std::vector<std::string> DeliveredLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start + 2));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace kov::testing
