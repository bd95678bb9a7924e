#include "common/files/jv_record_line_file.h"

#include <cerrno>
#include <stdexcept>

#include "common/files/system_reason.h"

namespace kov {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
  const std::string reason = SystemReason(errno);
  throw FileError(path.filename().string() + what + "（" + reason + "）", reason);
}

}  // namespace

void WriteJvRecordLine(std::ostream& out, std::string_view record) {
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
  if (record.size() < 2 || record.substr(record.size() - 2) != "\r\n") out.write("\r\n", 2);
}

JvRecordLineFile::JvRecordLineFile(std::filesystem::path path, Start start) : path_(std::move(path)) {
  out_.open(path_, std::ios::binary | (start == Start::kEmpty ? std::ios::trunc : std::ios::app));
  if (!out_) Fail(path_, " を開けません");
}

JvRecordLineFile::~JvRecordLineFile() {
  if (out_.is_open()) out_.close();
}

void JvRecordLineFile::Append(std::string_view record) {
  if (!out_.is_open()) throw std::logic_error("append after close: " + path_.string());
  WriteJvRecordLine(out_, record);
  if (!out_) Fail(path_, " を書き込めません");
}

void JvRecordLineFile::Close() {
  if (!out_.is_open()) return;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok || out_.fail()) Fail(path_, " を書き込めません");
}

JvRecordLineReader::JvRecordLineReader(const std::filesystem::path& path) : path_(path), in_(path, std::ios::binary) {
  if (!in_) Fail(path, " を開けません");
}

bool JvRecordLineReader::Fill() {
  buffer_.erase(0, at_);
  at_ = 0;
  if (!in_) return false;
  constexpr std::size_t kChunk = 1 << 16;
  const std::size_t had = buffer_.size();
  buffer_.resize(had + kChunk);
  errno = 0;
  in_.read(buffer_.data() + had, static_cast<std::streamsize>(kChunk));
  buffer_.resize(had + static_cast<std::size_t>(in_.gcount()));
  if (in_.bad()) {
    if (errno == 0) errno = EIO;
    Fail(path_, " を読めません");
  }
  return buffer_.size() > had;
}

bool JvRecordLineReader::Next(std::string& line) {
  std::size_t searched = at_;
  for (;;) {
    std::size_t end = buffer_.find_first_of("\r\n", searched);
    if (end != std::string::npos) {
      // A CR as the last byte read may be the first half of a CR LF.
      if (buffer_[end] == '\r' && end + 1 == buffer_.size()) {
        std::size_t offset = end - at_;
        if (Fill()) {
          searched = at_ + offset;
          continue;
        }
        end = at_ + offset;
      }
      line.assign(buffer_, at_, end - at_);
      at_ = end + ((buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n') ? 2 : 1);
      return true;
    }
    std::size_t offset = buffer_.size() - at_;
    if (!Fill()) {
      if (at_ >= buffer_.size()) return false;
      line.assign(buffer_, at_, std::string::npos);  // a last line without a line end
      at_ = buffer_.size();
      return true;
    }
    searched = at_ + offset;
  }
}

}  // namespace kov
