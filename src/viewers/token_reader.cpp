#include "viewers/token_reader.h"

#include "common/files/read_whole_file.h"
#include "common/files/regular_file.h"

namespace kov {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsToken(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

TokenReader TokenReader::Open(const std::filesystem::path& path) {
  std::string unreadable;
  return Open(path, unreadable);
}

TokenReader TokenReader::Open(const std::filesystem::path& path, std::string& unreadable) {
  unreadable.clear();
  // A FIFO or a device is never opened: it could keep the reader waiting for good.
  if (!WhyNotARegularFile(path).empty()) return TokenReader();
  std::string bytes;
  if (std::string why = ReadWholeFileOrReason(path, bytes); !why.empty()) {
    unreadable = std::move(why);
    return TokenReader();
  }
  return TokenReader(std::move(bytes));
}

std::string_view TokenReader::Next() {
  const std::size_t size = bytes_.size();
  std::size_t p = pos_;
  while (p < size && IsBlank(bytes_[p])) ++p;
  std::size_t begin = p, end = p;
  if (p < size && bytes_[p] == '"') {
    // Up to the closing quote; whatever stands between it and the delimiter is dropped.
    begin = p + 1;
    const std::size_t close = bytes_.find('"', begin);
    end = close == std::string::npos ? size : close;
    p = end < size ? end + 1 : size;
    while (p < size && !EndsToken(bytes_[p])) ++p;
  } else {
    while (p < size && !EndsToken(bytes_[p])) ++p;
    end = p;
    while (end > begin && IsBlank(bytes_[end - 1])) --end;
  }
  if (p < size) {
    if (bytes_[p] == ',') ++p;
    else if (bytes_[p] == '\r') p += (p + 1 < size && bytes_[p + 1] == '\n') ? 2 : 1;
    else ++p;  // '\n'
  }
  pos_ = p;
  return std::string_view(bytes_).substr(begin, end - begin);
}

void TokenReader::Skip(int n) {
  for (int i = 0; i < n; ++i) Next();
}

}  // namespace kov
