#include "acquisition/replay_record_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kov {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

bool IsCodeChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool WellFormedRecordLine(std::string_view line) {
  if (line.size() > kLongestRecordLine || line.size() < 5) return false;
  if (line.substr(line.size() - 2) != "\r\n") return false;
  const std::string_view body = line.substr(0, line.size() - 2);
  return body.find_first_of("\r\n") == std::string_view::npos && IsCodeChar(body[0]) && IsCodeChar(body[1]);
}

RecordLines::RecordLines(const std::filesystem::path& path) : chunk_(kChunkSize) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    done_ = true;
    last_ = Next::kUnreadable;
  }
}

RecordLines::~RecordLines() {
  if (fd_ >= 0) ::close(fd_);
}

RecordLines::Fill RecordLines::Refill() {
  begin_ = end_ = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, chunk_.data(), chunk_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error_ = errno;
      return Fill::kFailed;
    }
    end_ = static_cast<std::size_t>(got);
    bytes_read_ += end_;
    return end_ > 0 ? Fill::kData : Fill::kEnd;
  }
}

RecordLines::Fill RecordLines::SkipToLineEnd() {
  for (;;) {
    if (begin_ == end_)
      if (const Fill fill = Refill(); fill != Fill::kData) return fill;
    const char* from = chunk_.data() + begin_;
    const char* to = chunk_.data() + end_;
    const char* lf = std::find(from, to, '\n');
    begin_ = static_cast<std::size_t>(lf - chunk_.data()) + (lf != to ? 1 : 0);
    if (lf != to) return Fill::kData;
  }
}

RecordLines::Next RecordLines::Read(std::string& record) {
  record.clear();
  if (done_) return last_;
  // The file ends (or fails) here: after a whole line, or inside one that
  // lacks its line feed, which comes as a broken line before the end.
  auto stop = [this, &record](Fill fill) {
    done_ = true;
    last_ = fill == Fill::kFailed ? Next::kUnreadable : Next::kEnd;
    if (fill == Fill::kFailed) record.clear();
    return record.empty() ? last_ : Next::kBroken;
  };
  for (;;) {
    if (begin_ == end_)
      if (const Fill fill = Refill(); fill != Fill::kData) return stop(fill);
    const char* from = chunk_.data() + begin_;
    const char* to = chunk_.data() + end_;
    const char* lf = std::find(from, to, '\n');
    const std::size_t take = static_cast<std::size_t>(lf - from) + (lf != to ? 1 : 0);
    if (record.size() + take > kLongestRecordLine) {
      // Too long for any record: its first bytes stand for it, the rest is
      // passed over. Without a line end before the file's end it is a cut
      // tail: a broken line, as any line without its line feed.
      const std::size_t kept = kLongestRecordLine - record.size();
      record.append(from, kept);
      begin_ += kept;
      const Fill fill = SkipToLineEnd();
      if (fill == Fill::kData) return Next::kOverlong;
      return stop(fill);
    }
    record.append(from, take);
    begin_ += take;
    if (lf != to) return WellFormedRecordLine(record) ? Next::kRecord : Next::kBroken;
  }
}

bool ReplayFileWellFormed(const std::filesystem::path& path, std::uintmax_t& bytes_read) {
  RecordLines lines(path);
  std::string record;
  RecordLines::Next next;
  while ((next = lines.Read(record)) == RecordLines::Next::kRecord || next == RecordLines::Next::kOverlong) {
  }
  bytes_read = lines.BytesRead();
  return next == RecordLines::Next::kEnd;
}

}  // namespace kov
