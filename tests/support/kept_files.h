#pragma once
// The check the damaged-input tables share: after a step met a damaged input,
// every file the damage does not concern is still the clean run's, byte for
// byte, and no such file is gone or new.
#include <cstddef>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "test_folder.h"

namespace kov::testing {

// Compares `after` with `clean`, leaving out the names `concerned` accepts.
// Returns how many files were compared, so that a table can tell a real
// comparison from one that left everything out.
inline std::size_t ExpectUnconcernedFilesKept(const FileTree& clean, const FileTree& after,
                                              const std::function<bool(const std::string&)>& concerned) {
  std::size_t compared = 0;
  for (const auto& [name, bytes] : clean) {
    if (concerned(name)) continue;
    ++compared;
    auto it = after.find(name);
    if (it == after.end())
      ADD_FAILURE() << name << " is gone";
    else if (it->second != bytes)
      ADD_FAILURE() << name << " changed";
  }
  for (const auto& [name, bytes] : after)
    if (!concerned(name) && !clean.count(name)) ADD_FAILURE() << name << " is new";
  return compared;
}

}  // namespace kov::testing
