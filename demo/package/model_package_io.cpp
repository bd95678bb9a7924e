#include "package/model_package_io.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

namespace kov::demo::pkg {

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

std::string Digits(long long value, std::size_t width) {
  long long largest = 1;
  for (std::size_t i = 0; i < width; ++i) largest *= 10;
  value = std::clamp(value, 0LL, largest - 1);
  std::string s = std::to_string(value);
  return std::string(width - s.size(), '0') + s;
}

std::vector<std::string> DistinctKeys(const std::vector<std::string>& keys, std::size_t width) {
  std::vector<std::string> distinct;
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    std::string padded = Padded(key, width);
    if (padded.find_first_not_of(' ') == std::string::npos) continue;
    if (seen.insert(padded).second) distinct.push_back(padded);
  }
  return distinct;
}

}  // namespace kov::demo::pkg
