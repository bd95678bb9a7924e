#include "presentation/ui/text_fit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kov {

int LineBoxWidthFor(const QLineEdit& box, const QString& text) {
  // The frame, the text margins and the box's own inner margin of a few
  // pixels on either side, with room to spare for the text cursor.
  const QMargins margins = box.textMargins();
  const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
  return QFontMetrics(box.font()).horizontalAdvance(text) + margins.left() + margins.right() + 2 * frame + 12;
}

void WidenToShow(QLineEdit& box, const QString& text) {
  const int needed = LineBoxWidthFor(box, text);
  if (box.minimumWidth() < needed) box.setMinimumWidth(needed);
}

}  // namespace kov
