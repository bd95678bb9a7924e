#include "app/web_addresses.h"

#include <cstdio>

#include "common/files/app_folder.h"

namespace kov {

std::string PageAddress(std::string_view page) {
  std::string address = "file://";
  for (unsigned char c : AppFile(page)) {
    bool ascii_alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (ascii_alnum || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      address += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      address += escaped;
    }
  }
  return address;
}

}  // namespace kov
