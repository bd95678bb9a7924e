#include "common/files/id_list_file.h"

#include <stdexcept>

namespace kov {

std::string IdListLine(std::string_view id) {
  if (id.find_first_of("\"\r\n") != std::string_view::npos)
    throw std::invalid_argument("id unfit for an id list: " + std::string(id));
  return "\"" + std::string(id) + "\"\r\n";
}

IdListFile::IdListFile(std::filesystem::path path, Start start) : path_(std::move(path)) {
  out_.open(path_, std::ios::binary | (start == Start::kEmpty ? std::ios::trunc : std::ios::app));
  if (!out_) throw std::runtime_error("cannot open " + path_.string());
}

IdListFile::~IdListFile() {
  if (out_.is_open()) out_.close();
}

void IdListFile::Append(std::string_view id) {
  if (!out_.is_open()) throw std::logic_error("append after close: " + path_.string());
  out_ << IdListLine(id);
  if (!out_) throw std::runtime_error("cannot write to " + path_.string());
}

void IdListFile::Close() {
  if (!out_.is_open()) return;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok || out_.fail()) throw std::runtime_error("cannot write to " + path_.string());
}

std::vector<std::string> IdListFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::vector<std::string> ids;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    ids.push_back(std::move(line));
  }
  return ids;
}

}  // namespace kov
