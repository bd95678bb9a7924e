// KOVALTA: start-up. The main window's load step prepares the application
// folder before the window appears; the program ends when the main window's
// picture is clicked (or the window system closes the last window).
#include <QApplication>
#include <QEvent>

#include "acquisition/replay_data_service.h"
#include "acquisition/ui/replay_setup_dialog.h"
#include "app/folder_lock.h"
#include "app/ui/main_window.h"
#include "app/ui/window_parts.h"
#include "common/files/app_folder.h"
#include "presentation/ui/button_keys.h"
#include "presentation/ui/japanese_font.h"
#include "presentation/ui/platform_texts.h"
#include "presentation/ui/qt_user_notice.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"

namespace {

// Closing the main window ends the program, as a click on its picture does,
// whatever viewers are still open.
class EndWithMainWindow : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close)
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kov::UseJapaneseFont(app);
  kov::UseJapanesePlatformTexts(app);
  kov::PressButtonsWithEnter(app);

  kov::QtMessageBoxes message_boxes;
  kov::QtLauncher launcher;
  kov::InstallMessageBoxes(&message_boxes);
  kov::InstallLauncher(&launcher);

  kov::InstallReplaySetupDialog();
  kov::InstallWindowParts();

  // Set once, here: the steps' worker threads read it while windows open.
  kov::AppFolder = kov::AppPath();
  // Held until the program ends; a second program in this folder ends here.
  const kov::FolderLock folder_lock(kov::AppFolder);
  if (folder_lock.state() != kov::FolderLock::State::kHeld) {
    kov::Messages().Show(folder_lock.RefusalText(), kov::MessageKind::kFailure);
    kov::InstallMessageBoxes(nullptr);
    kov::InstallLauncher(nullptr);
    return 1;
  }
  // The main window's data service: it outlives the window that uses it.
  kov::ReplayDataService jv_link;
  kov::KOVF1THISWEEKN main_window;
  main_window.JVLink1 = &jv_link;
  main_window.Form_Load();
  // On a screen smaller than its design the window scrolls rather than reach off the screen.
  kov::FitToScreen(main_window);
  EndWithMainWindow end_with_main_window;
  main_window.installEventFilter(&end_with_main_window);
  main_window.show();
  int result = app.exec();

  kov::ReplayDataService::InstallSetupDialog(nullptr);
  kov::InstallMessageBoxes(nullptr);
  kov::InstallLauncher(nullptr);
  return result;
}
