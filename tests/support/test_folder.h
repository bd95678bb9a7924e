#pragma once
// A temporary application folder for one test: created empty, made the
// program's AppPath/AppFolder, removed again at the end of the test.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kov::testing {

class TempAppFolder {
 public:
  TempAppFolder();
  ~TempAppFolder();
  TempAppFolder(const TempAppFolder&) = delete;
  TempAppFolder& operator=(const TempAppFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  // Whole-file helpers (bytes as they are, no conversion).
  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

// Every file under `root`, subfolders included: relative name ('/' between
// folders) -> bytes.
using FileTree = std::map<std::string, std::string>;
FileTree ReadFileTree(const std::filesystem::path& root);

// Path of the kovalta-demo program built with the tests.
std::string DemoProgram();

}  // namespace kov::testing
