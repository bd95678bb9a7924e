#pragma once
// Ending the program at once (the main window's picture, a missing model
// package at the extended-structure button). Everything that ends the program
// goes through EndProgram so that tests can catch it instead.
#include <functional>

namespace kov {

// Leaves the event loop at once: open windows go away with the application,
// without asking them first.
void EndProgram();

// Replaces what EndProgram does (tests record the call); an empty function
// restores the real ending.
void SetProgramEndHandler(std::function<void()> handler);

}  // namespace kov
