#include "outputs/race_page_names.h"

#include "common/files/safe_file_name.h"
#include "common/text/cp932.h"
#include "outputs/site_settings.h"

namespace kov {

std::string RacePageStem(const PageStrings& p, std::string_view race_number) {
  return SafeFileNamePart(DecodeCp932(p.Year + p.MonthDay + "_" + p.CourseWord + "_r") + std::string(race_number));
}

std::string RacePageAddress(const PageStrings& p, std::string_view race_number) {
  return std::string(site::kSiteUrl) + "/expectation/" + PercentEncoded(RacePageStem(p, race_number)) + ".html";
}

std::string PercentEncoded(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace kov
