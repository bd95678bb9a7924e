#pragma once
// Enter and Return press the focused push or tool button, as Space does: an
// operator who reaches a button with Tab expects the key that ends every other
// input to press it. Installed once on the application, so that every window
// and dialog, made now or later, answers the same way. Check boxes and option
// buttons keep to Space, as a key that presses them would change a choice.
class QApplication;

namespace kov {

void PressButtonsWithEnter(QApplication& app);

}  // namespace kov
