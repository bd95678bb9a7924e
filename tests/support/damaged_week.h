#pragma once
// Damaged inputs of a step over a demo week: the damages, a copy of a clean
// folder to damage, and the check that the step named the file, did not show
// its end text, and left every file the damage does not concern as the clean
// run left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jv_record_builder.h"
#include "kept_files.h"
#include "test_folder.h"

namespace kov::testing {

// What a step told: its message and its status text.
struct StepOutcome {
  std::string report;
  std::string status;
};

// The damages, each on one file of the folder.
inline void Cut(const TempAppFolder& f, const std::string& name, std::size_t bytes) {
  std::string b = f.Read(name);
  f.Write(name, b.substr(0, b.size() - bytes));
}
inline void Pad(const TempAppFolder& f, const std::string& name) { f.Write(name, f.Read(name) + std::string(7, '\0')); }
inline void Empty(const TempAppFolder& f, const std::string& name) { f.Write(name, ""); }
inline void Remove(const TempAppFolder& f, const std::string& name) { std::filesystem::remove_all(f / name); }
// As many records of `kind` as the file holds records of `length`.
inline void OtherKind(const TempAppFolder& f, const std::string& name, std::size_t length, const char* kind) {
  const std::size_t records = std::max<std::size_t>(1, f.Read(name).size() / length);
  std::string b;
  for (std::size_t n = 0; n < records; ++n)
    b += PatternedRecord(kind, length, static_cast<std::uint32_t>(n + 7));
  f.Write(name, b);
}
// Random-looking bytes over `count` bytes at `offset` (clamped into the file).
inline void Garble(const TempAppFolder& f, const std::string& name, std::size_t offset, std::size_t count) {
  std::string b = f.Read(name);
  if (offset + count > b.size()) offset = b.size() > count ? b.size() - count : 0;
  std::uint32_t seed = 12345;
  for (std::size_t i = offset; i < offset + count && i < b.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    b[i] = static_cast<char>(0x80 | (seed >> 24));
  }
  f.Write(name, b);
}

// One damage and what must follow from it.
struct Damage {
  std::string what;
  int step;  // the step run over the damaged folder, by its button's number
  std::function<void(const TempAppFolder&)> damage;
  std::string named;       // a text the report must hold: the file
  std::string input;       // the damaged input (a file or a folder), left out of the comparison
  // Outputs whose name holds one of these texts may change; "*" stands for
  // every output (a damage that concerns them all).
  std::vector<std::string> concerned;
};

// A clean folder, read once, that each case copies and damages.
class DamagedWeek {
 public:
  DamagedWeek(const TempAppFolder& prepared) : prepared_(prepared.path()), clean_(ReadFileTree(prepared.path())) {}

  const FileTree& clean() const { return clean_; }
  const std::string& Clean(const std::string& name) const { return clean_.at(name); }

  // A copy of the clean folder (its files and folders), made the application folder.
  std::unique_ptr<TempAppFolder> CleanCopy() const {
    auto folder = std::make_unique<TempAppFolder>();
    for (const auto& [name, bytes] : clean_) folder->Write(name, bytes);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prepared_))
      if (entry.is_directory())
        std::filesystem::create_directories(folder->path() / std::filesystem::relative(entry.path(), prepared_));
    return folder;
  }

  // Runs each case on a fresh copy: `run` runs the case's step and returns
  // what it told; `end_text` is that step's plain end text.
  void Check(const std::vector<Damage>& cases, const std::function<StepOutcome(int step)>& run,
             const std::function<std::string(int step)>& end_text) const {
    for (const Damage& c : cases) {
      SCOPED_TRACE(c.what);
      auto folder = CleanCopy();
      c.damage(*folder);
      // A damaged input is the operator's to mend: the step leaves it as it is.
      const bool input_is_file = std::filesystem::is_regular_file(folder->path() / c.input);
      const std::string damaged = input_is_file ? folder->Read(c.input) : "";
      const StepOutcome outcome = run(c.step);
      if (input_is_file) {
        EXPECT_TRUE(folder->Read(c.input) == damaged) << c.input << " changed";
      }
      EXPECT_NE(outcome.report.find(c.named), std::string::npos) << c.named << "\n--- report:\n" << outcome.report;
      EXPECT_FALSE(outcome.status.empty());
      EXPECT_NE(outcome.status, end_text(c.step));
      ExpectUnconcernedFilesKept(c, *folder);
    }
  }

 private:
  void ExpectUnconcernedFilesKept(const Damage& c, const TempAppFolder& folder) const {
    const FileTree after = ReadFileTree(folder.path());
    const bool everything = c.concerned.size() == 1 && c.concerned[0] == "*";
    auto left_out = [&](const std::string& name) {
      if (everything || name.rfind(c.input, 0) == 0) return true;
      for (const std::string& text : c.concerned)
        if (name.find(text) != std::string::npos) return true;
      return false;
    };
    const std::size_t compared = testing::ExpectUnconcernedFilesKept(clean_, after, left_out);
    if (!everything) {
      EXPECT_GT(compared, 100u);
    }
  }

  std::filesystem::path prepared_;
  FileTree clean_;
};

}  // namespace kov::testing
