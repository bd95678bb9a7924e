#include "presentation/ui/window_kinds.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <string>

#include "common/files/system_reason.h"
#include "presentation/user_notice.h"

namespace kov {
namespace {

// What a window manager's title bar and borders take beyond the client area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// What a title bar holds besides the title: the icon and the window buttons.
constexpr int kTitleBarFurniture = 200;

// The width at which the window manager shows the window's title whole.
int TitleBarWidth(const QWidget& window) {
  if (window.windowTitle().isEmpty()) return 0;
  QFont title = window.font();
  title.setBold(true);  // as title bars commonly draw it: the wider of the two
  return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + kTitleBarFurniture;
}

QScrollArea* NewScrollArea(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("FitToScreenScrollArea"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  return scroll;
}

// Grows the window with its scrolled content (a status box widened for a long
// text), up to the room on the screen; beyond that the content scrolls.
class GrowWithContent : public QObject {
 public:
  GrowWithContent(QWidget& window, QScrollArea& scroll, QSize room)
      : QObject(&window), window_(window), scroll_(scroll), room_(room) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest && scroll_.widget()) {
      const QSize overhead = window_.size() - scroll_.viewport()->size();
      const QSize grown = window_.size().expandedTo(scroll_.widget()->minimumSizeHint() + overhead).boundedTo(room_);
      if (grown != window_.size()) window_.resize(grown);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  QScrollArea& scroll_;
  QSize room_;
};

// Moves the window's content (its central widget, or the widgets of its
// layout) into a scroll area that fills the window.
QScrollArea* PutContentIntoScrollArea(QWidget& window) {
  if (auto* main = qobject_cast<QMainWindow*>(&window)) {
    QWidget* central = main->takeCentralWidget();
    if (!central) return nullptr;
    QScrollArea* scroll = NewScrollArea(main);
    scroll->setWidget(central);
    main->setCentralWidget(scroll);
    return scroll;
  }
  QLayout* layout = window.layout();
  if (!layout) return nullptr;
  auto* content = new QWidget;
  content->setLayout(layout);  // takes the layout and its widgets over from the window
  QScrollArea* scroll = NewScrollArea(&window);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(&window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  return scroll;
}

}  // namespace

void FitToScreen(QWidget& window, Scrolling scrolling) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize room(std::max(area.width() - kFrameWidth, 1), std::max(area.height() - kFrameHeight, 1));
  window.ensurePolished();
  if (QLayout* layout = window.layout()) layout->activate();
  // The design size: what the window was given, or what its layout asks for.
  const QSize natural = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
  const int title = TitleBarWidth(window);
  const QSize design = natural.expandedTo(window.minimumSizeHint()).expandedTo(QSize(title, 0));
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  // A scroll area asks for less than its content: the window is given its
  // design size explicitly from here on.
  bool sized = window.testAttribute(Qt::WA_Resized);
  if (scrolling == Scrolling::kAlways || least.width() > room.width() || least.height() > room.height()) {
    if (QScrollArea* scroll = PutContentIntoScrollArea(window))
      scroll->widget()->installEventFilter(new GrowWithContent(window, *scroll, room));
    window.setMinimumSize(0, 0);
    sized = true;
  }
  if (sized || title > natural.width() || design.width() > room.width() || design.height() > room.height())
    window.resize(design.boundedTo(room));
  // A window placed off the area (by its own design) is brought back onto it.
  if (window.testAttribute(Qt::WA_Moved)) {
    QPoint at = window.pos();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - window.width() - kFrameWidth)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - window.height() - kFrameHeight)));
    window.move(at);
  }
}

}  // namespace kov

namespace kov::window_kinds_detail {
namespace {

const char* const kLoadingProperty = "kovalta_loading";

}  // namespace

bool IsLoading(const QWidget& window) { return window.property(kLoadingProperty).toBool(); }

bool RunLoadStep(QWidget& window, const std::function<void()>& load) {
  std::string reason;
  try {
    load();
    return true;
  } catch (const std::exception& e) {
    reason = MessageOf(e);
  } catch (...) {
    reason = "不明なエラー";
  }
  QString name = window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle();
  Messages().Show(name.toStdString() + " の読み込み中にエラーが発生したため、この画面を閉じます。（" + reason + "）",
                  MessageKind::kFailure);
  return false;
}

void BringToFront(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.raise();
  window.activateWindow();
}

bool LoadAndShow(QWidget* window, const std::function<void()>& load) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setProperty(kLoadingProperty, true);
  bool loaded = RunLoadStep(*window, load);
  window->setProperty(kLoadingProperty, false);
  if (!loaded) {
    delete window;
    return false;
  }
  FitToScreen(*window);
  window->show();
  BringToFront(*window);
  return true;
}

bool Reload(QWidget* window, const std::function<void()>& load) {
  window->setProperty(kLoadingProperty, true);
  const bool loaded = RunLoadStep(*window, load);
  window->setProperty(kLoadingProperty, false);
  if (!loaded) {
    delete window;
    return false;
  }
  BringToFront(*window);
  return true;
}

}  // namespace kov::window_kinds_detail
