#pragma once
// Opening the past-runs window from the race display's race-detail grids.
#include <string>

namespace kov {

// Shows the shared window Kakoso: made and loaded with the clicked cell's text
// when it is not open, only brought to the front when it is (it then still
// shows the horse it was loaded with).
void OpenKakoso(const std::string& selected_cell_text);

}  // namespace kov
