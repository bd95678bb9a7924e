#pragma once
// The history viewers read the program's text files token by token, as the
// files were meant to be read back: a token ends at a comma or at a line end,
// a token in double quotes is its text between the quotes (blanks kept), a
// bare token loses the blanks around it. Line ends mean nothing more, so a
// reader counts the tokens of each line it expects, and a trailing empty cell
// ("a,b," or "a,b,,") is a token of its own. A read at the end of the file,
// or from a file that could not be read, gives the empty token.
//
//   TokenReader in = TokenReader::Open(AppFile("TEKICHU/" + key + "tekichu.txt"));
//   while (!in.AtEnd()) if (in.Next() == "RC") ...
//
// Tokens are CP932 bytes, views into the reader's own copy of the file: they
// stay valid as long as the reader lives.
#include <filesystem>
#include <string>
#include <string_view>

namespace kov {

class TokenReader {
 public:
  // A reader with nothing to read: ended from the start.
  TokenReader() = default;
  explicit TokenReader(std::string bytes) : bytes_(std::move(bytes)) {}
  // The whole file; a missing or unreadable file, and anything that is no
  // regular file (a folder, a FIFO, a device), gives an ended reader.
  static TokenReader Open(const std::filesystem::path& path);
  // As Open, telling a regular file that is there but cannot be read: its
  // system's reason (Japanese) goes into `unreadable`, which stays empty when
  // the file was read, is missing or is no regular file.
  static TokenReader Open(const std::filesystem::path& path, std::string& unreadable);

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::string_view Next();
  // Reads and drops n tokens.
  void Skip(int n);

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace kov
