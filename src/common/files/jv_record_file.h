#pragma once
// A file of fixed-length record images (RaRecord 1272, SeRecord 555, ...), no
// header, no trailer. Records are numbered from 1; record k occupies bytes
// (k-1)*L .. k*L-1. Only whole records count: a truncated tail left by an
// interrupted write is not a record, and the next append overwrites it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

class JvRecordFile {
 public:
  enum class Access {
    kReadWrite,  // a missing file is created empty
    kReadOnly,   // a missing file reads as a file without records and is not created
  };
  // Throws std::runtime_error when the file cannot be opened or created.
  JvRecordFile(std::filesystem::path path, std::size_t record_length, Access access = Access::kReadWrite);
  // Flushes; a failure here goes unseen, so writers call Close().
  ~JvRecordFile();
  JvRecordFile(const JvRecordFile&) = delete;
  JvRecordFile& operator=(const JvRecordFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::size_t RecordLength() const { return length_; }
  // Whole records in the file: file length / L, rounded down.
  std::size_t Count() const { return size_ / length_; }

  // Record `number` (1..Count()), exactly L bytes; other numbers throw std::out_of_range.
  std::string Read(std::size_t number);
  // Writes `image` (exactly L bytes, else std::invalid_argument) as record
  // `number` (1..Count()+1, else std::out_of_range). A read-only file throws std::logic_error.
  void Write(std::size_t number, std::string_view image);
  // Writes `image` as record Count()+1 and returns that number.
  std::size_t Append(std::string_view image);
  // Writes out what is buffered and closes the file; throws std::runtime_error
  // when the bytes could not be written. Later calls do nothing.
  void Close();

 private:
  enum class LastOp { kNone, kRead, kWrite };
  void MoveTo(LastOp op, std::uint64_t offset);
  // Throws FileError naming the file, the operation ("読み込み", "書き込み",
  // ...), the record when `record` is not 0, and the system's reason.
  [[noreturn]] void Fail(std::string_view operation, std::size_t record);

  std::filesystem::path path_;
  std::size_t length_;
  Access access_;
  std::uint64_t size_ = 0;  // file length including what is still buffered
  std::fstream file_;
  LastOp last_op_ = LastOp::kNone;
  std::uint64_t offset_ = 0;  // where the stream stands after the last operation
};

// Every whole record of the record file at `path`, in file order; a missing
// file has none and is not created.
std::vector<std::string> ReadAllRecords(const std::filesystem::path& path, std::size_t record_length);

}  // namespace kov
