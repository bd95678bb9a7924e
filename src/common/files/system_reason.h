#pragma once
// The system's reason for a failed file operation, as the operator reads it:
// Japanese words for every errno, never the system's own English text.
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kov {

// "ファイルまたはフォルダがありません", "アクセス権がありません", ... for an errno value.
std::string SystemReason(int error);
std::string SystemReason(const std::error_code& error);

// A file operation that failed: what() is the whole sentence for the operator
// (naming the file), reason() only the system's reason, for callers that name
// the file in a sentence of their own.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& what, std::string reason) : std::runtime_error(what), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The reason of a FileError or a system error (in Japanese), else the whole
// text of the exception: what a message that already names the file adds in
// its brackets.
std::string ReasonOf(const std::exception& e);

// The whole sentence for the operator: a FileError's own text; a file-system
// error's files and its reason in Japanese; else as ReasonOf.
std::string MessageOf(const std::exception& e);
// The same for whatever was thrown: memory that ran out and a throw of no
// known kind are told in words of their own.
std::string MessageOf(const std::exception_ptr& thrown);

}  // namespace kov
