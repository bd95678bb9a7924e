#include "common/files/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/regular_file.h"
#include "common/files/system_reason.h"

namespace kov {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  // Read by its size into one buffer; a file that grows meanwhile, or one
  // whose size the system does not know (a pipe), is read on to its end.
  std::string whole;
  std::size_t size = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  whole.resize(size > 0 ? size + 1 : 1 << 16);
  std::size_t have = 0;
  bool ok = true;
  for (;;) {
    if (have == whole.size()) whole.resize(whole.size() * 2);
    const ssize_t n = ::read(fd, whole.data() + have, whole.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok) return false;
  whole.resize(have);
  bytes = std::move(whole);
  return true;
}

}  // namespace kov

namespace kov {

std::string ReadWholeFileOrReason(const std::filesystem::path& path, std::string& bytes) {
  if (std::string why = WhyNotARegularFile(path); !why.empty()) return why;
  errno = 0;
  if (ReadWholeFile(path, bytes)) return {};
  return SystemReason(errno != 0 ? errno : EIO);
}

std::string UnreadableText(std::string_view shown, std::string_view reason) {
  return std::string(shown) + " を読めません（" + std::string(reason) + "）";
}

}  // namespace kov
