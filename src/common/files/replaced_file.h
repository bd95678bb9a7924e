#pragma once
// Builds a new version of a working file and puts it in place in one step, so
// that readers see either the old file or the complete new one, never a
// half-written one. Until Commit the target is untouched; a ReplacedFile that
// is destroyed without Commit (an exception, a step that gives up) leaves the
// old file as it was and removes its temporary file.
//
//   ReplacedFile out(AppFile("RATHISWEEKN.dat"));
//   for (...) out.Write(PackRaRecord(ra));
//   out.Commit();
//
// The temporary file is opened once, when the ReplacedFile is made, and
// written through its own buffer.
//
// While a step stages its outputs (StagedOutputs, for the files under its
// folder), the new file is written as the step's staged file beside the target
// and Commit hands it to the staging: the target is then replaced only when the
// whole step commits its outputs, together with every other file it wrote.
//
// A step that needs random access to the new file (reading back what it
// wrote) may open a JvRecordFile on TempPath(), and must Close() it before Commit.
//
// Several files that belong together (the five record files of one fetch) are
// put in place with CommitTogether.
//
// Error texts are for the operator (Japanese) and name the file.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

class StagedOutputs;

class ReplacedFile {
 public:
  enum class Sync {
    kNo,             // the system writes the new content out in its own time
    kBeforeReplace,  // the new content is on disk before it replaces the old: for
                     // files that cost a download to rebuild
  };

  // Creates the empty temporary file in the target's folder (the staged file
  // when a step stages the target), with the permissions of the target. Throws FileError (a
  // std::runtime_error) when it cannot: missing folder, no permission, a
  // folder the staging cannot put the file into.
  explicit ReplacedFile(std::filesystem::path target, Sync sync = Sync::kNo);
  ~ReplacedFile();  // abandons unless committed
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& TempPath() const { return temp_; }

  // Buffered writing of the new content.
  void Write(std::string_view bytes);
  std::ostream& Stream();

  // Writes out the buffer (and with Sync::kBeforeReplace forces the content to
  // disk) and closes the new file; the target is still untouched. On failure
  // throws std::runtime_error and abandons the new content. Commit does this
  // itself when it has not been done.
  void WriteOut();
  // Writes out the buffer and renames the new file over the target (or hands
  // it to the staging). On failure throws std::runtime_error; the target is
  // then unchanged and the temporary file removed.
  void Commit();
  // Drops the new content; the target is unchanged. Safe to call twice.
  void Abandon();

 private:
  enum class State { kWriting, kWrittenOut, kDone };
  class Buffer;

  [[noreturn]] void Fail(const char* what, int error);
  void CloseFile();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  Sync sync_;
  StagedOutputs* staging_ = nullptr;
  int fd_ = -1;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  State state_ = State::kWriting;
};

// Replaces `target` whole with `bytes`. While a step stages its outputs the
// bytes are only kept by the staging, to be written once when it commits
// (a file rewritten after every race then costs one write, not one per race).
// Throws std::runtime_error naming the file when it cannot be written.
void ReplaceWhole(const std::filesystem::path& target, std::string bytes);

// Thrown by CommitTogether when some files had been put in place before one
// could not be: the folder then holds new and old files side by side.
class PartlyReplacedError : public std::runtime_error {
 public:
  PartlyReplacedError(const std::string& what, std::vector<std::filesystem::path> replaced,
                      std::vector<std::filesystem::path> kept)
      : std::runtime_error(what), replaced(std::move(replaced)), kept(std::move(kept)) {}
  std::vector<std::filesystem::path> replaced;  // targets that hold their new content
  std::vector<std::filesystem::path> kept;      // targets that kept their old content
};

// Puts the files in place as one: first every one is written out (a failure
// there replaces none of them and throws std::runtime_error), then each is
// renamed over its target in the given order. When a rename fails, the files
// not yet renamed are abandoned and PartlyReplacedError (or, when none had been
// renamed yet, std::runtime_error) says which targets are new and which old.
void CommitTogether(std::initializer_list<ReplacedFile*> files);
void CommitTogether(const std::vector<ReplacedFile*>& files);

// True for the name of a ReplacedFile's temporary file beside its target (one
// left behind by a process that was killed, say).
bool IsReplacedFileTemp(const std::filesystem::path& path);

// The name of the target a ReplacedFile's temporary file was made for
// (".RATHISWEEKN.dat.123-4.new" -> "RATHISWEEKN.dat"); empty for other names.
std::string ReplacedFileTempTarget(const std::filesystem::path& path);

// Removes from `folder` the temporary files that runs of other processes (a
// run that was killed) left behind beside the targets that `owned` accepts by
// name. Returns how many were removed; a folder that is missing or cannot be
// listed removes nothing.
std::size_t RemoveLeftoverTemps(const std::filesystem::path& folder,
                                const std::function<bool(std::string_view target)>& owned);

// The same for the named targets, each looked for in its own folder.
std::size_t RemoveLeftoverTempsOf(const std::vector<std::filesystem::path>& targets);

// Every file of the folder counts as the step's.
inline bool AnyTarget(std::string_view) { return true; }

}  // namespace kov
