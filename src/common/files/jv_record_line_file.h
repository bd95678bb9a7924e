#pragma once
// Text files of raw JV-Data records, one record per line in the order received
// (the odds records O1..O6). A record is written as the data service returned
// it; its own CR LF ends the line.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

namespace kov {

// Writes one record as a line: its bytes unchanged, and a CR LF only when the
// record lacks its own (so that two records never run into one line).
void WriteJvRecordLine(std::ostream& out, std::string_view record);

// Writing: opened once, records appended through the stream's buffer, closed.
class JvRecordLineFile {
 public:
  enum class Start { kEmpty, kAppend };
  // kEmpty empties the file (creating it); kAppend adds at its end (creating a
  // missing file). Throws std::runtime_error when it cannot be opened.
  JvRecordLineFile(std::filesystem::path path, Start start);
  ~JvRecordLineFile();
  JvRecordLineFile(const JvRecordLineFile&) = delete;
  JvRecordLineFile& operator=(const JvRecordLineFile&) = delete;

  void Append(std::string_view record);
  // Writes out the buffer; throws std::runtime_error when the bytes could not
  // be written. Later calls do nothing.
  void Close();

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

// Reading line by line; each line is one record without its line end. A line
// ends with CR LF, or with a CR or an LF alone (a file that went through an
// editor or another system), so that records never run into one line; neither
// byte can stand inside a CP932 record.
class JvRecordLineReader {
 public:
  // Throws std::runtime_error when the file cannot be opened (a missing file).
  explicit JvRecordLineReader(const std::filesystem::path& path);
  // The next line into `line`; false at the end of the file. Throws
  // std::runtime_error when the file cannot be read on: an error is never
  // taken for its end.
  bool Next(std::string& line);

 private:
  // Reads more of the file into the buffer; false at its end.
  bool Fill();

  std::filesystem::path path_;
  std::ifstream in_;
  std::string buffer_;
  std::size_t at_ = 0;  // the start of the next line in buffer_
};

}  // namespace kov
