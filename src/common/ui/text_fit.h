#pragma once
// Status boxes show their whole text: a one-line box is widened (never
// narrowed) until the text fits, so that no part of a message is cut off.
class QLineEdit;
class QString;

namespace kov {

// The width a line box needs to show `text` whole in its font.
int LineBoxWidthFor(const QLineEdit& box, const QString& text);
// Raises the box's minimum width to LineBoxWidthFor(text) when it is less.
void WidenToShow(QLineEdit& box, const QString& text);

}  // namespace kov
