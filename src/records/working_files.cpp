#include "records/working_files.h"

#include <algorithm>
#include <stdexcept>

#include "common/text/numbers.h"

namespace kov {

std::string RaceKey(const RaceId16& id) { return id.Year + id.MonthDay + id.JyoCD + id.RaceNum; }

std::string_view CheckedFileNamePart(std::string_view part) {
  bool unsafe = part.empty() || part == "." || part == ".." ||
                std::any_of(part.begin(), part.end(), [](char c) {
                  return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                });
  if (unsafe) throw std::invalid_argument("ファイル名に使えません: \"" + std::string(part) + "\"");
  return part;
}

std::string_view CheckedIdPart(std::string_view id, std::size_t width) {
  if (id.size() != width || !AllDigits(id))
    throw std::invalid_argument(std::to_string(width) + " 桁の数字ではありません: \"" + std::string(id) + "\"");
  return id;
}

std::string UmagotoFile(std::string_view ketto_num) {
  return std::string(wf::kUmagotoFolder) + "/" + std::string(CheckedIdPart(ketto_num, kKettoNumWidth)) + ".dat";
}

}  // namespace kov
