#include "viewers/whole_file.h"

#include <filesystem>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/read_whole_file.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"

namespace kov {

namespace {

// The size is compared first: most files that change, change their length.
bool Holds(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != bytes.size() || ec) return false;
  std::string old;
  return ReadWholeFile(path, old) && old == bytes;
}

}  // namespace

bool ReplaceWholeFile(std::string_view relative, std::string_view bytes, StepNotes& notes) {
  const std::string path = AppFile(relative);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec) && Holds(path, bytes)) return true;
  try {
    ReplacedFile file(path);
    file.Write(bytes);
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    notes.Failure(MessageOf(e));
    return false;
  }
}

}  // namespace kov
