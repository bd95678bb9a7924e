#pragma once
// The content of the past-runs window Kakoso, built headless: every extended
// record of one horse side by side, one grid column per run (the latest run
// first) and one row per field of the record, 311 rows in a fixed order. The
// window only shows it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/grid_cells.h"
#include "extended/code_table.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/load_status.h"

namespace kov {

inline constexpr int kKakosoFieldRows = 311;               // rows 1..311 under the header row
inline constexpr int kKakosoRows = kKakosoFieldRows + 1;
inline constexpr int kKakosoCaptionWidth = 2000;           // twips
inline constexpr int kKakosoRunWidth = 1500;               // twips

// A single as the window shows it: cut to four decimals towards minus
// infinity, then written as a single (62.345678 -> "62.3456", -0.12345 ->
// "-0.1235", -0.00004 -> "-0.0001", 0.00004 -> "0"). A value that is not a
// finite number cannot be shown as one and gives the empty text.
std::string FormatSingle4(float value);

// The extended file a clicked race-detail cell names: its last 16 characters
// when they are ten digits followed by "EX.dat" (the horse-name cell ends so);
// nullopt for any other text, which then names no file at all.
std::optional<std::string> ExtendedFileNameOf(std::string_view selected_cell_text);

// The grid as the window is designed: 312 rows by 2 columns, one fixed row
// and one fixed column, no text.
GridCells KakosoDesignCells();

// The caption column, then one column per record from the last record of the
// file (header "前 0走") back to the first. `records` are in file order.
GridCells KakosoCells(const CodeTable& codes, const std::vector<KakudaiKouzoutai>& records);

struct KakosoContent {
  GridCells cells;
  LoadStatus status;  // what could not be read: told to the operator, the rest still shown
};

// Everything the window shows for a clicked cell's text, read from under
// AppFolder: the design alone for an empty text; the caption column alone for
// a text that names no extended file, or names one that is missing or empty;
// otherwise the horse's runs. Never creates or writes a file.
KakosoContent BuildKakosoContent(std::string_view selected_cell_text);

}  // namespace kov
