// The code table over any file content.
#include <cstdint>

#include "extended/code_table.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  fuzz::FreshAppFolder();
  fuzz::WriteAppFile(kCodeTableFile, fuzz::AsText(data, size));
  static CodeTable table;  // large: one for the process
  LoadStatus status = LoadCodeTable(table);
  status.Text();
  if (table.rows_read > 0) {
    const auto& row = table.rows[0];
    LookupCodeTable(table, row[0], row[1], 4);
  }
  LookupCodeTable(table, "2001", "05", 7);
  return 0;
}
