#pragma once
// A one-line box sized for the texts it is designed to show: widened (never
// narrowed) while the window is built, so that none of them is cut off. Boxes
// that are given texts at run time do not widen their window; they show a
// longer text whole in their tooltip.
class QLineEdit;
class QString;

namespace kov {

// The width a line box needs to show `text` whole in its font.
int LineBoxWidthFor(const QLineEdit& box, const QString& text);
// Raises the box's minimum width to LineBoxWidthFor(text) when it is less.
void WidenToShow(QLineEdit& box, const QString& text);

}  // namespace kov
