#include "outputs/day_file.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "records/working_files.h"

namespace kov {

bool IsDayKey(std::string_view day_key) {
  return day_key.size() == 14 && std::all_of(day_key.begin(), day_key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

DayFile::DayFile(std::string folder, std::string plain_base, std::string results_base,
                 std::set<std::filesystem::path>& created)
    : folder_(std::move(folder)),
      plain_base_(std::move(plain_base)),
      results_base_(std::move(results_base)),
      created_(created) {}

bool DayFile::Begin(std::string_view day_key, bool results_mode) {
  block_.clear();
  if (!IsDayKey(day_key)) {
    path_.clear();
    throw std::invalid_argument("開催日キーが正しくありません: \"" + std::string(day_key) + "\"");
  }
  path_ = AppFile(folder_ + "/" + std::string(day_key) + (results_mode ? results_base_ : plain_base_));
  is_new_ = created_.count(path_) == 0;
  return is_new_;
}

bool DayFile::BeginNamed(std::string_view file_name) {
  block_.clear();
  path_.clear();
  path_ = AppFile(folder_ + "/" + std::string(CheckedFileNamePart(file_name)));
  is_new_ = created_.count(path_) == 0;
  return is_new_;
}

void DayFile::Commit() {
  if (path_.empty()) throw std::logic_error("a day file block was committed without Begin");
  std::ofstream out(path_, std::ios::binary | (is_new_ ? std::ios::trunc : std::ios::app));
  if (out) out.write(block_.data(), static_cast<std::streamsize>(block_.size()));
  if (out) out.close();
  if (!out) throw std::runtime_error("ファイルに書き込めません: " + path_.string());
  if (is_new_) created_.insert(path_);
  is_new_ = false;
  block_.clear();
}

}  // namespace kov
