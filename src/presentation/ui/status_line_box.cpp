#include "presentation/ui/status_line_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kov {
namespace {

// The line box's own room between its contents and its text, on either side.
constexpr int kHorizontalMargin = 2;

}  // namespace

StatusLineBox::StatusLineBox(int one_line_height, QWidget* parent)
    : QLineEdit(parent), one_line_height_(one_line_height) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    const int lines = LinesAt(width());
    if (lines != lines_) {
      lines_ = lines;
      updateGeometry();
    }
    update();
  });
}

QRect StatusLineBox::TextAreaAt(const QRect& box) const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  panel.rect = box;
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
      .marginsRemoved(textMargins())
      .adjusted(kHorizontalMargin, 1, -kHorizontalMargin, -1);
}

QRect StatusLineBox::TextArea() const { return TextAreaAt(rect()); }

int StatusLineBox::LinesAt(int width) const {
  const QString shown = text();
  if (shown.isEmpty() || width <= 0) return 1;
  const QFontMetrics metrics = fontMetrics();
  const int room = TextAreaAt(QRect(0, 0, width, one_line_height_)).width();
  if (room <= 0 || metrics.horizontalAdvance(shown) <= room) return 1;
  const int height = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, shown).height();
  const int lines = (height + metrics.lineSpacing() - 1) / std::max(metrics.lineSpacing(), 1);
  return std::clamp(lines, 1, kMostLines);
}

int StatusLineBox::HeightFor(int lines) const {
  return one_line_height_ + (lines - 1) * fontMetrics().lineSpacing();
}

QSize StatusLineBox::sizeHint() const {
  QSize hint = QLineEdit::sizeHint();
  hint.setHeight(std::max(hint.height(), HeightFor(lines_)));
  return hint;
}

QSize StatusLineBox::minimumSizeHint() const {
  QSize hint = QLineEdit::minimumSizeHint();
  hint.setHeight(std::max(hint.height(), HeightFor(lines_)));
  return hint;
}

void StatusLineBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  const int lines = LinesAt(width());
  if (lines != lines_) {
    lines_ = lines;
    updateGeometry();
  }
}

void StatusLineBox::paintEvent(QPaintEvent* event) {
  if (hasFocus() || LinesAt(width()) == 1) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  const QRect area = TextArea();
  painter.setClipRect(area);
  // A text longer than the lines it is given shows its beginning.
  const bool overflows =
      fontMetrics().boundingRect(QRect(0, 0, area.width(), 1 << 20), Qt::TextWordWrap, text()).height() > area.height();
  painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | (overflows ? Qt::AlignTop : Qt::AlignVCenter), text());
}

}  // namespace kov
