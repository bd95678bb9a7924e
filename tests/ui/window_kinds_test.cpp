#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <stdexcept>

#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"

namespace kov {
namespace {

// A window that counts its load steps and keeps a piece of state from its load.
class CountingWindow : public QWidget {
 public:
  static inline int loads = 0;
  void Form_Load() {
    ++loads;
    visible_during_load = isVisible();
    state = loads;
  }
  bool visible_during_load = true;
  int state = 0;
};

class AnotherCountingWindow : public CountingWindow {};

// A window designed at `width` x `height` whose layout cannot shrink below
// `least` x `least`.
class DesignedWindow : public QWidget {
 public:
  DesignedWindow(int width, int height, int least) {
    auto* layout = new QVBoxLayout(this);
    button = new QPushButton(QStringLiteral("end"));
    button->setMinimumSize(least, least);
    layout->addWidget(button);
    resize(width, height);
  }
  void Form_Load() {}
  QPushButton* button;
};

class FailingWindow : public QWidget {
 public:
  void Form_Load() { throw std::runtime_error("broken file"); }
};

// Its load step lets events through, during which the operator clicks its button again.
class ReenteredWindow : public QWidget {
 public:
  static inline int loads = 0;
  static inline bool inner_show_refused = false;
  void Form_Load() {
    ++loads;
    inner_show_refused = ShowSharedWindow<ReenteredWindow>() == nullptr;
  }
};

class WindowKindsTest : public ::testing::Test {
 protected:
  WindowKindsTest() {
    InstallMessageBoxes(&boxes);
    CountingWindow::loads = 0;
    ReenteredWindow::loads = 0;
    ReenteredWindow::inner_show_refused = false;
  }
  ~WindowKindsTest() override {
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallMessageBoxes(nullptr);
  }
  RecordingMessageBoxes boxes;
};

TEST_F(WindowKindsTest, SharedWindowLoadsOnceWhileOpenAndAgainAfterClose) {
  CountingWindow* first = ShowSharedWindow<CountingWindow>();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->visible_during_load);  // loaded before it is shown
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(CountingWindow::loads, 1);

  first->state = 42;  // what the operator did in the open window
  EXPECT_EQ(ShowSharedWindow<CountingWindow>(), first);
  EXPECT_EQ(CountingWindow::loads, 1);
  EXPECT_EQ(first->state, 42);
  EXPECT_EQ(SharedWindow<CountingWindow>(), first);

  first->close();
  EXPECT_EQ(SharedWindow<CountingWindow>(), nullptr);
  CountingWindow* second = ShowSharedWindow<CountingWindow>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CountingWindow::loads, 2);
  EXPECT_EQ(second->state, 2);  // fresh state from the new load
  EXPECT_TRUE(second->isVisible());

  // Each window class has its own shared instance.
  EXPECT_NE(static_cast<CountingWindow*>(ShowSharedWindow<AnotherCountingWindow>()), second);
  EXPECT_EQ(CountingWindow::loads, 3);
}

TEST_F(WindowKindsTest, FreshWindowIsCreatedAndLoadedAtEveryOpening) {
  CountingWindow* first = ShowFreshWindow<CountingWindow>();
  CountingWindow* second = ShowFreshWindow<CountingWindow>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(CountingWindow::loads, 2);
  EXPECT_FALSE(second->visible_during_load);
  EXPECT_TRUE(first->isVisible() && second->isVisible());
  EXPECT_EQ(first->state, 1);
  EXPECT_EQ(second->state, 2);
}

TEST_F(WindowKindsTest, ASecondShowingDuringTheLoadStepDoesNotDisturbIt) {
  ReenteredWindow* window = ShowSharedWindow<ReenteredWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(ReenteredWindow::inner_show_refused);
  EXPECT_EQ(ReenteredWindow::loads, 1);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowKindsTest, AFailingLoadStepIsShownAndTheWindowDiscarded) {
  EXPECT_EQ(ShowFreshWindow<FailingWindow>(), nullptr);
  EXPECT_EQ(ShowSharedWindow<FailingWindow>(), nullptr);
  EXPECT_EQ(SharedWindow<FailingWindow>(), nullptr);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].find("broken file"), std::string::npos);
}

// Every window opens within the screen's available area: its design size where
// that fits, sized down where not, and scrollable where its layout cannot
// shrink that far; its controls are still there and work.
TEST_F(WindowKindsTest, WindowsOpenWithinTheScreenKeepingTheirDesignWhereItFits) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  DesignedWindow* small = ShowFreshWindow<DesignedWindow>(300, 200, 50);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->size(), QSize(300, 200));
  EXPECT_EQ(small->findChild<QScrollArea*>(), nullptr);

  DesignedWindow* large = ShowFreshWindow<DesignedWindow>(area.width() * 2, area.height() * 2, 50);
  ASSERT_NE(large, nullptr);
  EXPECT_LE(large->width(), area.width());
  EXPECT_LE(large->height(), area.height());
  EXPECT_GT(large->width(), area.width() / 2);
  EXPECT_EQ(large->findChild<QScrollArea*>(), nullptr);  // its layout could shrink

  DesignedWindow* rigid = ShowFreshWindow<DesignedWindow>(area.width() * 2, 200, area.width() * 2);
  ASSERT_NE(rigid, nullptr);
  EXPECT_LE(rigid->width(), area.width());
  QScrollArea* scroll = rigid->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->widget()->isAncestorOf(rigid->button));
  int clicks = 0;
  QObject::connect(rigid->button, &QPushButton::clicked, [&] { ++clicks; });
  rigid->button->click();
  EXPECT_EQ(clicks, 1);

  // Content that grows later (a status box widened for a long text) grows its
  // window up to the screen, and scrolls beyond.
  auto* growing = new DesignedWindow(200, 150, 50);
  FitToScreen(*growing, Scrolling::kAlways);
  growing->setAttribute(Qt::WA_DeleteOnClose);
  growing->show();
  QApplication::processEvents();
  EXPECT_EQ(growing->size(), QSize(200, 150));
  growing->button->setMinimumWidth(300);
  QApplication::processEvents();
  EXPECT_GE(growing->width(), 300);
  growing->button->setMinimumWidth(area.width() * 3);
  QApplication::processEvents();
  EXPECT_LE(growing->width(), area.width());
}

}  // namespace
}  // namespace kov
