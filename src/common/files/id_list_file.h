#pragma once
// Lists of 10-character ids (horses, dams), one per line: the id between double
// quotes, then CR LF.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

class IdListFile {
 public:
  enum class Start { kEmpty, kAppend };
  // Throws std::runtime_error when the file cannot be opened.
  IdListFile(std::filesystem::path path, Start start);
  ~IdListFile();
  IdListFile(const IdListFile&) = delete;
  IdListFile& operator=(const IdListFile&) = delete;

  // Adds the line "<id>" CR LF. An id holding a double quote or a line break
  // would break the list and is refused (std::invalid_argument).
  void Append(std::string_view id);
  // Writes out the buffer; throws std::runtime_error on a write failure.
  void Close();

  // Every id of the file in order, quotes removed; blank lines are skipped.
  // Throws std::runtime_error when the file cannot be opened, or when a line
  // is not one id of 10 characters between double quotes.
  static std::vector<std::string> Read(const std::filesystem::path& path);
  // As Read, but a line that is not one id of 10 characters between double
  // quotes is left out and told in `problems` (UTF-8, naming the file as
  // `shown`, the line and what it holds).
  static std::vector<std::string> Read(const std::filesystem::path& path, std::string_view shown,
                                       std::vector<std::string>& problems);

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

// The line of one id, for lists built through a ReplacedFile.
std::string IdListLine(std::string_view id);

}  // namespace kov
