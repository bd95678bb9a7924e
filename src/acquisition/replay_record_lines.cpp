#include "acquisition/replay_record_lines.h"

#include <algorithm>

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

RecordLines::RecordLines(const std::filesystem::path& path) : in_(path, std::ios::binary), chunk_(kChunkSize) {
  if (!in_) done_ = true, last_ = Next::kDamaged;
}

bool RecordLines::Refill() {
  begin_ = end_ = 0;
  if (!in_) return false;
  in_.read(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
  end_ = static_cast<std::size_t>(in_.gcount());
  bytes_read_ += end_;
  return end_ > 0;
}

bool RecordLines::SkipToLineEnd() {
  for (;;) {
    if (begin_ == end_ && !Refill()) return false;
    const char* from = chunk_.data() + begin_;
    const char* to = chunk_.data() + end_;
    const char* lf = std::find(from, to, '\n');
    begin_ = static_cast<std::size_t>(lf - chunk_.data()) + (lf != to ? 1 : 0);
    if (lf != to) return true;
  }
}

RecordLines::Next RecordLines::Read(std::string& record) {
  record.clear();
  if (done_) return last_;
  auto finish = [this](Next how) {
    done_ = true;
    last_ = how;
    return how;
  };
  for (;;) {
    if (begin_ == end_ && !Refill()) {
      if (in_.bad()) return finish(Next::kDamaged);
      // The file ends here: after a whole line, or inside one that lacks its CR LF.
      return finish(record.empty() ? Next::kEnd : Next::kDamaged);
    }
    const char* from = chunk_.data() + begin_;
    const char* to = chunk_.data() + end_;
    const char* lf = std::find(from, to, '\n');
    const std::size_t take = static_cast<std::size_t>(lf - from) + (lf != to ? 1 : 0);
    if (record.size() + take > kLongestRecordLine) {
      // Too long for any record: its first bytes stand for it, the rest is
      // passed over. Without a line end before the file's end it is a cut
      // tail, which damages the file as any line without its CR LF does.
      const std::size_t kept = kLongestRecordLine - record.size();
      record.append(from, kept);
      begin_ += kept;
      return SkipToLineEnd() ? Next::kOverlong : finish(Next::kDamaged);
    }
    record.append(from, take);
    begin_ += take;
    if (lf != to) return WellFormedRecordLine(record) ? Next::kRecord : finish(Next::kDamaged);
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
