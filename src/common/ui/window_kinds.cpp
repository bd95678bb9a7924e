#include "common/ui/window_kinds.h"

#include <exception>
#include <string>

#include "presentation/user_notice.h"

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
    reason = e.what();
  } catch (...) {
    reason = "不明なエラー";
  }
  QString name = window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle();
  Messages().Show(name.toStdString() + " の読み込み中にエラーが発生したため、この画面を閉じます。（" + reason + "）");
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
  window->show();
  BringToFront(*window);
  return true;
}

}  // namespace kov::window_kinds_detail
