// The data service's replay folder: the input is cut into record files of
// the race data (with a damage marker when asked for) and one real-time file,
// and sessions read them to the end as the fetches do. The files are read in
// chunks: a flag stretches the first file past a chunk and past the longest
// record, another checks the files a byte's worth per status call, as a slow
// download would. No record delivered is longer than the longest record; one
// that does not end in a line feed is cut to the longest record or is the last
// of its file (a line that is no record comes as it is, for the fetch to
// name); a real-time session delivers only well-formed lines (or overlong ones
// cut); and the status must count up to the download count.
#include <cstdint>
#include <string>

#include "acquisition/replay_data_service.h"
#include "acquisition/replay_record_lines.h"
#include "support/fuzz_folder.h"

namespace {

void ReadToTheEnd(kov::ReplayDataService& service, bool real_time) {
  std::string record, file_name;
  int32_t buffer = 110000;
  bool unended = false;  // the last record had no line feed and was not cut: its file must end there
  for (int reads = 0; reads < 2000; ++reads) {
    const int32_t result = service.Read(record, buffer, file_name);
    if (result > 0) {
      if (static_cast<std::size_t>(result) != record.size()) kov::fuzz::Fail("a read's size is not its record's");
      if (record.size() > kov::kLongestRecordLine) kov::fuzz::Fail("a record longer than the longest was delivered");
      if (unended) kov::fuzz::Fail("a record came after one its file should have ended with");
      unended = record.back() != '\n' && record.size() != kov::kLongestRecordLine;
      // A line longer than any record comes as its first bytes, cut to the longest.
      if (real_time && !kov::WellFormedRecordLine(record) && record.size() != kov::kLongestRecordLine)
        kov::fuzz::Fail("a real-time record that is no well-formed line, nor an overlong one cut, was delivered");
    } else {
      unended = false;
    }
    if (result == 0) return;
    if (result == kov::ReplayDataService::kDamagedContent || result == kov::ReplayDataService::kDamagedDownload) {
      service.DeleteFile(file_name);
      return;
    }
    if (result < -1) return;
    service.Status();
  }
}

// Status until it reports every file checked; it must never go back nor beyond.
void WaitForTheDownload(kov::ReplayDataService& service, int32_t download_count) {
  int32_t last = 0;
  for (int calls = 0; calls <= download_count + 1; ++calls) {
    const int32_t status = service.Status();
    if (status < last || status > download_count) kov::fuzz::Fail("the status went back or beyond the count");
    last = status;
    if (status == download_count) return;
  }
  kov::fuzz::Fail("the status did not reach the download count, one file per call at least");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  if (size == 0) return 0;
  fuzz::FreshAppFolder();
  const uint8_t flags = data[0];
  const auto parts = fuzz::Parts(fuzz::AsText(data + 1, size - 1), 4);
  const char* const names[] = {"JVLINK/RACE/RA001.txt", "JVLINK/RACE/SE002.txt", "JVLINK/TOKU/TK003.txt",
                               "JVLINK/RT/0B12/2020072505020301.txt"};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string bytes(parts[i]);
    // Stretched past a chunk of the reader and past the longest record.
    if (i == 0 && (flags & 64) && !bytes.empty())
      while (bytes.size() < kLongestRecordLine + 70000) bytes += parts[i];
    fuzz::WriteAppFile(names[i], bytes);
  }
  if (flags & 1) fuzz::WriteAppFile("JVLINK/RACE/SE002.txt.damaged", flags & 2 ? "-402\r\n" : "");

  ReplayDataService service("", flags & 128 ? 1 : ReplayDataService::kCheckedBytesPerStatus);
  if (service.Init("UNKNOWN") != 0) return 0;
  int32_t read_count = 0, download_count = 0;
  std::string last;
  for (int session = 0; session < 2; ++session) {
    if (service.Open("TOKURACE", "20200101000000", 1 + (flags >> 2) % 4, read_count, download_count, last) == 0) {
      if (flags & 32) WaitForTheDownload(service, download_count);
      ReadToTheEnd(service, false);
    }
    service.Close();
  }
  if (service.RealTimeOpen("0B12", "2020072505020301") == 0) ReadToTheEnd(service, true);
  service.Close();
  return 0;
}
