#include "acquisition/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kov {

StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)) {
  part_ = target_;
  part_ += ".part";
  fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail("作成できません");
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) {
    std::error_code ignored;
    std::filesystem::remove(part_, ignored);
  }
}

void StagedFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("書き込めません");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void StagedFile::Commit() {
  if (::fsync(fd_) != 0) Fail("書き込めません");
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail("書き込めません");
  std::error_code ec;
  std::filesystem::rename(part_, target_, ec);
  if (ec) Fail("置き換えられません");
  committed_ = true;
}

void StagedFile::Fail(std::string_view what) {
  std::string reason = std::strerror(errno);
  throw std::runtime_error(target_.filename().string() + "を" + std::string(what) + "。(" + reason + ")");
}

}  // namespace kov
