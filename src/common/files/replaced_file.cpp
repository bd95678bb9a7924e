#include "common/files/replaced_file.h"

#include "common/text/numbers.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/files/system_reason.h"

namespace kov {
namespace {

constexpr std::string_view kTempSuffix = ".new";

std::string NameOf(const std::filesystem::path& path) { return path.filename().string(); }

// "<file> を作成できません（<reason>）" and the like, as a FileError.
[[noreturn]] void Fail(const std::filesystem::path& target, const char* what, const std::string& reason) {
  throw FileError(NameOf(target) + what + "（" + reason + "）", reason);
}

// A name no other ReplacedFile of any process uses: hidden, with the process id
// and a counter, and not ending in the target's extension so that folder
// listings of "*.dat" do not pick it up.
std::filesystem::path CreateTempBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path temp = target.parent_path() / ("." + NameOf(target) + "." + std::to_string(getpid()) +
                                                          "-" + std::to_string(counter++) + std::string(kTempSuffix));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return temp;
    }
    if (errno != EEXIST) Fail(target, " を作成できません", SystemReason(errno));
  }
  Fail(target, " を作成できません", "一時ファイル名が空いていません");
}

// Forces a written file's content (or a folder's entries) to disk; 0 or errno.
int SyncToDisk(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}


std::string NamesOf(const std::vector<std::filesystem::path>& paths) {
  std::string names;
  for (const std::filesystem::path& path : paths) names += (names.empty() ? "" : "、") + NameOf(path);
  return names;
}

}  // namespace

ReplacedFile::ReplacedFile(std::filesystem::path target, Sync sync) : target_(std::move(target)), sync_(sync) {
  temp_ = CreateTempBeside(target_);
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    int error = errno;
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    Fail(target_, " を作成できません", SystemReason(error));
  }
}

ReplacedFile::~ReplacedFile() { Abandon(); }

void ReplacedFile::Write(std::string_view bytes) {
  if (state_ != State::kWriting) throw std::logic_error("write after the new content was closed: " + target_.string());
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) Fail(target_, " を書き込めません", SystemReason(errno));
}

void ReplacedFile::WriteOut() {
  if (state_ != State::kWriting) throw std::logic_error("written out twice or after abandon: " + target_.string());
  out_.flush();
  bool written = static_cast<bool>(out_);
  int error = errno;
  out_.close();
  if (written && out_.fail()) {
    written = false;
    error = errno;
  }
  if (written && sync_ == Sync::kBeforeReplace) {
    error = SyncToDisk(temp_, O_RDONLY);
    written = error == 0;
  }
  if (!written) {
    Abandon();
    Fail(target_, " を書き込めません", SystemReason(error));
  }
  state_ = State::kWrittenOut;
}

void ReplacedFile::Commit() {
  if (state_ == State::kWriting) WriteOut();
  if (state_ != State::kWrittenOut) throw std::logic_error("commit after commit or abandon: " + target_.string());
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    Abandon();
    Fail(target_, " を置き換えられません", SystemReason(ec));
  }
  state_ = State::kDone;
  // The rename itself reaches the disk with the folder's entries.
  if (sync_ == Sync::kBeforeReplace) SyncToDisk(target_.parent_path().empty() ? "." : target_.parent_path(),
                                                O_RDONLY | O_DIRECTORY);
}

void ReplacedFile::Abandon() {
  if (out_.is_open()) out_.close();
  if (state_ == State::kDone) return;
  state_ = State::kDone;
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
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
      std::string what = std::string(e.what()) + "。" + NamesOf(replaced) + " は新しくなりましたが、" +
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
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    std::string target = ReplacedFileTempTarget(path);
    if (target.empty() || !owned(target)) continue;
    if (NameOf(path).find(own_pid, target.size() + 1) == target.size() + 1) continue;
    leftovers.push_back(path);
  }
  std::size_t removed = 0;
  for (const std::filesystem::path& path : leftovers) {
    std::error_code remove_ec;
    if (std::filesystem::remove(path, remove_ec)) ++removed;
  }
  return removed;
}

}  // namespace kov
