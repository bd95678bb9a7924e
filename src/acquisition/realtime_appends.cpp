#include "acquisition/realtime_appends.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "acquisition/realtime_session.h"
#include "common/files/app_folder.h"
#include "common/files/file_writes.h"
#include "common/files/regular_file.h"
#include "common/files/system_reason.h"
#include "common/text/numbers.h"

namespace kov {
namespace {

std::string Bytes(std::uint64_t n) { return IntText(static_cast<long long>(n)) + " バイト"; }

}  // namespace

RealTimeAppends::RealTimeAppends(std::string_view name, std::size_t length, StepNotes& notes)
    : name_(name), path_(AppFile(name)), length_(length), notes_(notes) {
  if (length_ == 0) throw std::invalid_argument(name_ + " のレコード長が 0 です");
}

RealTimeAppends::~RealTimeAppends() {
  if (fd_ >= 0) ::close(fd_);
}

void RealTimeAppends::Open() {
  std::error_code ec;
  if (std::filesystem::exists(path_, ec))
    if (const std::string why = WhyNotARegularFile(path_); !why.empty())
      throw RealTimeStepStopped(name_ + " に追加できません（" + why + "）。");
  fd_ = OpenFileForAppending(path_);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0)
    throw RealTimeStepStopped(name_ + " を開けません（" + SystemReason(errno) + "）。");
  if (!S_ISREG(st.st_mode)) throw RealTimeStepStopped(name_ + " に追加できません（" + WhyNotARegularFile(path_) + "）。");
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  const std::uint64_t tail = size % length_;
  if (tail != 0) {
    if (::ftruncate(fd_, static_cast<off_t>(size - tail)) != 0)
      throw RealTimeStepStopped(name_ + " の末尾の欠けたレコード（" + Bytes(tail) + "）を切り取れません（" +
                                SystemReason(errno) + "）。");
    notes_.Notice(name_ + " の末尾に欠けたレコード（" + Bytes(tail) +
                  "）がありました。前の書き込みが途中で終わったものです。切り取ってから追加しました。");
  }
  size_ = size - tail;
}

void RealTimeAppends::Append(std::string_view image) {
  if (image.size() != length_)
    throw std::invalid_argument(name_ + " のレコード長 " + std::to_string(length_) + " バイトに " +
                                std::to_string(image.size()) + " バイトのレコードは書けません");
  if (fd_ < 0) Open();
  if (const int error = WriteAll(fd_, image, path_); error != 0) {
    std::string text = name_ + " にレコードを追加できません（" + SystemReason(error) + "）。";
    if (::ftruncate(fd_, static_cast<off_t>(size_)) == 0)
      text += "書きかけのレコードは切り取りました。この取得で追加できたのは " + IntText(static_cast<long long>(appended_)) +
              " 件です。";
    else
      text += "書きかけのレコードを切り取れませんでした（" + SystemReason(errno) + "）。次の追加の前に切り取ります。";
    throw RealTimeStepStopped(text);
  }
  size_ += length_;
  ++appended_;
}

}  // namespace kov
