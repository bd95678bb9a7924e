#include "common/files/id_list_file.h"

#include <cerrno>
#include <stdexcept>

#include "common/files/read_whole_file.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"

namespace kov {
namespace {
constexpr std::size_t kIdWidth = 10;
}  // namespace

std::string IdListLine(std::string_view id) {
  if (id.find_first_of("\"\r\n") != std::string_view::npos)
    throw std::invalid_argument("ID リストに書けない ID です: " + std::string(id));
  return "\"" + std::string(id) + "\"\r\n";
}

IdListFile::IdListFile(std::filesystem::path path, Start start) : path_(std::move(path)) {
  out_.open(path_, std::ios::binary | (start == Start::kEmpty ? std::ios::trunc : std::ios::app));
  if (!out_) throw std::runtime_error(path_.string() + " を開けません");
}

IdListFile::~IdListFile() {
  if (out_.is_open()) out_.close();
}

void IdListFile::Append(std::string_view id) {
  if (!out_.is_open()) throw std::logic_error("append after close: " + path_.string());
  out_ << IdListLine(id);
  if (!out_) throw std::runtime_error(path_.string() + " に書き込めません");
}

void IdListFile::Close() {
  if (!out_.is_open()) return;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok || out_.fail()) throw std::runtime_error(path_.string() + " に書き込めません");
}

std::vector<std::string> IdListFile::Read(const std::filesystem::path& path) {
  std::vector<std::string> problems;
  std::vector<std::string> ids = Read(path, path.string(), problems);
  if (!problems.empty()) throw std::runtime_error(problems.front());
  return ids;
}

std::vector<std::string> IdListFile::Read(const std::filesystem::path& path, std::string_view shown,
                                          std::vector<std::string>& problems) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::string reason = SystemReason(errno != 0 ? errno : EIO);
    throw FileError(UnreadableText(shown, reason), reason);
  }
  std::vector<std::string> ids;
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const bool quoted = line.size() == kIdWidth + 2 && line.front() == '"' && line.back() == '"';
    const std::string id = quoted ? line.substr(1, kIdWidth) : "";
    if (!quoted || id.find_first_of("\"\r\n") != std::string::npos || id.find('\0') != std::string::npos) {
      // A stray line would name a horse that has no files, or none at all.
      problems.push_back(std::string(shown) + " の " + std::to_string(number) + " 行目「" + DecodeCp932(line.substr(0, 40)) +
                         "」は引用符に囲まれた 10 文字の番号ではありません。この行は使いませんでした。");
      continue;
    }
    ids.push_back(id);
  }
  if (in.bad()) throw FileError(UnreadableText(shown, SystemReason(EIO)), SystemReason(EIO));
  return ids;
}

}  // namespace kov
