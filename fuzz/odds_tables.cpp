// The odds line reader and the table builder: the input is cut into the four
// line files of this week's odds, and the tables are built from them.
#include <cstdint>
#include <cstdlib>

#include "acquisition/odds_tables.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  fuzz::FreshAppFolder();
  const char* const files[] = {"O6THISWEEKN.dat", "O5THISWEEKN.dat", "O4THISWEEKN.dat", "O2THISWEEKN.dat"};
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 4);
  for (std::size_t i = 0; i < parts.size(); ++i) fuzz::WriteAppFile(files[i], parts[i]);
  OddsTablesReport report = BuildOddsTables(OddsSource::kThisWeek);
  report.NoticeText();
  report.NoticeDetails();
  report.BoardText("end");
  for (const char* odds : {"0001234", "-------", "0001x00"}) OddsValue(odds);
  OddsValue(parts.front().substr(0, 7));
  return 0;
}
