// Stands in for the past-runs viewer until it is built: the clicked text is
// kept where the viewer will read it.
#include "viewers/ui/kakoso_opener.h"

#include "common/app_folder.h"

namespace kov {

void OpenKakoso(const std::string& selected_cell_text) { SelectedCellText = selected_cell_text; }

}  // namespace kov
