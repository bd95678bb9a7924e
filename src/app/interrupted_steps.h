#pragma once
// What the program does first when it starts, once it holds its folder: a
// step that was killed or cut off by a power failure while it put its files
// in place is finished (past the moment its run counted as done) or undone
// (before it), so that no later step and no viewer reads a mix of two runs.
#include <filesystem>
#include <string>

#include "common/files/step_stagings.h"
#include "presentation/step_notes.h"

namespace kov {

// The sentences the operator reads, naming the step by its mark.
std::string StepFinishedText(const StepStaging& step);
std::string StepUndoneText(const StepStaging& step);

// Settles what every staging step left under `root`, each told in `notes` as a notice.
void SettleInterruptedSteps(const std::filesystem::path& root, StepNotes& notes);

}  // namespace kov
