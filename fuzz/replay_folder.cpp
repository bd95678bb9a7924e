// The data service's replay folder: the input is cut into record files of
// the race data (with a damage marker when asked for) and one real-time file,
// and sessions read them to the end as the fetches do.
#include <cstdint>
#include <string>

#include "acquisition/replay_data_service.h"
#include "support/fuzz_folder.h"

namespace {

void ReadToTheEnd(kov::ReplayDataService& service) {
  std::string record, file_name;
  int32_t buffer = 110000;
  for (int reads = 0; reads < 2000; ++reads) {
    const int32_t result = service.Read(record, buffer, file_name);
    if (result == 0) return;
    if (result == kov::ReplayDataService::kDamagedContent || result == kov::ReplayDataService::kDamagedDownload) {
      service.DeleteFile(file_name);
      return;
    }
    if (result < -1) return;
    service.Status();
  }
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
  for (std::size_t i = 0; i < parts.size(); ++i) fuzz::WriteAppFile(names[i], parts[i]);
  if (flags & 1) fuzz::WriteAppFile("JVLINK/RACE/SE002.txt.damaged", flags & 2 ? "-402\r\n" : "");

  ReplayDataService service;
  if (service.Init("UNKNOWN") != 0) return 0;
  int32_t read_count = 0, download_count = 0;
  std::string last;
  for (int session = 0; session < 2; ++session) {
    if (service.Open("TOKURACE", "20200101000000", 1 + (flags >> 2) % 4, read_count, download_count, last) == 0) {
      ReadToTheEnd(service);
    }
    service.Close();
  }
  if (service.RealTimeOpen("0B12", "2020072505020301") == 0) ReadToTheEnd(service);
  service.Close();
  return 0;
}
