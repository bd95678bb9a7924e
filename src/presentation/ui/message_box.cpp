#include "presentation/ui/message_box.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextEdit>

#include <algorithm>

#include "common/text/listed_lines.h"

namespace kov {
namespace {

// What a window manager's title bar and borders take beyond the client area,
// when the frame is not known yet.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;
// The details area takes up to this share of the room on the screen, and at
// least the height Qt gives it.
constexpr double kDetailsShare = 0.4;
// More of one line than any screen shows in a box.
constexpr qsizetype kLongestShownLine = 600;

QScreen* ScreenOf(const QWidget& widget) {
  return widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
}

// The size the window manager's frame adds to the box: its real frame once
// known, else an allowance.
QSize FrameOverhead(const QWidget& box) {
  const QSize frame = box.frameGeometry().size() - box.geometry().size();
  return frame.expandedTo(QSize(kFrameWidth, kFrameHeight));
}

}  // namespace

KovaltaMessageBox::KovaltaMessageBox(const QString& text, const QString& details, MessageKind kind, QWidget* parent)
    : QMessageBox(kind == MessageKind::kFailure ? QMessageBox::Warning : QMessageBox::Information,
                  QStringLiteral("KOVALTA"), QString(), QMessageBox::Ok, parent),
      text_(text),
      details_(details),
      lines_(text.split(QLatin1Char('\n'))) {
  setObjectName(QStringLiteral("KovaltaMessage"));
  // File names and reasons are shown as they are, never read as markup.
  setTextFormat(Qt::PlainText);
  // No screen has room for more of a line than this: a longer one is cut
  // before the box measures it (a box measures its text more than once).
  for (QString& line : lines_)
    if (line.size() > kLongestShownLine) {
      line = line.left(kLongestShownLine) + QChar(0x2026);
      line_cut_ = true;
    }
  if (line_cut_)
    KeepWholeTextInDetails();
  else if (!details_.isEmpty())
    setDetailedText(details_);
  setText(ShownText());
}

bool KovaltaMessageBox::DetailsShown() const {
  // Qt folds the area by hiding a frame around it: asked against the box.
  const auto* area = findChild<QTextEdit*>();
  return area && area->isVisibleTo(this);
}

QString KovaltaMessageBox::ShownText() const {
  if (cut_lines_ >= 0) return CutText(cut_lines_, cut_chars_);
  if (!line_cut_) return text_;
  const QString shown = lines_.join(QLatin1Char('\n'));
  return DetailsShown() ? shown + QString::fromUtf8("\n（全文は下の欄に）") : shown;
}

void KovaltaMessageBox::KeepWholeTextInDetails() {
  setDetailedText(details_.isEmpty() ? text_ : text_ + QStringLiteral("\n\n") + details_);
}

void KovaltaMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  if (fitted_) return;
  fitted_ = true;
  UnfoldDetails();
  FitIntoScreen();
  // Folded by the operator, the details are no longer "below"; Qt's own
  // handler of the button has folded or unfolded them by then.
  for (QAbstractButton* button : findChildren<QAbstractButton*>())
    if (button != this->button(QMessageBox::Ok) && buttonRole(button) == QMessageBox::ActionRole)
      connect(button, &QAbstractButton::clicked, this, [this] { setText(ShownText()); });
}

void KovaltaMessageBox::UnfoldDetails() {
  auto* area = findChild<QTextEdit*>();
  if (!area) return;
  if (!area->isVisible()) {
    // The button that unfolds the details is the box's one besides OK.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
      if (button != this->button(QMessageBox::Ok) && buttonRole(button) == QMessageBox::ActionRole) {
        button->click();
        break;
      }
  }
  // Taller than Qt's few lines where the list is long, within its share of the screen.
  const int room = ScreenOf(*this)->availableGeometry().height() - FrameOverhead(*this).height();
  const int wanted = int(area->document()->size().height()) + 2 * area->frameWidth() + 4;
  area->setFixedHeight(std::clamp(wanted, area->height(), std::max(area->height(), int(room * kDetailsShare))));
  setText(ShownText());  // the box takes its size again, with the area's new height
}

QString KovaltaMessageBox::CutText(int lines, int chars) const {
  const QString shown =
      lines > 0 ? lines_.mid(0, lines).join(QLatin1Char('\n')) : lines_.front().left(chars) + QChar(0x2026);
  std::size_t left = 0;
  for (qsizetype i = std::max(lines, 1); i < lines_.size(); ++i) left += ListedEntries(lines_[i].toStdString());
  const QString where = DetailsShown() ? QString::fromUtf8("（全文は下の欄に）") : QString();
  if (left > 0) return shown + QString::fromUtf8("\n…") + QString::fromStdString(MoreEntriesText(left)) + where;
  if (lines_.size() > std::max(lines, 1)) return shown + QString::fromUtf8("\n…") + where;
  return where.isEmpty() ? shown : shown + QStringLiteral("\n") + where;
}

void KovaltaMessageBox::FitIntoScreen() {
  const QRect area = ScreenOf(*this)->availableGeometry();
  const QSize frame = FrameOverhead(*this);
  const int room = area.height() - frame.height();
  if (height() > room) {
    // The whole text goes to the details area, and as much of it as fits above.
    KeepWholeTextInDetails();
    UnfoldDetails();
    auto fits = [this, room](int lines, int chars) {
      cut_lines_ = lines;
      cut_chars_ = chars;
      setText(ShownText());
      return height() <= room;
    };
    // The most lines that fit; when not even the first does, the most of its characters.
    int low = 0, high = static_cast<int>(lines_.size()) - 1;
    while (low < high) {
      const int mid = (low + high + 1) / 2;
      if (fits(mid, 0)) low = mid; else high = mid - 1;
    }
    if (low == 0) {
      int chars_low = 0, chars_high = static_cast<int>(lines_.front().size());
      while (chars_low < chars_high) {
        const int mid = (chars_low + chars_high + 1) / 2;
        if (fits(0, mid)) chars_low = mid; else chars_high = mid - 1;
      }
      fits(0, chars_low);
    } else {
      fits(low, 0);
    }
  }
  // Within the screen, frame included, even once the details are folded and unfolded again.
  QPoint at = pos();
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - width() - frame.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height() - frame.height())));
  move(at);
}

}  // namespace kov
