#pragma once
// The big-payout hit list TekichuList, built headless: every hit that the
// past days' result files TEKICHU/<DayKey>lupRCM.txt record goes into
// TEKICHU/ATARILIST.txt, and those paying more than 10,000 yen (万馬券) into the
// grid tekichuFG, one row each, in search order (newest date first) and file
// order. After a 馬連 hit the race's first 単勝, 複勝 and 枠連 payouts are added
// to the file too.
#include "presentation/step_notes.h"
#include "presentation/grid_cells.h"
#include "presentation/status_board.h"

namespace kov {

inline constexpr const char* kAtariListFile = "TEKICHU/ATARILIST.txt";
inline constexpr const char* kBigPayoutNote =
    "的中目はタイム合計法（指数和）で求めています。馬連・馬単は6点区切り、3連複は7点区切り、3連単は42点区切りの3区分（本・準・伏）です。";

// The grid with its 20 headings and widths and no hit row.
GridCells BigPayoutDesign();

struct BigPayoutList {
  GridCells cells;      // the headings and one row per hit over 10,000 yen
  // Failures: the hit list file that could not be written, the day files and
  // the code table that could not be read (ATARILIST.txt is then kept as it
  // was). Notices: names of day files that are no regular file, passed over.
  StepNotes notes;
};

// The load step of TekichuList over the days of 2020 to `newest_year` under
// AppFolder: searches (progress in Text6, letting events through once per
// date), reads the code table once for the course names, walks every day's
// file and replaces ATARILIST.txt whole. Without a TEKICHU folder nothing is
// written or told.
BigPayoutList BuildBigPayoutList(int newest_year, StatusBoard& board);

// The message of the list's opening: how it ended (the hits of the files
// read, the files kept as they were), then its notes; empty when clean.
std::string BigPayoutListMessage(const StepNotes& notes);

}  // namespace kov
