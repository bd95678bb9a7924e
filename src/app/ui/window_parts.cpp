#include "app/ui/window_parts.h"

#include "outputs/race_writers.h"
#include "prediction/ui/yosokekkathisweekn.h"
#include "viewers/ui/kakoso_opener.h"

namespace kov {

void InstallWindowParts() { InstallPredictionWindowParts({StandardRaceWriters(), OpenKakoso}); }

}  // namespace kov
