// The race display over any KAIME text files, runner file and record files:
// the input is cut into the race's sort file, its four point sort files, its
// 馬連 odds table, its runner file RACE/<key>.dat, the payout files of the
// results and of the real-time fetch and the sorted race file; the first byte
// says whether the week's results are in and which race list item is
// selected. The grids keep their designed sizes, the ranks stay at horse
// numbers 1..18, and nothing but the entry-key list is written.
#include <cstdint>
#include <memory>
#include <string>

#include "prediction/prediction_state.h"
#include "prediction/race_display_bet_grids.h"
#include "prediction/race_selection.h"
#include "records/race_horse_record.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"

namespace {

constexpr const char* kKey = "202411020501";

void RequireSize(const kov::GridCells& grid, const kov::GridCells& design, const char* what) {
  kov::fuzz::Require(grid.Rows() == design.Rows() && grid.Cols() == design.Cols(), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  if (size == 0) return 0;
  fuzz::FreshAppFolder();
  const uint8_t flags = data[0];
  const auto parts = fuzz::Parts(fuzz::AsText(data + 1, size - 1), 10);
  const std::string kaime = std::string(wf::kKaimeFolder) + "/" + kKey;
  const std::string files[] = {kaime + "SORT.dat",          kaime + "UMARENSORT.dat", kaime + "UMATANSORT.dat",
                               kaime + "SANRENSORT.dat",    kaime + "SANRENTANSORT.dat",
                               kaime + "UMARENODDS.dat",    std::string(wf::kRaceFolder) + "/" + kKey + ".dat",
                               std::string(wf::kHrThisWeek), std::string(wf::kHrRealTime), std::string(wf::kRaSorted)};
  for (std::size_t i = 0; i < parts.size(); ++i) fuzz::WriteAppFile(files[i], parts[i]);

  auto state = std::make_unique<PredictionState>();
  state->ResultsConfirmed = flags & 1;
  auto display = std::make_unique<RaceDisplay>();
  // The race's own item, or one whose key names no file.
  const std::string item = (flags & 2) ? std::string("第1R ") + kKey : std::string("第1R 20241102 /..");
  SelectRace(*display, *state, item, 1 + (flags >> 2) % 3);
  // A second selection reads the kept records again.
  SelectRace(*display, *state, item, 1);

  const BetGrids design = BetGridsDesign();
  RequireSize(display->bets.umaren, design.umaren, "the 馬連 grid changed its size");
  RequireSize(display->bets.umatan, design.umatan, "the 馬単 grid changed its size");
  RequireSize(display->bets.sanren, design.sanren, "the 3連複 grid changed its size");
  RequireSize(display->bets.santan, design.santan, "the 3連単 grid changed its size");
  const DetailGrids details;
  RequireSize(display->details.grid1, details.grid1, "the first detail grid changed its size");
  RequireSize(display->details.grid2, details.grid2, "the second detail grid changed its size");
  RequireSize(display->haito, HaitoGridDesign(), "the payout grid changed its size");
  Require(state->YosoJuni[0].empty(), "a rank put at horse number 0");

  Require(ReadPointCodes(kKey, PointSortKind::kUmaren, kPairPointRows).size() <= kPairPointRows,
          "more point codes than the grid holds");
  Require(ReadPointCodes(kKey, PointSortKind::kSanrentan, kTrioPointRows).size() <= kTrioPointRows,
          "more point codes than the grid holds");
  ReadOddsTable(kKey, OddsBetType::kUmaren);
  const std::size_t runner_bytes = parts.size() > 6 ? parts[6].size() : 0;
  Require(ReadRaceHorseFile(kKey).size() == runner_bytes / kRaceHorseLength, "a runner file read as other records");
  for (std::size_t i = 0; i < parts.size(); ++i)
    Require(fuzz::ReadAppFile(files[i]) == parts[i], "the race display changed a file it only reads");
  fuzz::CheckFolderAfterStep();
  return 0;
}
