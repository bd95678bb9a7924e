#include "common/jv_record_line_file.h"

#include <stdexcept>

namespace kov {

void WriteJvRecordLine(std::ostream& out, std::string_view record) {
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
  if (record.size() < 2 || record.substr(record.size() - 2) != "\r\n") out.write("\r\n", 2);
}

JvRecordLineFile::JvRecordLineFile(std::filesystem::path path, Start start) : path_(std::move(path)) {
  out_.open(path_, std::ios::binary | (start == Start::kEmpty ? std::ios::trunc : std::ios::app));
  if (!out_) throw std::runtime_error("cannot open " + path_.string());
}

JvRecordLineFile::~JvRecordLineFile() {
  if (out_.is_open()) out_.close();
}

void JvRecordLineFile::Append(std::string_view record) {
  if (!out_.is_open()) throw std::logic_error("append after close: " + path_.string());
  WriteJvRecordLine(out_, record);
  if (!out_) throw std::runtime_error("cannot write to " + path_.string());
}

void JvRecordLineFile::Close() {
  if (!out_.is_open()) return;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok || out_.fail()) throw std::runtime_error("cannot write to " + path_.string());
}

JvRecordLineReader::JvRecordLineReader(const std::filesystem::path& path) : in_(path, std::ios::binary) {
  if (!in_) throw std::runtime_error("cannot open " + path.string());
}

bool JvRecordLineReader::Next(std::string& line) {
  if (!std::getline(in_, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace kov
