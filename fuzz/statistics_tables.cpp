// The statistics tables and the breeding and jockey masters of the model
// package over any file content: the first byte chooses the table.
#include <cstdint>
#include <string>

#include "extended/breeding_jockey_masters.h"
#include "records/statistics_layouts.h"
#include "extended/statistics_tables.h"
#include "support/fuzz_folder.h"

namespace {

void LoadAndLook(const char* file, const kov::RecordLayout& layout, std::string_view bytes) {
  using namespace kov;
  fuzz::WriteAppFile(file, bytes);
  StatisticsTable table(file, layout);
  table.Load().Text();
  for (std::size_t n = 1; n <= table.RecordCount() && n <= 8; ++n) {
    StatisticsRecord record = table.Record(n);
    table.Lookup(record.Key());
    for (const auto& [offset, width] : layout.numeric) record.Num(offset);
  }
  table.Lookup(std::string(layout.key_width, ' '));
  if (table.RecordCount() > 0) FoalOrderCode(table, table.Record(1).Key(), bytes.substr(0, 10));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  if (size == 0) return 0;
  fuzz::FreshAppFolder();
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  switch (data[0] % 6) {
    case 0: LoadAndLook(kStallionFile, BloodStatLayout(), bytes); break;
    case 1: LoadAndLook(kKyosobaFile, KyosobaLayout(), bytes); break;
    case 2: LoadAndLook(kKishuSeiseiFile, SeisekiLayout(), bytes); break;
    case 3: LoadAndLook(kHnskFile, HnskLayout(), bytes); break;
    case 4: {
      fuzz::WriteAppFile(kHnMasterFile, bytes);
      HnMasterTable hn;
      hn.Load().Text();
      if (!hn.rows().empty()) hn.FindLast(bytes.substr(0, 10));
      break;
    }
    case 5: {
      const auto parts = fuzz::Parts(bytes, 2);
      fuzz::WriteAppFile("KSTHISWEEKN.dat", parts[0]);
      if (parts.size() > 1) fuzz::WriteAppFile(kKsMasterFile, parts[1]);
      JockeyMasterTable jockeys;
      jockeys.Load().Text();
      break;
    }
  }
  return 0;
}
