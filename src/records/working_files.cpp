#include "records/working_files.h"

#include <algorithm>
#include <stdexcept>

namespace kov {

std::string RaceKey(const RaceId16& id) { return id.Year + id.MonthDay + id.JyoCD + id.RaceNum; }

std::string_view CheckedFileNamePart(std::string_view part) {
  bool unsafe = part.empty() || part == "." || part == ".." ||
                std::any_of(part.begin(), part.end(), [](char c) {
                  return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                });
  if (unsafe) throw std::invalid_argument("unfit for a file name: \"" + std::string(part) + "\"");
  return part;
}

std::string UmagotoFile(std::string_view ketto_num) {
  return std::string(wf::kUmagotoFolder) + "/" + std::string(CheckedFileNamePart(ketto_num)) + ".dat";
}

}  // namespace kov
