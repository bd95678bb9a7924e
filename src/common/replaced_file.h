#pragma once
// Builds a new version of a working file beside it and puts it in place in one
// step, so that readers see either the old file or the complete new one, never
// a half-written one. Until Commit the target is untouched; a ReplacedFile that
// is destroyed without Commit (an exception, a step that gives up) leaves the
// old file as it was and removes its temporary file.
//
//   ReplacedFile out(AppFile("RATHISWEEKN.dat"));
//   for (...) out.Write(PackRaRecord(ra));
//   out.Commit();
//
// A step that needs random access to the new file (reading back what it
// wrote) may open a JvRecordFile on TempPath(), and must Close() it before Commit.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

namespace kov {

class ReplacedFile {
 public:
  // Creates an empty temporary file in the target's folder. Throws
  // std::runtime_error when it cannot (missing folder, no permission).
  explicit ReplacedFile(std::filesystem::path target);
  ~ReplacedFile();  // abandons unless committed
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& TempPath() const { return temp_; }

  // Buffered writing of the new content.
  void Write(std::string_view bytes);
  std::ostream& Stream() { return out_; }

  // Writes out the buffer and renames the new file over the target. On failure
  // throws std::runtime_error; the target is then unchanged and the temporary
  // file removed.
  void Commit();
  // Drops the new content; the target is unchanged. Safe to call twice.
  void Abandon();

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::ofstream out_;
  bool open_ = false;
};

}  // namespace kov
