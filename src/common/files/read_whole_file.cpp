#include "common/files/read_whole_file.h"

#include <fstream>
#include <sstream>

namespace kov {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = std::move(s).str();
  return !in.bad();
}

}  // namespace kov
