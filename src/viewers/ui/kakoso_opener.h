#pragma once
// Opens the past-runs viewer Kakoso from a click on a race-detail cell of the
// prediction window. `selected_cell_text` is the clicked cell's text (UTF-8),
// already stored in SelectedCellText; for a horse-name cell its last 16
// characters are the horse's extended file name (KettoNum + "EX.dat"). The
// viewer is a shared window: while it is open a further call only raises it.
#include <string>

namespace kov {

void OpenKakoso(const std::string& selected_cell_text);

}  // namespace kov
