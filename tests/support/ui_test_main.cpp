// Window tests run real Qt windows; CTest sets QT_QPA_PLATFORM=offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "app/ui/window_parts.h"
#include "common/files/app_folder.h"

namespace {

// All tests share one QApplication, and windows are modeless: a test that
// leaves a window open (a prediction window, a shared viewer still holding an
// earlier horse or an earlier odds load) would hand it to the tests after it,
// where a shared window only comes to the front instead of loading, and a
// search for "the" open window can find the stale one. CTest runs each test
// in its own process; this makes a whole run in one process match that: every
// test starts as a freshly started program does, with no window open.
class FreshProgramPerTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> left;
    for (QWidget* window : QApplication::topLevelWidgets()) left.emplace_back(window);
    // Deleted rather than closed: a window refuses to close while it is busy,
    // and at the end of a test nothing may keep it.
    for (const QPointer<QWidget>& window : left) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kov::InstallWindowParts();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramPerTest);
  return RUN_ALL_TESTS();
}
