// The fixed-length record file and the record-line file over any file content.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "common/files/jv_record_line_file.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  if (size == 0) return 0;
  fuzz::FreshAppFolder();
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  const std::size_t length = 1 + data[0] % 64;
  fuzz::WriteAppFile("records.dat", bytes);
  fuzz::WriteAppFile("lines.dat", bytes);

  JvRecordFile file(AppFile("records.dat"), length);
  if (file.Count() != bytes.size() / length) std::abort();
  for (std::size_t k = 1; k <= file.Count(); ++k)
    if (file.Read(k) != bytes.substr((k - 1) * length, length)) std::abort();
  const std::size_t appended = file.Append(std::string(length, 'x'));
  if (file.Read(appended) != std::string(length, 'x')) std::abort();
  try {
    file.Read(appended + 1);
    std::abort();
  } catch (const std::out_of_range&) {
  }
  file.Close();

  // Lines hold no line-end byte, and together with their ends make the whole file.
  JvRecordLineReader lines(AppFile("lines.dat"));
  std::string line;
  std::size_t bytes_in_lines = 0;
  while (lines.Next(line)) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    bytes_in_lines += line.size();
  }
  std::size_t line_end_bytes = 0;
  for (char c : bytes) line_end_bytes += (c == '\r' || c == '\n') ? 1 : 0;
  if (bytes_in_lines + line_end_bytes != bytes.size()) std::abort();

  JvRecordLineFile out(AppFile("written.dat"), JvRecordLineFile::Start::kEmpty);
  out.Append(bytes);
  out.Close();
  return 0;
}
