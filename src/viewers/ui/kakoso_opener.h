#pragma once
// Opening the past-runs window from the race display's race-detail grids.
#include <string>

namespace kov {

// Keeps the clicked cell's text in SelectedCellText and shows the shared
// window Kakoso: loaded with that text when it is not open, only brought to
// the front when it is (it then still shows the horse it was loaded with).
void OpenKakoso(const std::string& selected_cell_text);

}  // namespace kov
