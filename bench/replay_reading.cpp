// Memory and speed of the replay service over one large records file: the
// file is written into a temporary records folder (default 512 MB of 555-byte
// SE lines), then a session checks it through the status calls and reads every
// record, as ① does. Prints the file's size, the time of the check and of the
// reads, and the process's peak memory, which stays near a chunk and a record
// whatever the file's size.
//
//   bench_replay_reading [MEGABYTES]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "acquisition/replay_data_service.h"

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 512;
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("kovalta-replay-bench-" + std::to_string(getpid()));
  fs::create_directories(folder / "JVLINK" / "RACE");
  const std::string line = "SE" + std::string(551, '7') + "\r\n";
  const long records = megabytes * 1024 * 1024 / static_cast<long>(line.size());
  {
    std::ofstream out(folder / "JVLINK" / "RACE" / "big.txt", std::ios::binary);
    std::string block;
    for (int i = 0; i < 1000; ++i) block += line;
    for (long written = 0; written < records; written += 1000) out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  const auto size = fs::file_size(folder / "JVLINK" / "RACE" / "big.txt");
  const long peak_before = PeakKilobytes();

  kov::ReplayDataService service(folder.string() + "/");
  int32_t read_count = 0, download_count = 0;
  std::string stamp, record, file_name;
  service.Init("BENCH");
  service.Open("RACE", "00000000000000", 2, read_count, download_count, stamp);
  auto start = std::chrono::steady_clock::now();
  int status_calls = 0;
  while (service.Status() < download_count) ++status_calls;
  const double check_seconds = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  long delivered = 0;
  int32_t size_arg = 128000, result;
  while ((result = service.Read(record, size_arg, file_name)) != 0)
    if (result > 0) ++delivered;
    else if (result < -1) break;
  const double read_seconds = SecondsSince(start);
  service.Close();
  fs::remove_all(folder);

  std::printf("replay file: %.0f MB, %ld records delivered (result %d)\n", size / 1048576.0, delivered, result);
  std::printf("check through %d status calls: %.2f s (%.0f MB/s)\n", status_calls + 1, check_seconds,
              size / 1048576.0 / check_seconds);
  std::printf("reads: %.2f s (%.0f MB/s)\n", read_seconds, size / 1048576.0 / read_seconds);
  std::printf("peak memory: %.1f MB before the session, %.1f MB after it\n", peak_before / 1024.0,
              PeakKilobytes() / 1024.0);
  return 0;
}
