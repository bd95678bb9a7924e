#include "common/files/staged_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "common/files/file_writes.h"
#include "common/files/read_whole_file.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"
#include "common/text/listed_lines.h"

namespace kov {
namespace {

StagedOutputs* active_staging = nullptr;

constexpr std::string_view kPartialPrefix = ".partial-";

std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path) {
  path = path.lexically_normal();
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
  return path;
}

std::filesystem::path WritingFolder(const std::filesystem::path& root, const std::string& step) {
  return root / (".staging-" + step);
}
std::filesystem::path CommitFolder(const std::filesystem::path& root, const std::string& step) {
  return root / (".staging-" + step + ".commit");
}

// The mount a folder lies on: a file moves into it from the staging folder by
// rename only within one mount.
bool MountOf(const std::filesystem::path& folder, unsigned long long& mount) {
  struct statx sx {};
  if (::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &sx) != 0) return false;
  mount = (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : (static_cast<unsigned long long>(sx.stx_dev_major) << 32 |
                                                          sx.stx_dev_minor);
  return true;
}

// 0, or the errno value of writing `bytes` as the whole file `path`.
int WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = CreateFileForWriting(path, false);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes, path);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

StagedOutputs::StagedOutputs(std::filesystem::path root, std::string step)
    : root_(WithoutTrailingSeparator(std::move(root))), step_(std::move(step)) {
  if (active_staging) throw std::logic_error("a step stages its outputs while another one does");
  writing_ = WritingFolder(root_, step_);
  committing_ = CommitFolder(root_, step_);
  Recover(root_, step_);
  std::error_code ec;
  std::filesystem::create_directory(writing_, ec);
  if (ec) {
    const std::string reason = SystemReason(ec);
    throw FileError(root_.string() + " に書き込めません（" + reason + "）", reason);
  }
  staging_folders_.insert(writing_);
  active_staging = this;
}

StagedOutputs::~StagedOutputs() {
  if (open_) Drop();
  if (active_staging == this) active_staging = nullptr;
}

StagedOutputs* StagedOutputs::Active() { return active_staging; }

std::string StagedOutputs::RelativeOf(const std::filesystem::path& target) const {
  const std::filesystem::path relative = target.lexically_normal().lexically_relative(root_);
  if (relative.empty() || *relative.begin() == ".." || *relative.begin() == "." || !relative.has_filename()) return {};
  std::string text = relative.generic_string();
  // The staging's own folders are not targets.
  if (text.starts_with(".staging-")) return {};
  return text;
}

bool StagedOutputs::Holds(const std::filesystem::path& target) const { return open_ && !RelativeOf(target).empty(); }

std::string StagedOutputs::NoteFailure(const std::filesystem::path& target, const char* what, int error) {
  std::string name = RelativeOf(target);
  if (name.empty()) name = target.filename().string();
  failures_.push_back(name + what + "（" + SystemReason(error) + "）");
  return failures_.back();
}

void StagedOutputs::Fail(const std::filesystem::path& target, const char* what, int error) {
  const std::string text = NoteFailure(target, what, error);
  throw FileError(text, SystemReason(error));
}

int StagedOutputs::FolderProblem(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  auto known = folders_.find(folder);
  if (known != folders_.end()) return known->second;
  int problem = 0;
  struct stat st {};
  unsigned long long root_mount = 0, folder_mount = 0;
  // A missing output folder is made, as start-up makes the program's folders.
  std::error_code ec;
  if (::stat(folder.c_str(), &st) != 0 && errno == ENOENT && !std::filesystem::create_directories(folder, ec) && ec)
    problem = ec.value();
  else if (::stat(folder.c_str(), &st) != 0)
    problem = errno;
  else if (!S_ISDIR(st.st_mode))
    problem = ENOTDIR;
  else if (::access(folder.c_str(), W_OK) != 0)
    problem = errno;
  else if (MountOf(root_, root_mount) && MountOf(folder, folder_mount) && root_mount != folder_mount)
    problem = EXDEV;
  folders_.emplace(folder, problem);
  return problem;
}

void StagedOutputs::EnsureStagingFolder(const std::filesystem::path& folder) {
  if (staging_folders_.count(folder)) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    const std::string reason = SystemReason(ec);
    failures_.push_back(folder.string() + " を作成できません（" + reason + "）");
    throw FileError(failures_.back(), reason);
  }
  staging_folders_.insert(folder);
}

int StagedOutputs::CreatePartial(const std::filesystem::path& target, std::filesystem::path& partial) {
  if (!open_) throw std::logic_error("file staged after the staging ended: " + target.string());
  const std::string relative = RelativeOf(target);
  if (int problem = FolderProblem(target)) Fail(target, " を作成できません", problem);
  const std::filesystem::path staged = StagedPath(relative);
  EnsureStagingFolder(staged.parent_path());
  partial = staged.parent_path() /
            (std::string(kPartialPrefix) + std::to_string(next_partial_++) + "-" + staged.filename().string());
  int fd = CreateFileForWriting(partial, true);
  if (fd < 0) Fail(target, " を作成できません", errno);
  return fd;
}

void StagedOutputs::AdoptPartial(const std::filesystem::path& partial, const std::filesystem::path& target) {
  const std::string relative = RelativeOf(target);
  if (int error = RenameFile(partial, StagedPath(relative))) {
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    Fail(target, " を書き込めません", error);
  }
  contents_.erase(relative);
  files_.insert(relative);
}

void StagedOutputs::Put(const std::filesystem::path& target, std::string bytes) {
  if (!open_) throw std::logic_error("file staged after the staging ended: " + target.string());
  const std::string relative = RelativeOf(target);
  if (int problem = FolderProblem(target)) Fail(target, " を作成できません", problem);
  if (files_.erase(relative)) {
    std::error_code ec;
    std::filesystem::remove(StagedPath(relative), ec);
  }
  contents_[relative] = std::move(bytes);
}

void StagedOutputs::Append(const std::filesystem::path& target, std::string_view bytes, bool fresh) {
  if (!open_) throw std::logic_error("file staged after the staging ended: " + target.string());
  const std::string relative = RelativeOf(target);
  if (int problem = FolderProblem(target)) Fail(target, " を作成できません", problem);
  std::string& content = contents_[relative];
  if (fresh) content.clear();
  if (files_.erase(relative)) {
    // Written whole through a ReplacedFile before: its content goes on here.
    std::string earlier;
    if (!fresh && !ReadWholeFile(StagedPath(relative), earlier)) Fail(target, " を読めません", EIO);
    content = std::move(earlier);
    std::error_code ec;
    std::filesystem::remove(StagedPath(relative), ec);
  }
  content.append(bytes);
}

std::optional<std::filesystem::path> StagedOutputs::StagedVersion(const std::filesystem::path& target) const {
  const std::string relative = RelativeOf(target);
  if (relative.empty() || !files_.count(relative)) return std::nullopt;
  return StagedPath(relative);
}

void StagedOutputs::WriteContents() {
  for (const auto& [relative, bytes] : contents_) {
    const std::filesystem::path staged = StagedPath(relative);
    try {
      EnsureStagingFolder(staged.parent_path());
    } catch (const FileError&) {
      return;
    }
    if (int error = WriteWholeFile(staged, bytes)) {
      NoteFailure(root_ / relative, " を書き込めません", error);
      return;
    }
    files_.insert(relative);
  }
  contents_.clear();
}

void StagedOutputs::CheckFolders() {
  // Checked again: a folder may have changed while the step ran.
  folders_.clear();
  for (const std::string& relative : files_)
    if (int problem = FolderProblem(root_ / relative)) NoteFailure(root_ / relative, " を置き換えられません", problem);
}

void StagedOutputs::Drop() {
  open_ = false;
  if (active_staging == this) active_staging = nullptr;
  std::error_code ec;
  std::filesystem::remove_all(writing_, ec);
}

StagedOutputs::Outcome StagedOutputs::Commit() {
  if (!open_) throw std::logic_error("outputs committed twice");
  Outcome outcome;
  if (failures_.empty()) WriteContents();
  if (failures_.empty()) CheckFolders();
  if (!failures_.empty()) {
    Drop();
    outcome.problems = failures_;
    return outcome;
  }
  open_ = false;
  if (active_staging == this) active_staging = nullptr;
  // From here on the run counts as done: a kill leaves the rest to the next run.
  if (int error = RenameFile(writing_, committing_)) {
    outcome.problems.push_back(root_.string() + " に結果を置けません（" + SystemReason(error) + "）");
    std::error_code ec;
    std::filesystem::remove_all(writing_, ec);
    return outcome;
  }
  outcome.committed = true;
  std::map<std::filesystem::path, std::set<std::string>> put_by_folder;
  for (const std::string& relative : files_) {
    const std::filesystem::path target = root_ / relative;
    if (int error = RenameFile(committing_ / relative, target)) {
      outcome.problems.push_back(relative + " を置き換えられません（" + SystemReason(error) + "）");
      continue;
    }
    ++outcome.files;
    put_by_folder[target.parent_path()].insert(target.filename().string());
  }
  // Temporary files that a killed run of an older kind left beside these files.
  for (const auto& folder_names : put_by_folder) {
    const std::set<std::string>& names = folder_names.second;
    RemoveLeftoverTemps(folder_names.first, [&names](std::string_view name) { return names.count(std::string(name)) > 0; });
  }
  std::error_code ec;
  std::filesystem::remove_all(committing_, ec);
  return outcome;
}

std::size_t StagedOutputs::Recover(const std::filesystem::path& root_given, const std::string& step) {
  const std::filesystem::path root = WithoutTrailingSeparator(root_given);
  const std::filesystem::path committing = CommitFolder(root, step);
  std::size_t put = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(committing, ec)) {
    std::vector<std::filesystem::path> staged;
    for (std::filesystem::recursive_directory_iterator it(committing, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && !it->path().filename().string().starts_with(kPartialPrefix))
        staged.push_back(it->path());
    for (const std::filesystem::path& path : staged)
      if (RenameFile(path, root / path.lexically_relative(committing)) == 0) ++put;
    std::filesystem::remove_all(committing, ec);
  }
  std::filesystem::remove_all(WritingFolder(root, step), ec);
  return put;
}

std::string StagedOutputs::Outcome::Message() const {
  if (problems.empty()) return "";
  std::string text = committed ? "次のファイルは置き換えられず、前回のままです。\n"
                               : "次のファイルを書けなかったため、今回の結果はどれも反映せず、前回のファイルをそのまま残しました。\n";
  text += ListedLines("", problems);
  text.pop_back();
  return text;
}

}  // namespace kov
