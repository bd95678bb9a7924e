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
// writes its new content beside the target, as a hidden staged file
// (".<name>.staged-<step>-<n>"), and leaves the target as it is. Each staged
// file is renamed over its target once, at the commit: a file's bytes are
// written once and moved once, as a single replaced file's would be.
//
// The staging's own folder, root/.staging-<step>/, holds the list of folders
// the step has staged files in, each added before the first file there is made.
// Commit first writes the contents kept in memory (on several threads when
// there are many, each folder listed before), checks that every target's
// folder can still take its file, then renames that folder to
// root/.staging-<step>.commit (the moment the run counts as done) and renames
// each staged file over its target (many files on several threads, a folder's
// on one). A failure among files handled together is told as one thread
// handling them in turn would tell it. A run killed before that rename leaves
// staged files that the program's next start (or else the next run of the
// step) removes, in the folders listed; a run killed after it has its staged
// files put in place there, before anything reads them. Either way every target holds the previous
// run's bytes or this run's, never a mix.
//
// A new file takes the permissions of the file it replaces.
//
// A missing folder of a target is made. A file the step cannot write is noted (NoteFailure): Commit then puts
// nothing in place and says which files could not be written.
//
// One staging is active at a time; files are read back, while the step runs,
// from their staged version (StagedVersion), as the targets still hold the
// previous run's content.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
  // A whole file written ahead of its turn on a worker thread (WriteAhead).
  // Dropped without being adopted, its staged file is removed.
  class AheadFile {
   public:
    AheadFile() = default;
    AheadFile(AheadFile&& other) noexcept { *this = std::move(other); }
    AheadFile& operator=(AheadFile&& other) noexcept;
    ~AheadFile() { Remove(); }
    explicit operator bool() const { return !staged_.empty() || error_ != 0; }

   private:
    friend class StagedOutputs;
    void Remove();
    std::filesystem::path staged_;
    int error_ = 0;              // errno value of the create or the write that failed
    const char* what_ = nullptr;  // which of the two
  };
  // On the staging's thread, before worker threads write ahead into
  // `folder` (under the root): true when the folder is checked and listed, so
  // that WriteAhead may make files there. False when it is not; the step then
  // writes its files itself and learns why as usual. Notes nothing.
  bool ReadyForWriteAhead(const std::filesystem::path& folder);
  // On any thread, for a target whose folder is ready: writes `bytes` as a
  // staged file of `target`. Reads nothing the staging's thread changes.
  AheadFile WriteAhead(const std::filesystem::path& target, std::string_view bytes) const;
  // On the staging's thread, in the order the step writes its files: the
  // file written ahead is the content of `target` from now on. When it could
  // not be written, notes the failure and throws FileError, as writing the
  // file through a ReplacedFile would.
  void Adopt(const std::filesystem::path& target, AheadFile file);

  // For ReplacedFile: the written and closed `partial` is the content of
  // `target` from now on; a version staged before it is removed.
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
  // For a step that goes on past a file it could not write and tells so
  // itself: puts every file written whole in place, as Commit does, leaving
  // out only those that failed.
  Outcome CommitWritten();

  // 0, or why `target` cannot be replaced by a file at the commit (a folder
  // stands in its place): asked when a file is handed to the staging, so that
  // the step learns it when a plain rename would have told it.
  int TargetProblem(const std::filesystem::path& target) const;

  // Removes what a run of `step` left under `root`: completes a commit that
  // was under way, drops a staging that was not. Returns the files put in place.
  static std::size_t Recover(const std::filesystem::path& root, const std::string& step);

  // What a killed run of `step` left under `root`, for the program's start to
  // tell the operator before Recover settles it.
  enum class Leftover { kNone, kBeforeCommit, kPastCommit };
  static Leftover LeftBy(const std::filesystem::path& root, const std::string& step);

  // True for the name of a staged file of any step (one a killed run left).
  static bool IsStagedFile(const std::filesystem::path& path);

 private:
  std::string RelativeOf(const std::filesystem::path& target) const;
  // 0, or why the folder of `target` cannot take its staged file.
  int FolderProblem(const std::filesystem::path& target);
  int FolderProblemAt(const std::filesystem::path& folder);
  // The folder `folder` (relative, "" for the root itself) under the root.
  std::filesystem::path FolderPath(std::string_view folder) const;
  // Lists the folder of `target` among the staging's folders before a first
  // file is made there; throws FileError (noted) when it cannot.
  void ListFolder(const std::filesystem::path& target);
  // The same without noting: 0, or the errno value, with `what` the operation that failed.
  int TryListFolder(const std::filesystem::path& folder, const char*& what);
  void CloseFolderList();
  // Creates the staged file of `target`; its descriptor, or -1 with errno.
  int CreateStaged(const std::filesystem::path& target, std::filesystem::path& staged);
  // The same in a folder already listed; safe on any thread.
  int CreateStagedInListed(const std::filesystem::path& target, std::filesystem::path& staged) const;
  void Keep(const std::string& relative, std::filesystem::path staged);
  void RemoveStaged(const std::string& relative);
  void RemoveAllStaged();
  void Drop();
  [[noreturn]] void Fail(const std::filesystem::path& target, const char* what, int error);
  void WriteContents();
  void CheckFolders();

  std::filesystem::path root_;
  std::string step_;
  std::filesystem::path writing_;
  std::filesystem::path committing_;
  int folder_list_ = -1;                                   // open list of the folders used
  int folder_list_error_ = 0;                              // why the list takes no more lines
  // Folders by their spelling: comparing paths name by name costs more than the writes.
  std::set<std::string> listed_folders_;
  // The names each listed folder held when it was listed. A staged file takes
  // the permissions of its target, and a target not among these names is not
  // looked up: looking up a name a folder lacks takes the folder's lock, which
  // every thread making a file there waits for in turn.
  std::unordered_map<std::string, std::unordered_set<std::string>> names_at_listing_;
  mutable std::mutex names_mutex_;  // threads writing ahead read the names while this thread lists folders
  // False when `target` was not in its folder when the folder was listed.
  bool MayExist(const std::filesystem::path& target) const;
  std::map<std::string, std::filesystem::path> staged_;  // relative path -> its whole staged file
  std::map<std::string, std::string> contents_;           // relative path -> content kept in memory
  std::map<std::string, int> folders_;                     // target folder -> 0 or errno, as first checked
  std::vector<std::string> failures_;
  // Staged files are named by this count; worker threads writing ahead take from it too.
  mutable std::atomic<unsigned> next_staged_{0};
  bool open_ = true;
};

}  // namespace kov
