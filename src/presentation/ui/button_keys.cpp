#include "presentation/ui/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace kov {
namespace {

class EnterPressesButtons : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))) return false;
    if (!button->hasFocus() || !button->isEnabled()) return false;
    // A held key presses once; the repeats are swallowed as well, so that a
    // dialog's default button behind the focused one is not pressed by them.
    if (!key->isAutoRepeat()) button->click();
    return true;
  }
};

}  // namespace

void PressButtonsWithEnter(QApplication& app) {
  static const char* const kInstalled = "kovalta_enter_presses_buttons";
  if (app.property(kInstalled).toBool()) return;
  app.setProperty(kInstalled, true);
  app.installEventFilter(new EnterPressesButtons(&app));
}

}  // namespace kov
