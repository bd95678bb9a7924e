#include "common/files/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/files/regular_file.h"
#include "common/files/system_reason.h"
#include "common/threads/parallel_for.h"
#include "common/threads/thread_count.h"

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

namespace {

// A file of fewer bytes is read in one piece; a bigger one in parts of at least this many.
constexpr std::size_t kBytesPerPart = std::size_t{1} << 20;

// Reads up to `n` bytes at `at` into `to`: the count read (short at the
// file's end). A failed read leaves its errno value in `error`.
std::size_t ReadAt(int fd, char* to, std::size_t n, std::size_t at, int& error) {
  std::size_t have = 0;
  while (have < n) {
    const ssize_t got = ::pread(fd, to + have, n - have, static_cast<off_t>(at + have));
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  return have;
}

}  // namespace

bool WholeFileBytes::Read(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const std::size_t size =
      ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  const std::size_t threads = WorkThreads();
  const std::size_t parts = std::clamp<std::size_t>(size / kBytesPerPart, 1, threads);
  if (size > 0) {
    auto data = std::make_unique_for_overwrite<char[]>(size + 1);
    std::vector<std::size_t> got(parts, 0);
    std::vector<int> errors(parts, 0);
    try {
      ParallelFor(parts, threads, [&](std::size_t p, std::size_t) {
        const std::size_t from = size * p / parts, to = size * (p + 1) / parts;
        got[p] = ReadAt(fd, data.get() + from, to - from, from, errors[p]);
      });
    } catch (...) {
      ::close(fd);
      throw;
    }
    int error = 0;
    bool whole = true;
    for (std::size_t p = 0; p < parts; ++p) {
      error = error != 0 ? error : errors[p];
      whole = whole && got[p] == size * (p + 1) / parts - size * p / parts;
    }
    // Nothing after the size the file had: it did not grow meanwhile.
    whole = whole && error == 0 && ReadAt(fd, data.get() + size, 1, size, error) == 0 && error == 0;
    ::close(fd);
    if (error != 0) {
      errno = error;
      return false;
    }
    if (whole) {
      data_ = std::move(data);
      size_ = size;
      return true;
    }
  } else {
    ::close(fd);
  }
  // Of no known size (empty, or not a regular file), or changed while read: in one piece.
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  data_ = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
  std::copy(bytes.begin(), bytes.end(), data_.get());
  size_ = bytes.size();
  return true;
}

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
