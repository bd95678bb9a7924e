#include "common/files/safe_file_name.h"

namespace kov {

std::string SafeFileNamePart(std::string_view part) {
  std::string safe(part);
  for (std::size_t i = 0; i < safe.size(); ++i) {
    const auto c = static_cast<unsigned char>(safe[i]);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) safe[i] = '_';
  }
  // A lone "." names the folder itself and ".." its parent; longer runs are
  // cut too, so no dot sequence can be read as a step up.
  for (std::size_t i = 0; i < safe.size();) {
    std::size_t end = safe.find_first_not_of('.', i);
    if (end == std::string::npos) end = safe.size();
    const std::size_t run = end - i;
    if (run >= 2 || (run == 1 && safe.size() == 1)) safe.replace(i, run, run, '_');
    i = run > 0 ? end : i + 1;
  }
  return safe;
}

}  // namespace kov
