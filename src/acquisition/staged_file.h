#pragma once
// A working file rebuilt beside the old one and put in place whole: until
// Commit the target keeps its old content, and a StagedFile dropped without
// Commit leaves the target as it was and no part file behind. (Local to the
// acquisition steps until a program-wide helper takes its place.)
#include <filesystem>
#include <string_view>

namespace kov {

class StagedFile {
 public:
  // Starts an empty part file "<target>.part"; throws std::runtime_error when
  // it cannot be created.
  explicit StagedFile(std::filesystem::path target);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Throws std::runtime_error when the bytes cannot be written.
  void Append(std::string_view bytes);
  // Writes the part file to disk and renames it over the target; throws
  // std::runtime_error on failure (the target then keeps its old content).
  void Commit();

  const std::filesystem::path& target() const { return target_; }

 private:
  [[noreturn]] void Fail(std::string_view what);

  std::filesystem::path target_;
  std::filesystem::path part_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace kov
