#pragma once
// Hands the windows of lower layers what they open or call from higher ones
// (the prediction window's writers and past-runs viewer). Called once before
// the main window is shown; the window tests call it too.
namespace kov {

void InstallWindowParts();

}  // namespace kov
