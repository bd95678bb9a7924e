#pragma once
// The viewers' output files (the day list, the external index, the hit list)
// are built in memory and put in place whole, once: a reader never sees half
// a file, and a file that cannot be written keeps its old content.
#include <string>
#include <string_view>

#include "presentation/step_notes.h"

namespace kov {

// Replaces AppFolder/`relative` with `bytes`. A file that holds these bytes
// already is left as it is (a reopened viewer rewrites hundreds of files that
// did not change). A failure is added to `notes` as a failure (naming the
// file) and the old file stays; returns false then.
bool ReplaceWholeFile(std::string_view relative, std::string_view bytes, StepNotes& notes);

}  // namespace kov
