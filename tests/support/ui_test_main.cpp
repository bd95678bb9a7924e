// Window tests run real Qt windows; CTest sets QT_QPA_PLATFORM=offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/ui/window_parts.h"
#include "common/files/app_folder.h"
#include "presentation/ui/button_keys.h"
#include "presentation/ui/platform_texts.h"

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

// Qt keeps files of a running program in XDG_RUNTIME_DIR and, where it is not
// set, makes /tmp/runtime-<user> and leaves it there: the tests get a runtime
// folder of their own, removed when they end.
class OwnRuntimeFolder {
 public:
  OwnRuntimeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kovalta-runtime-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;  // mode 0700, as Qt requires of it
    path_ = pattern;
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path_.string()));
  }
  ~OwnRuntimeFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
  OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const OwnRuntimeFolder runtime;  // outlives the application
  QApplication app(argc, argv);
  kov::UseJapanesePlatformTexts(app);  // as the program starts
  kov::InstallWindowParts();
  kov::PressButtonsWithEnter(app);  // as main() does
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramPerTest);
  return RUN_ALL_TESTS();
}
