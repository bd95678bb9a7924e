#include "common/replaced_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kov {
namespace {

// A name no other ReplacedFile of any process uses: hidden, with the process id
// and a counter, and not ending in the target's extension so that folder
// listings of "*.dat" do not pick it up.
std::filesystem::path CreateTempBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path temp = target.parent_path() / ("." + target.filename().string() + "." +
                                                          std::to_string(getpid()) + "-" +
                                                          std::to_string(counter++) + ".new");
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return temp;
    }
    if (errno != EEXIST)
      throw std::runtime_error("cannot create " + temp.string() + ": " + std::strerror(errno));
  }
  throw std::runtime_error("cannot find a free temporary name beside " + target.string());
}

}  // namespace

ReplacedFile::ReplacedFile(std::filesystem::path target) : target_(std::move(target)) {
  temp_ = CreateTempBeside(target_);
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    throw std::runtime_error("cannot open " + temp_.string());
  }
  open_ = true;
}

ReplacedFile::~ReplacedFile() { Abandon(); }

void ReplacedFile::Write(std::string_view bytes) {
  if (!open_) throw std::logic_error("write after commit or abandon: " + target_.string());
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) throw std::runtime_error("cannot write the new " + target_.string());
}

void ReplacedFile::Commit() {
  if (!open_) throw std::logic_error("commit after commit or abandon: " + target_.string());
  out_.flush();
  bool written = static_cast<bool>(out_);
  out_.close();
  written = written && !out_.fail();
  std::error_code ec;
  if (written) std::filesystem::rename(temp_, target_, ec);
  if (!written || ec) {
    Abandon();
    throw std::runtime_error("cannot replace " + target_.string() + (ec ? ": " + ec.message() : ""));
  }
  open_ = false;
}

void ReplacedFile::Abandon() {
  if (out_.is_open()) out_.close();
  if (!open_) return;
  open_ = false;
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

}  // namespace kov
