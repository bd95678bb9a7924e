#pragma once
// The lines of a replay file, read in chunks: whatever the file's size, the
// reader holds one chunk of it and the record being read, never the file.
// A line is a record when it is well formed (replay_data_service.h): it ends
// in CR LF, holds no other CR, has at least three bytes before its CR LF,
// begins with a kind of two letters or digits, and is no longer than the
// longest record the service delivers. A longer line that ends in a line feed
// is one damaged record: the reader keeps its first bytes, up to the longest
// record, and reads past the rest without keeping it. Any other line (a CR
// inside, a line feed without its CR, no kind in front, the file's last bytes
// without a line feed) is a broken one, kept as it is (up to the longest
// record) for the reader's caller to name: a broken line costs only itself.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// No record of the data service is longer (its readers' buffer holds any one
// record): a longer line is a damaged record, not one to keep in memory.
inline constexpr std::size_t kLongestRecordLine = 128000;

// `line` with its CR LF.
bool WellFormedRecordLine(std::string_view line);

class RecordLines {
 public:
  enum class Next {
    kRecord,      // `record` holds the next line, with its CR LF
    kOverlong,    // `record` holds the first kLongestRecordLine bytes of a longer line
    kBroken,      // `record` holds a line that is no record (its first kLongestRecordLine bytes)
    kEnd,         // the file ended after its last line (or was empty)
    kUnreadable,  // the file could not be opened or read: Error() tells why
  };

  explicit RecordLines(const std::filesystem::path& path);
  ~RecordLines();
  RecordLines(const RecordLines&) = delete;
  RecordLines& operator=(const RecordLines&) = delete;

  // After kEnd or kUnreadable every further call gives the same.
  Next Read(std::string& record);

  // Bytes taken from the file so far.
  std::uintmax_t BytesRead() const { return bytes_read_; }
  // The errno of the open or read that failed (kUnreadable), else 0.
  int Error() const { return error_; }

 private:
  enum class Fill { kData, kEnd, kFailed };
  Fill Refill();
  Fill SkipToLineEnd();  // kData: past the next line feed

  int fd_ = -1;
  std::vector<char> chunk_;
  std::size_t begin_ = 0, end_ = 0;
  std::uintmax_t bytes_read_ = 0;
  int error_ = 0;
  bool done_ = false;
  Next last_ = Next::kEnd;
};

// Reads the whole file through RecordLines: true when every line is a record
// or an overlong one (a damaged record, not a damaged file).
// `bytes_read` gets what was read (for a caller that spreads its work).
bool ReplayFileWellFormed(const std::filesystem::path& path, std::uintmax_t& bytes_read);

}  // namespace kov
