#include "common/files/jv_record_file.h"

#include <cerrno>
#include <stdexcept>

#include "common/files/system_reason.h"

namespace kov {

JvRecordFile::JvRecordFile(std::filesystem::path path, std::size_t record_length, Access access)
    : path_(std::move(path)), length_(record_length), access_(access) {
  if (length_ == 0) throw std::invalid_argument(path_.string() + " のレコード長が 0 です");
  if (access_ == Access::kReadOnly) {
    if (!std::filesystem::exists(path_)) return;  // no records; Read refuses every number
    file_.open(path_, std::ios::binary | std::ios::in);
  } else {
    { std::ofstream create(path_, std::ios::binary | std::ios::app); }  // a missing file starts empty
    file_.open(path_, std::ios::binary | std::ios::in | std::ios::out);
  }
  if (!file_) {
    const std::string reason = SystemReason(errno);
    throw FileError(path_.filename().string() + " を開けません（" + reason + "）", reason);
  }
  std::error_code ec;
  size_ = std::filesystem::file_size(path_, ec);
  if (ec) {
    const std::string reason = SystemReason(ec);
    throw FileError(path_.filename().string() + " の長さを読めません（" + reason + "）", reason);
  }
}

JvRecordFile::~JvRecordFile() {
  if (file_.is_open()) file_.close();
}

void JvRecordFile::Fail(std::string_view operation, std::size_t record) {
  const std::string reason = SystemReason(errno != 0 ? errno : EIO);
  std::string text = path_.filename().string() + " の";
  if (record > 0) text += "レコード " + std::to_string(record) + " の";
  throw FileError(text + std::string(operation) + "に失敗しました（" + reason + "）", reason);
}

// Seeks only when needed, so that consecutive appends fill the stream's buffer
// instead of flushing at every record.
void JvRecordFile::MoveTo(LastOp op, std::uint64_t offset) {
  const std::size_t record = static_cast<std::size_t>(offset / length_) + 1;
  const std::string_view operation = op == LastOp::kRead ? "読み込み" : "書き込み";
  if (!file_.is_open()) {
    errno = EBADF;  // closed already
    Fail(operation, record);
  }
  if (op == last_op_ && offset == offset_) return;
  if (op == LastOp::kRead)
    file_.seekg(static_cast<std::streamoff>(offset));
  else
    file_.seekp(static_cast<std::streamoff>(offset));
  if (!file_) Fail(std::string(operation) + "位置への移動", record);
  last_op_ = op;
  offset_ = offset;
}

std::string JvRecordFile::Read(std::size_t number) {
  if (number < 1 || number > Count())
    throw std::out_of_range(path_.string() + " にレコード " + std::to_string(number) + " はありません（" +
                            std::to_string(Count()) + " 件）");
  std::uint64_t offset = static_cast<std::uint64_t>(number - 1) * length_;
  MoveTo(LastOp::kRead, offset);
  std::string image(length_, '\0');
  file_.read(image.data(), static_cast<std::streamsize>(length_));
  if (static_cast<std::size_t>(file_.gcount()) != length_) {
    file_.clear();
    last_op_ = LastOp::kNone;
    Fail("読み込み", number);
  }
  offset_ = offset + length_;
  return image;
}

void JvRecordFile::Write(std::size_t number, std::string_view image) {
  if (access_ == Access::kReadOnly) throw std::logic_error(path_.string() + " は読み取り専用で開いたレコードファイルです");
  if (image.size() != length_)
    throw std::invalid_argument(path_.string() + " のレコード長 " + std::to_string(length_) + " バイトに " +
                                std::to_string(image.size()) + " バイトのレコードは書けません");
  if (number < 1 || number > Count() + 1)
    throw std::out_of_range(path_.string() + " の末尾より先のレコード " + std::to_string(number) + " です");
  std::uint64_t offset = static_cast<std::uint64_t>(number - 1) * length_;
  MoveTo(LastOp::kWrite, offset);
  file_.write(image.data(), static_cast<std::streamsize>(length_));
  if (!file_) Fail("書き込み", number);
  offset_ = offset + length_;
  if (offset_ > size_) size_ = offset_;
}

std::size_t JvRecordFile::Append(std::string_view image) {
  std::size_t number = Count() + 1;
  Write(number, image);
  return number;
}

void JvRecordFile::Close() {
  if (!file_.is_open()) return;
  file_.flush();
  bool ok = static_cast<bool>(file_);
  file_.close();
  if (!ok || file_.fail()) Fail("書き込み", 0);
}

std::vector<std::string> ReadAllRecords(const std::filesystem::path& path, std::size_t record_length) {
  JvRecordFile file(path, record_length, JvRecordFile::Access::kReadOnly);
  std::vector<std::string> records;
  records.reserve(file.Count());
  for (std::size_t k = 1; k <= file.Count(); ++k) records.push_back(file.Read(k));
  return records;
}

}  // namespace kov
