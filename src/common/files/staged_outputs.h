#pragma once
// The outputs of one run of a step, held back until the step has written all
// of them and then put in place together: a run that fails midway (a full
// disk, a folder it may not write, the process killed) leaves every file of
// the previous run exactly as it was.
//
//   StagedOutputs staging(AppFolderRoot(), "prediction");
//   ... the step writes through ReplacedFile, ReplaceWhole and DayFile ...
//   StagedOutputs::Outcome outcome = staging.Commit();
//
// While a StagedOutputs exists it is the active staging of the process: every
// ReplacedFile, ReplaceWhole and DayFile whose target lies under its root
// writes into the staging folder (root/.staging-<step>/ with the targets'
// relative paths) instead of beside the target. Commit first writes the
// contents kept in memory, checks that every target's folder can take its
// file, then renames the staging folder to root/.staging-<step>.commit (the
// moment the run counts as done) and moves each file over its target. A run
// killed before that rename leaves only a staging folder behind, which the
// next run of the step removes; a run killed after it has its files put in
// place by the next run before that run writes anything.
//
// A missing folder of a target is made. A file the step cannot write is noted (NoteFailure): Commit then puts
// nothing in place and says which files could not be written.
//
// One staging is active at a time; files are read back, while the step runs,
// from their staged version (StagedVersion), as the targets still hold the
// previous run's content.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

class StagedOutputs {
 public:
  // Finishes or removes what an earlier run of the step `step` left under
  // `root`, then starts the staging. Throws FileError when the staging folder
  // cannot be made (a read-only application folder): nothing is written then.
  StagedOutputs(std::filesystem::path root, std::string step);
  ~StagedOutputs();  // drops whatever was not committed
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;

  // The staging of the step that runs now, or null.
  static StagedOutputs* Active();

  // True when `target` lies under the root (and so is staged).
  bool Holds(const std::filesystem::path& target) const;

  // The whole content of `target`, kept in memory and written at Commit; it
  // replaces whatever was staged for the target before.
  void Put(const std::filesystem::path& target, std::string bytes);
  // Adds `bytes` to the content kept for `target`; `fresh` empties it first.
  void Append(const std::filesystem::path& target, std::string_view bytes, bool fresh);

  // For ReplacedFile: creates the file that will hold the new content of
  // `target` and returns its open descriptor (its path in `partial`). Throws
  // FileError naming the target, and notes the failure, when the target's
  // folder cannot take the file.
  int CreatePartial(const std::filesystem::path& target, std::filesystem::path& partial);
  // For ReplacedFile: the written and closed `partial` is the content of
  // `target` from now on. Throws FileError (and notes it) when it cannot be.
  void AdoptPartial(const std::filesystem::path& partial, const std::filesystem::path& target);
  // A file of the step could not be written (`what`: " を書き込めません"
  // and the like, `error` an errno value): nothing will be committed. Returns
  // the sentence noted, which names the file by its path under the root.
  std::string NoteFailure(const std::filesystem::path& target, const char* what, int error);

  // The staged file of `target` written so far through ReplacedFile, for a
  // step that reads back what it wrote; nothing when none is staged.
  std::optional<std::filesystem::path> StagedVersion(const std::filesystem::path& target) const;

  bool Failed() const { return !failures_.empty(); }
  // UTF-8 sentences, each naming a file that could not be written.
  const std::vector<std::string>& Failures() const { return failures_; }

  struct Outcome {
    bool committed = false;
    std::size_t files = 0;              // files put in place
    std::vector<std::string> problems;  // UTF-8, each naming a file
    // One message for the operator ("" for a clean commit).
    std::string Message() const;
  };
  // Puts every staged file in place, or none of them when a file could not be
  // written. Ends the staging either way.
  Outcome Commit();

  // Removes what a run of `step` left under `root`: completes a commit that
  // was under way, drops a staging that was not. Returns the files put in place.
  static std::size_t Recover(const std::filesystem::path& root, const std::string& step);

 private:
  std::string RelativeOf(const std::filesystem::path& target) const;
  std::filesystem::path StagedPath(const std::string& relative) const { return writing_ / relative; }
  // 0, or why the folder of `target` cannot take a file put in place from the staging.
  int FolderProblem(const std::filesystem::path& target);
  void EnsureStagingFolder(const std::filesystem::path& folder);
  void Drop();
  [[noreturn]] void Fail(const std::filesystem::path& target, const char* what, int error);
  void WriteContents();
  void CheckFolders();

  std::filesystem::path root_;
  std::string step_;
  std::filesystem::path writing_;
  std::filesystem::path committing_;
  std::set<std::string> files_;                  // relative paths staged as files
  std::map<std::string, std::string> contents_;  // relative path -> content kept in memory
  std::map<std::filesystem::path, int> folders_;  // target folder -> 0 or errno, as first checked
  std::set<std::filesystem::path> staging_folders_;
  std::vector<std::string> failures_;
  unsigned next_partial_ = 0;
  bool open_ = true;
};

}  // namespace kov
