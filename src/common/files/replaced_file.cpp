#include "common/files/replaced_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <streambuf>
#include <string>

#include "common/files/file_writes.h"
#include "common/files/staged_outputs.h"
#include "common/files/system_reason.h"
#include "common/text/numbers.h"

namespace kov {
namespace {

constexpr std::string_view kTempSuffix = ".new";
constexpr std::size_t kBufferSize = 1 << 16;

std::string NameOf(const std::filesystem::path& path) { return path.filename().string(); }

// "<file> を作成できません（<reason>）" and the like, as a FileError.
[[noreturn]] void Fail(const std::filesystem::path& target, const char* what, const std::string& reason) {
  throw FileError(NameOf(target) + what + "（" + reason + "）", reason);
}

// A name no other ReplacedFile of any process uses: hidden, with the process id
// and a counter, and not ending in the target's extension so that folder
// listings of "*.dat" do not pick it up. Returns the open descriptor.
int CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target.parent_path() / ("." + NameOf(target) + "." + std::to_string(getpid()) + "-" +
                                   std::to_string(counter++) + std::string(kTempSuffix));
    int fd = CreateFileForWriting(temp, true);
    if (fd >= 0) {
      KeepPermissionsOf(fd, target);
      return fd;
    }
    if (errno != EEXIST) Fail(target, " を作成できません", SystemReason(errno));
  }
  Fail(target, " を作成できません", "一時ファイル名が空いていません");
}

// Forces a folder's entries to disk.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string NamesOf(const std::vector<std::filesystem::path>& paths) {
  std::string names;
  for (const std::filesystem::path& path : paths) names += (names.empty() ? "" : "、") + NameOf(path);
  return names;
}

}  // namespace

// The write buffer over the temporary file's descriptor: what std::ofstream
// would do, on the descriptor the file was created with.
class ReplacedFile::Buffer : public std::streambuf {
 public:
  // The buffer is not cleared: a step writes a thousand small files, and
  // clearing 64 KB for each cost more than writing them.
  Buffer(int fd, const std::filesystem::path& path)
      : fd_(fd), path_(path), bytes_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
    setp(bytes_.get(), bytes_.get() + kBufferSize);
  }
  int error() const { return error_; }

  // Writes out what is buffered; false after any failed write.
  bool Drain() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    if (n > 0 && error_ == 0) error_ = WriteAll(fd_, std::string_view(pbase(), n), path_);
    setp(bytes_.get(), bytes_.get() + kBufferSize);
    return error_ == 0;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (error_ != 0) return 0;
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
      std::memcpy(pptr(), s, size);
      pbump(static_cast<int>(size));
      return n;
    }
    // A large piece goes straight to the file after what is buffered.
    if (!Drain()) return 0;
    if (size >= kBufferSize) {
      error_ = WriteAll(fd_, std::string_view(s, size), path_);
      return error_ == 0 ? n : 0;
    }
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  int fd_;
  const std::filesystem::path& path_;
  std::unique_ptr<char[]> bytes_;
  int error_ = 0;
};

ReplacedFile::ReplacedFile(std::filesystem::path target, Sync sync) : target_(std::move(target)), sync_(sync) {
  StagedOutputs* staging = StagedOutputs::Active();
  if (staging && staging->Holds(target_)) {
    staging_ = staging;
    fd_ = staging_->CreatePartial(target_, temp_);  // throws FileError naming the target
  } else {
    fd_ = CreateTempBeside(target_, temp_);
  }
  buffer_ = std::make_unique<Buffer>(fd_, temp_);
}

ReplacedFile::~ReplacedFile() { Abandon(); }

void ReplacedFile::Fail(const char* what, int error) {
  const std::string reason = SystemReason(error);
  const std::string text =
      staging_ ? staging_->NoteFailure(target_, what, error) : NameOf(target_) + what + "（" + reason + "）";
  Abandon();
  throw FileError(text, reason);
}

void ReplacedFile::Write(std::string_view bytes) {
  if (state_ != State::kWriting) throw std::logic_error("write after the new content was closed: " + target_.string());
  buffer_->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (buffer_->error() != 0) Fail(" を書き込めません", buffer_->error());
}

std::ostream& ReplacedFile::Stream() {
  if (!stream_) stream_ = std::make_unique<std::ostream>(buffer_.get());
  return *stream_;
}

void ReplacedFile::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void ReplacedFile::WriteOut() {
  if (state_ != State::kWriting) throw std::logic_error("written out twice or after abandon: " + target_.string());
  int error = buffer_->Drain() ? 0 : buffer_->error();
  if (error == 0 && sync_ == Sync::kBeforeReplace && ::fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error != 0) Fail(" を書き込めません", error);
  // Told where a rename over the target would fail, so that files put in
  // place together (CommitTogether) are all given up before any is handed on.
  if (staging_)
    if (int problem = staging_->TargetProblem(target_)) Fail(" を置き換えられません", problem);
  state_ = State::kWrittenOut;
}

void ReplacedFile::Commit() {
  if (state_ == State::kWriting) WriteOut();
  if (state_ != State::kWrittenOut) throw std::logic_error("commit after commit or abandon: " + target_.string());
  if (staging_) {
    state_ = State::kDone;
    staging_->AdoptPartial(temp_, target_);
    return;
  }
  if (int error = RenameFile(temp_, target_)) Fail(" を置き換えられません", error);
  state_ = State::kDone;
  // The rename itself reaches the disk with the folder's entries.
  if (sync_ == Sync::kBeforeReplace) SyncFolder(target_.parent_path());
}

void ReplacedFile::Abandon() {
  CloseFile();
  if (state_ == State::kDone) return;
  state_ = State::kDone;
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

void ReplaceWhole(const std::filesystem::path& target, std::string bytes) {
  StagedOutputs* staging = StagedOutputs::Active();
  if (staging && staging->Holds(target)) {
    staging->Put(target, std::move(bytes));  // throws naming the target
    return;
  }
  ReplacedFile out(target);
  out.Write(bytes);
  out.Commit();
}

void CommitTogether(const std::vector<ReplacedFile*>& files) {
  try {
    for (ReplacedFile* file : files) file->WriteOut();
  } catch (...) {
    for (ReplacedFile* file : files) file->Abandon();
    throw;
  }
  std::vector<std::filesystem::path> replaced;
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      files[i]->Commit();
      replaced.push_back(files[i]->Target());
    } catch (const std::runtime_error& e) {
      std::vector<std::filesystem::path> kept;
      for (std::size_t k = i; k < files.size(); ++k) {
        files[k]->Abandon();
        kept.push_back(files[k]->Target());
      }
      if (replaced.empty()) throw;
      std::string what = std::string(MessageOf(e)) + "。" + NamesOf(replaced) + " は新しくなりましたが、" +
                         NamesOf(kept) + " は前のままです。";
      throw PartlyReplacedError(what, std::move(replaced), std::move(kept));
    }
  }
}

void CommitTogether(std::initializer_list<ReplacedFile*> files) {
  CommitTogether(std::vector<ReplacedFile*>(files));
}

bool IsReplacedFileTemp(const std::filesystem::path& path) {
  // "." <target name> "." <pid> "-" <counter> ".new"
  std::string name = NameOf(path);
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTempSuffix)) return false;
  std::string_view rest(name);
  rest.remove_suffix(kTempSuffix.size());
  std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string_view numbers = rest.substr(dot + 1);
  std::size_t dash = numbers.find('-');
  return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) && AllDigits(numbers.substr(dash + 1));
}

std::string ReplacedFileTempTarget(const std::filesystem::path& path) {
  if (!IsReplacedFileTemp(path)) return {};
  std::string name = NameOf(path);
  std::string_view rest(name);
  rest.remove_prefix(1);
  rest.remove_suffix(kTempSuffix.size());
  return std::string(rest.substr(0, rest.rfind('.')));
}

std::size_t RemoveLeftoverTemps(const std::filesystem::path& folder,
                                const std::function<bool(std::string_view target)>& owned) {
  // This process's own temporary files belong to files being written now.
  const std::string own_pid = "." + std::to_string(getpid()) + "-";
  std::vector<std::filesystem::path> leftovers;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return 0;
  while (const dirent* entry = ::readdir(listing)) {
    // A folder of a step's outputs holds a thousand files and hardly ever a
    // temporary one: most names are passed over by their first letter or ending.
    const std::string_view name = entry->d_name;
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTempSuffix)) continue;
    const std::filesystem::path path = folder / name;
    std::string target = ReplacedFileTempTarget(path);
    if (target.empty() || !owned(target)) continue;
    if (NameOf(path).find(own_pid, target.size() + 1) == target.size() + 1) continue;
    leftovers.push_back(path);
  }
  ::closedir(listing);
  std::size_t removed = 0;
  for (const std::filesystem::path& path : leftovers) {
    std::error_code remove_ec;
    if (std::filesystem::remove(path, remove_ec)) ++removed;
  }
  return removed;
}

std::size_t RemoveLeftoverTempsOf(const std::vector<std::filesystem::path>& targets) {
  std::map<std::filesystem::path, std::set<std::string, std::less<>>> by_folder;
  for (const std::filesystem::path& target : targets) by_folder[target.parent_path()].insert(target.filename().string());
  std::size_t removed = 0;
  for (const auto& [folder, folder_names] : by_folder) {
    const auto& names = folder_names;  // a lambda may not name a structured binding (clang)
    removed += RemoveLeftoverTemps(folder.empty() ? "." : folder,
                                   [&names](std::string_view name) { return names.contains(name); });
  }
  return removed;
}

}  // namespace kov
