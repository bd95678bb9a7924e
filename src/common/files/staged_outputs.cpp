#include "common/files/staged_outputs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/files/file_writes.h"
#include "common/files/read_whole_file.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"
#include "common/text/listed_lines.h"
#include "common/text/numbers.h"
#include "common/threads/parallel_for.h"
#include "common/threads/thread_count.h"

namespace kov {
namespace {

StagedOutputs* active_staging = nullptr;

// What an older kind of staging kept inside its folder, beside the files.
constexpr std::string_view kPartialPrefix = ".partial-";
constexpr std::string_view kStagedMark = ".staged-";
// The staging's list of the folders it has staged files in, one a line, relative to the root.
constexpr const char* kFolderList = "folders";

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

// ".<name>.staged-<step>-<n>": the staged file's target name, or "" when the
// file is no staged file of `step` (of any step when `step` is empty).
std::string StagedTarget(std::string_view file_name, std::string_view step) {
  if (file_name.size() < 2 || file_name.front() != '.') return {};
  const std::size_t mark = file_name.rfind(kStagedMark);
  if (mark == std::string_view::npos || mark < 2) return {};
  std::string_view rest = file_name.substr(mark + kStagedMark.size());
  const std::size_t dash = rest.rfind('-');
  if (dash == std::string_view::npos || dash == 0 || !AllDigits(rest.substr(dash + 1))) return {};
  if (!step.empty() && rest.substr(0, dash) != step) return {};
  return std::string(file_name.substr(1, mark - 1));
}

// The folders a staging listed, as paths under `root`.
std::vector<std::filesystem::path> ListedFolders(const std::filesystem::path& root, const std::filesystem::path& list) {
  std::vector<std::filesystem::path> folders;
  std::string text;
  if (!ReadWholeFile(list, text)) return folders;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    if (end > at) folders.push_back(root / text.substr(at, end - at));
  return folders;  // a last line without its end was cut by a kill: no file was made there
}

// Puts in place (with `put`) or removes the staged files of `step` in `folder`;
// of two for one target, the later one counts. Returns the files put in place.
std::size_t SettleStagedFiles(const std::filesystem::path& folder, const std::string& step, bool put) {
  struct Latest {
    unsigned long n;
    std::filesystem::path path;
  };
  std::map<std::string, Latest> latest;  // target name -> its latest staged file
  std::vector<std::filesystem::path> dropped;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string target = StagedTarget(name, step);
    if (target.empty()) continue;
    if (!put) {
      dropped.push_back(it->path());
      continue;
    }
    const unsigned long n = std::strtoul(name.c_str() + name.rfind('-') + 1, nullptr, 10);
    auto [known, added] = latest.try_emplace(target, Latest{n, it->path()});
    if (added) continue;
    if (known->second.n < n) {
      dropped.push_back(known->second.path);
      known->second = Latest{n, it->path()};
    } else {
      dropped.push_back(it->path());
    }
  }
  for (const std::filesystem::path& path : dropped) std::filesystem::remove(path, ec);
  std::size_t put_in_place = 0;
  for (const auto& [target, staged] : latest)
    if (RenameFile(staged.path, folder / target) == 0) ++put_in_place;
  return put_in_place;
}

// 0, or the errno value of writing `bytes` as the whole new file `fd` (`path`).
int WriteAndClose(int fd, std::string_view bytes, const std::filesystem::path& path) {
  int error = WriteAll(fd, bytes, path);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// From this many contents kept in memory on, Commit writes them on several
// threads; fewer gain less than starting the threads costs.
constexpr std::size_t kFilesForThreads = 32;

// The folder part of a relative path ("" for a file directly under the root).
std::string_view FolderPart(std::string_view relative) {
  const std::size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}

// The files 0..count-1 (`relative_of` each) by folder, each folder's in order
// and in pieces of at most `most`, the largest first, so that none of them
// ends last alone.
std::vector<std::vector<std::size_t>> FilesByFolder(std::size_t count,
                                                    const std::function<std::string_view(std::size_t)>& relative_of,
                                                    std::size_t most = std::numeric_limits<std::size_t>::max()) {
  std::map<std::string_view, std::vector<std::size_t>> by_folder;
  for (std::size_t i = 0; i < count; ++i) by_folder[FolderPart(relative_of(i))].push_back(i);
  std::vector<std::vector<std::size_t>> folders;
  folders.reserve(by_folder.size());
  for (auto& entry : by_folder) {
    const std::vector<std::size_t>& files = entry.second;
    for (std::size_t at = 0; at < files.size(); at += most) {
      const std::size_t end = files.size() - at <= most ? files.size() : at + most;
      folders.emplace_back(files.begin() + static_cast<std::ptrdiff_t>(at), files.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
  std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return folders;
}

// Runs `job(f)` for f = 0..folders-1 (folders or pieces of one), each on one
// thread: threads making or renaming files in one folder at once wait for
// each other, and longer on a loaded machine. With many files on a few
// threads (the caller one of them), else on the caller alone.
void ForEachFolder(std::size_t folders, std::size_t files, std::size_t threads,
                   const std::function<void(std::size_t)>& job) {
  ParallelFor(folders, files >= kFilesForThreads ? threads : 1, [&job](std::size_t f, std::size_t) { job(f); });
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
  active_staging = this;
}

StagedOutputs::~StagedOutputs() {
  if (open_) Drop();
  CloseFolderList();
  if (active_staging == this) active_staging = nullptr;
}

StagedOutputs* StagedOutputs::Active() { return active_staging; }

bool StagedOutputs::IsStagedFile(const std::filesystem::path& path) {
  return !StagedTarget(path.filename().string(), "").empty();
}

namespace {

// The part of `target` after `root` and a separator when it is plain names
// only (none empty, "." or ".."): then the target is already in normal form
// below the root, and the usual target is told without the lexical path
// operations, which every write of a step would otherwise spend its time in.
std::optional<std::string_view> PlainPartBelow(std::string_view target, std::string_view root) {
  if (root.empty() || root.back() == '/' || target.size() <= root.size() + 1 || !target.starts_with(root) ||
      target[root.size()] != '/')
    return std::nullopt;
  const std::string_view rest = target.substr(root.size() + 1);
  for (std::size_t at = 0;;) {
    const std::size_t slash = rest.find('/', at);
    const std::string_view name = rest.substr(at, slash == std::string_view::npos ? slash : slash - at);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    if (slash == std::string_view::npos) return rest;
    at = slash + 1;
  }
}

}  // namespace

std::string StagedOutputs::RelativeOf(const std::filesystem::path& target) const {
  if (const std::optional<std::string_view> plain = PlainPartBelow(target.native(), root_.native())) {
    // The staging's own folders are not targets.
    if (plain->starts_with(".staging-")) return {};
    return std::string(*plain);
  }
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

int StagedOutputs::FolderProblem(const std::filesystem::path& target) { return FolderProblemAt(target.parent_path()); }

int StagedOutputs::FolderProblemAt(const std::filesystem::path& folder) {
  auto known = folders_.find(folder.native());
  if (known != folders_.end()) return known->second;
  int problem = 0;
  struct stat st {};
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
  folders_.emplace(folder.native(), problem);
  return problem;
}

int StagedOutputs::TryListFolder(const std::filesystem::path& folder, const char*& what) {
  if (listed_folders_.count(folder.native())) return 0;
  const std::filesystem::path list = writing_ / kFolderList;
  what = " を作成できません";
  // A list that could not take a line lists no folder more: a later line would join a cut one.
  if (folder_list_error_ != 0) return folder_list_error_;
  if (folder_list_ < 0) {
    folder_list_ = CreateFileForWriting(list, true);
    if (folder_list_ < 0) return folder_list_error_ = errno;
  }
  std::string line = folder.lexically_relative(root_).generic_string();
  line += '\n';
  if (int error = WriteAll(folder_list_, line, list)) {
    what = " を書き込めません";
    return folder_list_error_ = error;
  }
  listed_folders_.insert(folder.native());
  std::unordered_set<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) names.emplace(entry->d_name);
    ::closedir(dir);
    std::lock_guard<std::mutex> lock(names_mutex_);
    names_at_listing_.emplace(folder.native(), std::move(names));
  }
  return 0;
}

bool StagedOutputs::MayExist(const std::filesystem::path& target) const {
  std::lock_guard<std::mutex> lock(names_mutex_);
  auto folder = names_at_listing_.find(target.parent_path().native());
  return folder == names_at_listing_.end() || folder->second.count(target.filename().native()) > 0;
}

void StagedOutputs::ListFolder(const std::filesystem::path& target) {
  const char* what = nullptr;
  if (int error = TryListFolder(target.parent_path(), what)) Fail(target, what, error);
}

void StagedOutputs::CloseFolderList() {
  if (folder_list_ >= 0) ::close(folder_list_);
  folder_list_ = -1;
}

int StagedOutputs::CreateStaged(const std::filesystem::path& target, std::filesystem::path& staged) {
  ListFolder(target);
  return CreateStagedInListed(target, staged);
}

int StagedOutputs::CreateStagedInListed(const std::filesystem::path& target, std::filesystem::path& staged) const {
  const std::string prefix = "." + target.filename().string() + std::string(kStagedMark) + step_ + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    staged = target.parent_path() / (prefix + std::to_string(next_staged_++));
    const int fd = CreateFileForWriting(staged, true);
    if (fd >= 0) {
      if (MayExist(target)) KeepPermissionsOf(fd, target);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

StagedOutputs::AheadFile& StagedOutputs::AheadFile::operator=(AheadFile&& other) noexcept {
  if (this != &other) {
    Remove();
    staged_ = std::exchange(other.staged_, {});
    error_ = std::exchange(other.error_, 0);
    what_ = std::exchange(other.what_, nullptr);
  }
  return *this;
}

void StagedOutputs::AheadFile::Remove() {
  if (staged_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(staged_, ec);
  staged_.clear();
}

bool StagedOutputs::ReadyForWriteAhead(const std::filesystem::path& folder) {
  const std::filesystem::path a_target = folder / "f";  // the checks are made for the files of a folder
  if (!open_ || RelativeOf(a_target).empty() || FolderProblem(a_target) != 0) return false;
  const char* what = nullptr;
  return TryListFolder(folder, what) == 0;
}

StagedOutputs::AheadFile StagedOutputs::WriteAhead(const std::filesystem::path& target, std::string_view bytes) const {
  AheadFile file;
  std::filesystem::path staged;
  const int fd = CreateStagedInListed(target, staged);
  if (fd < 0) {
    file.error_ = errno;
    file.what_ = " を作成できません";
    return file;
  }
  if (int error = WriteAndClose(fd, bytes, staged)) {
    std::error_code ec;
    std::filesystem::remove(staged, ec);
    file.error_ = error;
    file.what_ = " を書き込めません";
    return file;
  }
  file.staged_ = std::move(staged);
  return file;
}

void StagedOutputs::Adopt(const std::filesystem::path& target, AheadFile file) {
  if (!open_) throw std::logic_error("file staged after the staging ended: " + target.string());
  if (file.error_ != 0) Fail(target, file.what_, file.error_);
  const std::string relative = RelativeOf(target);
  contents_.erase(relative);
  Keep(relative, std::exchange(file.staged_, {}));
}

void StagedOutputs::Keep(const std::string& relative, std::filesystem::path staged) {
  auto [known, added] = staged_.try_emplace(relative, staged);
  if (added) return;
  std::error_code ec;
  std::filesystem::remove(known->second, ec);
  known->second = std::move(staged);
}

void StagedOutputs::RemoveStaged(const std::string& relative) {
  auto known = staged_.find(relative);
  if (known == staged_.end()) return;
  std::error_code ec;
  std::filesystem::remove(known->second, ec);
  staged_.erase(known);
}

int StagedOutputs::CreatePartial(const std::filesystem::path& target, std::filesystem::path& partial) {
  if (!open_) throw std::logic_error("file staged after the staging ended: " + target.string());
  if (int problem = FolderProblem(target)) Fail(target, " を作成できません", problem);
  const int fd = CreateStaged(target, partial);  // throws when the folder cannot be listed
  if (fd < 0) Fail(target, " を作成できません", errno);
  return fd;
}

void StagedOutputs::AdoptPartial(const std::filesystem::path& partial, const std::filesystem::path& target) {
  const std::string relative = RelativeOf(target);
  contents_.erase(relative);
  Keep(relative, partial);
}

void StagedOutputs::Put(const std::filesystem::path& target, std::string bytes) {
  if (!open_) throw std::logic_error("file staged after the staging ended: " + target.string());
  const std::string relative = RelativeOf(target);
  if (int problem = FolderProblem(target)) Fail(target, " を作成できません", problem);
  RemoveStaged(relative);
  contents_[relative] = std::move(bytes);
}

void StagedOutputs::Append(const std::filesystem::path& target, std::string_view bytes, bool fresh) {
  if (!open_) throw std::logic_error("file staged after the staging ended: " + target.string());
  const std::string relative = RelativeOf(target);
  if (int problem = FolderProblem(target)) Fail(target, " を作成できません", problem);
  std::string& content = contents_[relative];
  if (fresh) content.clear();
  if (auto staged = staged_.find(relative); staged != staged_.end()) {
    // Written whole through a ReplacedFile before: its content goes on here.
    std::string earlier;
    if (!fresh && !ReadWholeFile(staged->second, earlier)) Fail(target, " を読めません", EIO);
    content = std::move(earlier);
    RemoveStaged(relative);
  }
  content.append(bytes);
}

std::optional<std::filesystem::path> StagedOutputs::StagedVersion(const std::filesystem::path& target) const {
  const std::string relative = RelativeOf(target);
  auto staged = staged_.find(relative);
  if (relative.empty() || staged == staged_.end()) return std::nullopt;
  return staged->second;
}

std::filesystem::path StagedOutputs::FolderPath(std::string_view folder) const {
  return folder.empty() ? root_ : root_ / folder;
}

void StagedOutputs::WriteContents() {
  struct Item {
    Item(const std::string& r, const std::string& b) : relative(&r), bytes(&b) {}
    const std::string* relative;
    const std::string* bytes;
    AheadFile file;  // once written; removed with the item unless kept
    std::exception_ptr thrown;
    bool Written() const { return !thrown && !file.staged_.empty(); }
  };
  std::vector<Item> items;
  items.reserve(contents_.size());
  // Each folder is listed here, on the staging's thread, before any file is
  // made in it; a folder that cannot be listed ends the files to write there.
  const std::string* unlisted = nullptr;
  int list_error = 0;
  const char* list_what = nullptr;
  std::string_view folder;  // of the file before, relative
  for (const auto& [relative, bytes] : contents_) {
    const std::string_view this_folder = FolderPart(relative);
    if (items.empty() || this_folder != folder) {
      folder = this_folder;
      if ((list_error = TryListFolder(FolderPath(folder), list_what)) != 0) {
        unlisted = &relative;
        break;
      }
    }
    items.emplace_back(relative, bytes);
  }

  auto write = [this, &items](std::size_t i) {
    Item& item = items[i];
    try {
      item.file = WriteAhead(root_ / *item.relative, *item.bytes);
    } catch (...) {
      item.thrown = std::current_exception();
    }
    return item.Written();
  };
  const std::size_t count = items.size();
  if (count < kFilesForThreads) {
    for (std::size_t i = 0; i < count && write(i); ++i) {
    }
  } else {
    // A folder with more than an even share of the files is written in
    // pieces on several threads: its makes wait for each other, but its
    // writes, the larger part, do not.
    const std::size_t threads = WorkThreads();
    const std::size_t share = (count + threads - 1) / threads;
    const auto folders =
        FilesByFolder(count, [&items](std::size_t i) { return std::string_view(*items[i].relative); }, share);
    // Every file before the first one that failed is written, none after it begun.
    std::atomic<std::size_t> first_failed{count};
    ForEachFolder(folders.size(), count, threads, [&](std::size_t f) {
      for (const std::size_t i : folders[f]) {
        if (i > first_failed.load(std::memory_order_relaxed)) return;
        if (write(i)) continue;
        for (std::size_t seen = first_failed.load(); i < seen && !first_failed.compare_exchange_weak(seen, i);) {
        }
      }
    });
  }

  // Taken up in order, as a plain loop would: the first file that could not
  // be written is the failure noted, and the files after it are dropped with
  // their items.
  for (std::size_t i = 0; i < count; ++i) {
    Item& item = items[i];
    if (item.Written()) {
      Keep(*item.relative, std::exchange(item.file.staged_, {}));
      continue;
    }
    if (item.thrown) std::rethrow_exception(item.thrown);
    NoteFailure(root_ / *item.relative, item.file.what_, item.file.error_);
    return;
  }
  if (unlisted) {
    NoteFailure(root_ / *unlisted, list_what, list_error);
    return;
  }
  contents_.clear();
}

void StagedOutputs::CheckFolders() {
  // Checked again, once a folder: a folder may have changed while the step ran.
  folders_.clear();
  std::string_view folder;
  int problem = 0;
  bool first = true;
  for (const auto& [relative, staged] : staged_) {
    const std::string_view this_folder = FolderPart(relative);
    if (first || this_folder != folder) {
      first = false;
      folder = this_folder;
      problem = FolderProblemAt(FolderPath(folder));
    }
    if (problem) NoteFailure(root_ / relative, " を置き換えられません", problem);
  }
}

void StagedOutputs::RemoveAllStaged() {
  std::error_code ec;
  for (const auto& [relative, staged] : staged_) std::filesystem::remove(staged, ec);
  staged_.clear();
}

void StagedOutputs::Drop() {
  open_ = false;
  if (active_staging == this) active_staging = nullptr;
  CloseFolderList();
  RemoveAllStaged();
  contents_.clear();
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
  CloseFolderList();
  // From here on the run counts as done: a kill leaves the rest to the next run.
  if (int error = RenameFile(writing_, committing_)) {
    outcome.problems.push_back(root_.string() + " に結果を置けません（" + SystemReason(error) + "）");
    RemoveAllStaged();
    std::error_code ec;
    std::filesystem::remove_all(writing_, ec);
    return outcome;
  }
  outcome.committed = true;
  struct Put {
    const std::string* relative;
    const std::filesystem::path* staged;
    int error = 0;
  };
  std::vector<Put> puts;
  puts.reserve(staged_.size());
  for (const auto& [relative, staged] : staged_) puts.push_back(Put{&relative, &staged});
  const auto folders = FilesByFolder(puts.size(), [&puts](std::size_t i) { return std::string_view(*puts[i].relative); });
  ForEachFolder(folders.size(), puts.size(), WorkThreads(), [&](std::size_t f) {
    const std::vector<std::size_t>& files = folders[f];
    std::string target = root_.native() + '/';
    const std::size_t root_size = target.size();
    for (const std::size_t i : files) {
      target.resize(root_size);
      target += *puts[i].relative;
      puts[i].error = RenameFile(puts[i].staged->c_str(), target.c_str());
    }
    // Temporary files that a killed run of an older kind left beside the files put in place.
    const std::string_view folder = FolderPart(*puts[files.front()].relative);
    std::string put = folder.empty() ? std::string() : std::string(folder) + '/';
    const std::size_t folder_size = put.size();
    RemoveLeftoverTemps(FolderPath(folder), [&](std::string_view name) {
      put.resize(folder_size);
      put += name;
      // The folder's files are in the order of their names.
      auto at = std::lower_bound(files.begin(), files.end(), put,
                                 [&puts](std::size_t i, const std::string& key) { return *puts[i].relative < key; });
      return at != files.end() && *puts[*at].relative == put && puts[*at].error == 0;
    });
  });
  for (const Put& put : puts) {
    if (put.error == 0) {
      ++outcome.files;
      continue;
    }
    outcome.problems.push_back(*put.relative + " を置き換えられません（" + SystemReason(put.error) + "）");
    std::error_code ec;
    std::filesystem::remove(*put.staged, ec);
  }
  staged_.clear();
  std::error_code ec;
  std::filesystem::remove_all(committing_, ec);
  return outcome;
}

StagedOutputs::Outcome StagedOutputs::CommitWritten() {
  failures_.clear();  // each told by the step already; their files were never kept
  return Commit();
}

int StagedOutputs::TargetProblem(const std::filesystem::path& target) const {
  if (!MayExist(target)) return 0;
  struct stat st {};
  return ::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : 0;
}

StagedOutputs::Leftover StagedOutputs::LeftBy(const std::filesystem::path& root_given, const std::string& step) {
  const std::filesystem::path root = WithoutTrailingSeparator(root_given);
  std::error_code ec;
  if (std::filesystem::is_directory(CommitFolder(root, step), ec)) return Leftover::kPastCommit;
  if (std::filesystem::is_directory(WritingFolder(root, step), ec)) return Leftover::kBeforeCommit;
  return Leftover::kNone;
}

std::size_t StagedOutputs::Recover(const std::filesystem::path& root_given, const std::string& step) {
  const std::filesystem::path root = WithoutTrailingSeparator(root_given);
  const std::filesystem::path committing = CommitFolder(root, step);
  const std::filesystem::path writing = WritingFolder(root, step);
  std::size_t put = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(committing, ec)) {
    if (std::filesystem::exists(committing / kFolderList, ec)) {
      for (const std::filesystem::path& folder : ListedFolders(root, committing / kFolderList))
        put += SettleStagedFiles(folder, step, true);
    } else {
      // An older kind of staging kept the files themselves in its folder.
      std::vector<std::filesystem::path> staged;
      for (std::filesystem::recursive_directory_iterator it(committing, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->path().filename().string().starts_with(kPartialPrefix))
          staged.push_back(it->path());
      for (const std::filesystem::path& path : staged)
        if (RenameFile(path, root / path.lexically_relative(committing)) == 0) ++put;
    }
    std::filesystem::remove_all(committing, ec);
  }
  if (std::filesystem::is_directory(writing, ec)) {
    for (const std::filesystem::path& folder : ListedFolders(root, writing / kFolderList))
      SettleStagedFiles(folder, step, false);
    std::filesystem::remove_all(writing, ec);
  }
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
