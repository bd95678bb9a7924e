#include "extended/value_stream.h"

namespace kov {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
constexpr char kDosEndOfFile = '\x1A';

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

ValueStream::ValueStream(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.starts_with(kByteOrderMark)) {
    had_bom_ = true;
    pos_ = counted_to_ = value_start_ = kByteOrderMark.size();
  }
}

std::size_t ValueStream::Line() {
  for (; counted_to_ < value_start_; ++counted_to_) {
    const char c = bytes_[counted_to_];
    if (c == '\n' || (c == '\r' && (counted_to_ + 1 >= bytes_.size() || bytes_[counted_to_ + 1] != '\n'))) ++line_;
  }
  return line_;
}

void ValueStream::SkipToValue() {
  while (pos_ < bytes_.size() && (IsBlank(bytes_[pos_]) || IsLineEnd(bytes_[pos_]))) ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == kDosEndOfFile && pos_ + 1 == bytes_.size()) ++pos_;
}

void ValueStream::SkipDelimiter() {
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
  if (pos_ >= bytes_.size()) return;
  if (bytes_[pos_] == ',') {
    ++pos_;
    std::size_t next = pos_;
    while (next < bytes_.size() && IsBlank(bytes_[next])) ++next;
    empty_value_due_ = next >= bytes_.size() || IsLineEnd(bytes_[next]);
  } else {
    if (bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }
}

bool ValueStream::AtEnd() {
  if (empty_value_due_) return false;
  SkipToValue();
  return pos_ >= bytes_.size();
}

bool ValueStream::NextNumberText(std::string& value) {
  empty_value_due_ = false;
  return Next(value);
}

bool ValueStream::Next(std::string& value) {
  unclosed_quote_ = false;
  stray_quote_ = false;
  if (empty_value_due_) {
    empty_value_due_ = false;
    value_start_ = pos_;
    value.clear();
    while (pos_ < bytes_.size() && IsBlank(bytes_[pos_])) ++pos_;
    SkipDelimiter();  // the line end after it
    return true;
  }
  if (AtEnd()) return false;
  value_start_ = pos_;
  if (bytes_[pos_] == '"') {
    std::size_t close = bytes_.find_first_of("\"\r\n", pos_ + 1);
    if (close == std::string_view::npos || bytes_[close] != '"') {
      if (close == std::string_view::npos) close = bytes_.size();
      unclosed_quote_ = true;
      value.assign(bytes_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close;
    } else {
      value.assign(bytes_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      std::size_t next = pos_;
      while (next < bytes_.size() && IsBlank(bytes_[next])) ++next;
      stray_quote_ = next < bytes_.size() && bytes_[next] != ',' && !IsLineEnd(bytes_[next]);
    }
  } else {
    std::size_t end = pos_;
    while (end < bytes_.size() && bytes_[end] != ',' && !IsLineEnd(bytes_[end])) ++end;
    std::size_t last = end;
    while (last > pos_ && IsBlank(bytes_[last - 1])) --last;
    value.assign(bytes_.substr(pos_, last - pos_));
    stray_quote_ = value.find('"') != std::string::npos;
    pos_ = end;
  }
  SkipDelimiter();
  return true;
}

}  // namespace kov
